/*
 * Reads and writes the material of the active document through a host property. Both public
 * functions look the property up afresh on each call, so they follow a change of the active
 * document and keep no state. Without the property, writing does nothing and reading gives an
 * empty text, while failed host calls raise.
 */
#include "host/access/document_material.h"

#include "host/access/host_document.h"
#include "host/access/host_properties.h"
#include "host/entry/host_connection.h"
#include "platform/variant.h"

namespace nesting {
namespace {

// Property values are passed with this flag.
constexpr LONG kPropertyValueFlags = 1;

struct MaterialProperty {
    ComPtr<IHostPropertyDefinition> definition;
    ComPtr<IHostPropertyKeeper> keeper;
};

// Both parts, or neither.
MaterialProperty FindMaterialProperty() {
    ComPtr<IHostPropertyDefinitions> definitions(HostApplication);
    if (!definitions) return {};
    MaterialProperty property;
    ThrowIfFailed(definitions->GetProperty(Variant(), Variant(MaterialPropertyId), property.definition.Put()));
    if (!property.definition) return {};
    ComPtr<IHostDocument> document;
    ThrowIfFailed(HostApplication->GetActiveDocument(document.Put()));
    // Asks the document for its property interface; the pointer is null when the document does not
    // offer it.
    property.keeper = ComPtr<IHostPropertyKeeper>(document);
    if (!property.keeper) return {};
    return property;
}

// The value as text: texts as they are, numbers in their shortest form.
std::u16string AsText(const VARIANT& value) {
    switch (value.vt) {
    case VT_BSTR: return BStr(value.bstrVal).Str();
    case VT_R8: {
        // The text has six decimals: 2.5 comes as 2.500000 and is cut to 2.5. For 100 the cutting
        // stops at the point, which goes next, so the zeros of the whole number stay.
        std::string text = std::to_string(value.dblVal);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return std::u16string(text.begin(), text.end());
    }
    case VT_I4:
    case VT_INT: {
        const std::string text = std::to_string(value.lVal);
        return std::u16string(text.begin(), text.end());
    }
    default: return {};
    }
}

}  // namespace

void SetDocumentMaterial(const std::u16string& material) {
    MaterialProperty property = FindMaterialProperty();
    // Checking the definition is enough, as the keeper is present whenever it is.
    if (!property.definition) return;
    ThrowIfFailed(property.keeper->SetPropertyValue(property.definition.Get(), Variant(material), kPropertyValueFlags));
}

std::u16string GetDocumentMaterial() {
    MaterialProperty property = FindMaterialProperty();
    if (!property.definition) return {};
    Variant value;
    VARIANT_BOOL fromSource = VARIANT_FALSE;
    ThrowIfFailed(property.keeper->GetPropertyValue(property.definition.Get(), value.Put(), kPropertyValueFlags,
                                                    &fromSource));
    // Types other than text, double and integer also give an empty text.
    return AsText(value);
}

}  // namespace nesting
