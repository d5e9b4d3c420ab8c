#pragma once
// The document property of the active drawing that holds the sheet material.
#include <string>

namespace nesting {

// Identifier of the host's material property.
inline constexpr double MaterialPropertyId = 9.0;

// Nothing when the host has no such property or the document keeps no properties.
void SetDocumentMaterial(const std::u16string& material);
// Empty when the host has no such property or the document keeps no properties.
std::u16string GetDocumentMaterial();

}  // namespace nesting
