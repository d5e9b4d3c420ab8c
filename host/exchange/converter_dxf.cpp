/*
 * Gets one of the host's DXF converters by its path and runs conversions with it. Load comes
 * first: it stores the converter and the choice about parameters, and Convert returns false while
 * no converter is held. Both methods catch ComError and show its text, so a caller learns of a
 * host failure from Convert's result and not from an exception.
 */
#include "host/exchange/converter_dxf.h"

#include "host/access/host2d_environment.h"
#include "host/entry/host_connection.h"
#include "platform/text.h"
#include "platform/variant.h"

#include <array>

namespace nesting {
namespace {

std::u16string ConverterPath(bool import) {
    std::array<char16_t, 260> folder{};
    const int length = Host2D::GetHostFolder(folder.data(), static_cast<int>(folder.size()), 1);
    // A negative length would become a huge size_t, so a failed call counts as an empty folder.
    const std::u16string program(folder.data(), static_cast<std::size_t>(length > 0 ? length : 0));
    return JoinPath(JoinPath(program, kConverterFolder), import ? kImportConverterFile : kExportConverterFile);
}

// The error's own text; the standard text of its code when the host gave none.
void ShowHostError(const ComError& error) { Host2D::ShowErrorText(error.Description().c_str()); }

}  // namespace

ConverterDXF::ConverterDXF(std::int32_t value) : documentValue(value) {}

ConverterDXF::~ConverterDXF() = default;

void ConverterDXF::Load(bool import, bool withParameters) {
    if (documentValue == 0) return;
    try {
        const std::u16string path = ConverterPath(import);
        ComPtr<IHostConverter> found;
        ThrowIfFailed(HostApplication->GetConverter(Variant(path), found.Put()));
        // Assigned only after the host call succeeded, so an error in GetConverter leaves the
        // member as it was.
        converter = found;
        if (converter) {
            // Only the writing converter is prepared with the document's value; the reading one
            // needs no step before Convert.
            if (!import) ThrowIfFailed(converter->PrepareExport(documentValue, 1));
            useParameters = withParameters;
        } else {
            LONG result = 0;
            ThrowIfFailed(HostApplication->MessageBox(BStr(kConverterMissingText).Get(), BStr(u"").Get(),
                                                      kWarningBoxFlags, &result));
        }
    } catch (const ComError& error) {
        ShowHostError(error);
    }
}

bool ConverterDXF::Convert(std::u16string source, std::u16string target) {
    if (!converter) return false;
    try {
        // The parameter object is fetched and set again for each conversion, and this has to
        // happen before the Convert call below.
        if (useParameters) {
            ComPtr<IUnknown> params;
            ThrowIfFailed(converter->GetParams(1, params.Put()));
            ComPtr<IHostConverterParams> options(params);
            // Without its parameter object the conversion is not made.
            if (!options) throw ComError(E_NOINTERFACE);
            ThrowIfFailed(options->SetOption(1, 0));
        }
        ThrowIfFailed(converter->Convert(BStr(source).Get(), BStr(target).Get(), 1, 0));
        return true;
    } catch (const ComError& error) {
        ShowHostError(error);
        return false;
    }
}

}  // namespace nesting
