#pragma once
// Visibility of the host's API functions: the stand-in host exports them from its API module.
#define HOST_API __attribute__((visibility("default")))
