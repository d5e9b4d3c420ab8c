#pragma once
// Symbols of the portable layer's shared object.
#define PLATFORM_API __attribute__((visibility("default")))
