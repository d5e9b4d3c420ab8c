// The host's DXF export converter library (vexoExp.zlb): it hands out the stand-in's writing converter.
#include "standin/dxf/converter_library.h"

extern "C" __attribute__((visibility("default"))) IUnknown* CreateHostConverter() {
    return standin::CreateDxfExportConverter();
}
