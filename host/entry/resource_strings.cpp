#include "host/entry/resource_strings.h"

#include "host/access/host2d_environment.h"
#include "host/entry/host_connection.h"
#include "platform/bstr.h"

#include <vector>

namespace nesting {
namespace {

// Caption of every warning box.
const char16_t* const WarningCaption = u"";

}  // namespace

std::u16string LoadResString(UINT id) {
    // The host cuts a text to the buffer; a text that fills it is read again with a larger one.
    std::vector<char16_t> buffer(260);
    for (;;) {
        const int size = static_cast<int>(buffer.size());
        const int length = Host2D::LoadModuleString(ModuleInstance, id, buffer.data(), size);
        if (length <= 0) return {};
        if (length < size - 1) return std::u16string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

LONG ShowWarning(UINT id) {
    LONG result = 0;
    ThrowIfFailed(HostApplication->MessageBox(BStr(LoadResString(id)).Get(), BStr(WarningCaption).Get(),
                                              kWarningBoxFlags, &result));
    return result;
}

}  // namespace nesting
