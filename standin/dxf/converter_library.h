#pragma once
// The host's converter libraries: modules in the program's impExp folder whose entry gives the
// converter they hold.
#include "host/access/host_converters.h"
#include "platform/com_ptr.h"
#include "standin/export.h"

#include <string>

namespace standin {

// The entry of a converter module: a new converter carrying one reference for the caller.
using CreateConverterProc = IUnknown* (*)();
inline constexpr const char* kCreateConverterEntry = "CreateHostConverter";

// The converter of the module at the path; null when there is no such module or it holds no converter.
ComPtr<IHostConverter> LoadConverter(const std::u16string& path);

// The converters the modules hold: reading DXF files into drawings, and writing drawings as DXF files.
STANDIN_API IUnknown* CreateDxfImportConverter();
STANDIN_API IUnknown* CreateDxfExportConverter();

}  // namespace standin
