#include "standin/dxf/converter_library.h"

#include "platform/com_ptr.h"
#include "platform/win32.h"

namespace standin {

ComPtr<IHostConverter> LoadConverter(const std::u16string& path) {
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) return nullptr;
    ComPtr<IHostConverter> converter;
    if (auto create = reinterpret_cast<CreateConverterProc>(GetProcAddress(module, kCreateConverterEntry))) {
        ComPtr<IUnknown> made;
        made.Attach(create());
        converter = ComPtr<IHostConverter>(made);
    }
    // The converter's code lives in the host's API module; the library module only hands it out.
    FreeLibrary(module);
    return converter;
}

}  // namespace standin
