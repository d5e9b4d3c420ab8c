// Numeric and material properties kept on a macro object; their definitions belong to the active document.
#include "host/access/document_material.h"
#include "host/access/documents.h"
#include "host/access/host_properties.h"
#include "host/entry/host_connection.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

#include <cwchar>
#include <string>

namespace nesting {
namespace {

// Stores and reads property values that the host keeps for a macro object. Each access takes two
// steps: the definition is found in the active document by name or id, then the value is set or
// fetched on the object through that definition. Only SetNumericProperty creates a definition that
// is missing; the other methods return without effect.
inline constexpr LONG kNumberPropertyType = 2;
inline constexpr LONG kPropertyValueFlags = 1;

ComPtr<IHostPropertyDefinitions> Definitions() {
    if (!HostApplication) RaiseComError(E_POINTER);
    return ComPtr<IHostPropertyDefinitions>(HostApplication);
}

Variant ActiveDocumentOwner() {
    ComPtr<IHostDocument> document;
    ThrowIfFailed(HostApplication->GetActiveDocument(document.Put()));
    return Variant(static_cast<IUnknown*>(document.Get()));
}

ComPtr<IHostPropertyDefinition> FindDefinition(const Variant& key) {
    // Fetched first because Definitions raises an error when there is no host application, while
    // ActiveDocumentOwner uses the pointer unchecked.
    ComPtr<IHostPropertyDefinitions> definitions = Definitions();
    ComPtr<IHostPropertyDefinition> definition;
    ThrowIfFailed(definitions->GetProperty(ActiveDocumentOwner(), key, definition.Put()));
    return definition;
}

// Types not listed, an empty variant among them, give 0.0.
double ToDouble(const VARIANT& value) {
    switch (value.vt) {
    case VT_R8: return value.dblVal;
    case VT_R4: return value.fltVal;
    case VT_I4: return value.lVal;
    case VT_INT: return value.intVal;
    case VT_I2: return value.iVal;
    case VT_UI1: return value.bVal;
    case VT_BOOL: return value.boolVal != VARIANT_FALSE ? 1.0 : 0.0;
    case VT_BSTR: {
        const std::u16string text = BStr(value.bstrVal).Str();
        // Copying character by character is enough for digits, signs and points. std::stod reads
        // the leading number, so "12 mm" gives 12, and text with no number at its start throws and
        // ends as 0.0.
        std::string narrow(text.begin(), text.end());
        try {
            return std::stod(narrow);
        } catch (...) {
            return 0.0;
        }
    }
    default: return 0.0;
    }
}

}  // namespace

// The definition is created in the document even when there is no macro object to hold the value.
// Its name and type are set and updated before any value is stored through it.
void NMacroObject::SetNumericProperty(const std::u16string& name, double value) {
    ComPtr<IHostPropertyDefinition> definition = FindDefinition(Variant(name));
    if (!definition) {
        ThrowIfFailed(Definitions()->AddProperty(ActiveDocumentOwner(), Variant(), definition.Put()));
        ThrowIfFailed(definition->SetName(BStr(name).Get()));
        ThrowIfFailed(definition->SetType(kNumberPropertyType));
        ThrowIfFailed(definition->Update());
    }
    if (!object_) return;
    ThrowIfFailed(ComPtr<IHostPropertyKeeper>(object_)->SetPropertyValue(definition.Get(), Variant(value),
                                                                         kPropertyValueFlags));
}

// Without an object or a definition the caller's value stays untouched, so it can be preset with a
// default. Once a definition is found, the value is overwritten, with 0.0 if what is stored is not
// a number.
void NMacroObject::GetNumericProperty(const std::u16string& name, double& value) {
    if (!object_) return;
    ComPtr<IHostPropertyDefinition> definition = FindDefinition(Variant(name));
    if (!definition) return;
    Variant stored;
    VARIANT_BOOL fromSource = VARIANT_FALSE;
    ThrowIfFailed(ComPtr<IHostPropertyKeeper>(object_)->GetPropertyValue(definition.Get(), stored.Put(),
                                                                         kPropertyValueFlags, &fromSource));
    value = ToDouble(stored);
}

void NMacroObject::SetMaterial(const std::u16string& material) {
    if (!object_) return;
    ComPtr<IHostPropertyDefinition> definition = FindDefinition(Variant(MaterialPropertyId));
    ComPtr<IHostPropertyKeeper> keeper(object_);
    if (!definition || !keeper) return;
    ThrowIfFailed(keeper->SetPropertyValue(definition.Get(), Variant(material), kPropertyValueFlags));
}

std::u16string NMacroObject::GetMaterial() {
    if (!object_) return {};
    ComPtr<IHostPropertyDefinition> definition = FindDefinition(Variant(MaterialPropertyId));
    ComPtr<IHostPropertyKeeper> keeper(object_);
    if (!definition || !keeper) return {};
    Variant stored;
    VARIANT_BOOL fromSource = VARIANT_FALSE;
    ThrowIfFailed(keeper->GetPropertyValue(definition.Get(), stored.Put(), kPropertyValueFlags, &fromSource));
    // Anything but a string, including a value that was never set, reads as an empty material.
    if (stored.Type() != VT_BSTR) return {};
    return BStr(stored.Raw().bstrVal).Str();
}

}  // namespace nesting
