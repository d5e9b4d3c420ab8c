#pragma once
// Symbols of the stand-in host's API module.
#define STANDIN_API __attribute__((visibility("default")))
