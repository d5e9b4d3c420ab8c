#pragma once
// The library's wrapper of the host's DXF converter libraries, made for one load, one import of
// part files or one export.
#include "host/access/host_converters.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <string>

namespace nesting {

inline constexpr char16_t kConverterMissingText[] = u"Не найден конвертер DXF";
// The converter libraries, in the impExp folder of the host's program folder.
inline constexpr char16_t kConverterFolder[] = u"impExp";
inline constexpr char16_t kImportConverterFile[] = u"vexoImp.zlb";
inline constexpr char16_t kExportConverterFile[] = u"vexoExp.zlb";

class ConverterDXF {
public:
    // documentValue: GetDocumentSubItemValue; 0 means there is no usable document and nothing loads.
    explicit ConverterDXF(std::int32_t documentValue);
    virtual ~ConverterDXF();

    ConverterDXF(const ConverterDXF&) = delete;
    ConverterDXF& operator=(const ConverterDXF&) = delete;

    // Obtains the reading (import) or the writing converter; a missing library is reported to the
    // user. Host errors are shown as error texts and end the call.
    void Load(bool import, bool useParameters);
    // One conversion; with the reading converter an empty target is the current drawing, with the
    // writing one an empty source. True when the converter converted; false without a converter
    // and when the conversion failed (its error shown as an error text).
    bool Convert(std::u16string source, std::u16string target);

    ComPtr<IHostConverter> converter;
    std::int32_t documentValue = 0;
    bool useParameters = false;
};

}  // namespace nesting
