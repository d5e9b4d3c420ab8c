// The host's DXF import converter library (vexoImp.zlb): it hands out the stand-in's reading converter.
#include "standin/dxf/converter_library.h"

extern "C" __attribute__((visibility("default"))) IUnknown* CreateHostConverter() {
    return standin::CreateDxfImportConverter();
}
