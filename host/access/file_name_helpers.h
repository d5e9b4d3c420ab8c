#pragma once
// Text helpers for file names and scale texts.
#include "platform/types.h"

#include <string>
#include <string_view>

namespace nesting {

// At least 5 characters ending in "dxf" in any case.
bool IsDxfFileName(std::u16string_view path);
// Every one of " * / : < > ? \ | becomes c.
void ReplaceInvalidFileNameChars(std::u16string& text, char16_t c);
// "a:b" with exactly one colon, not first, each number strictly between 0.0099 and 100.0001.
// a and b are written only on success.
bool ParseScaleString(std::u16string_view text, double& a, double& b);
// The name after the last path separator, up to its last '.'.
std::u16string FileStem(std::u16string_view path);
// The folder of a module's file; empty when its path cannot be obtained or is too long.
std::u16string ModuleDirectory(HMODULE module);
// A module's file path; empty when it cannot be obtained or is too long.
std::u16string ModuleFileName(HMODULE module);

}  // namespace nesting
