// glibc's stdlib.h declares arc4random; emscripten's C library does not.
// The web build includes this in every source (web/WebDeps.cmake).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
uint32_t arc4random(void);
uint32_t arc4random_uniform(uint32_t upper_bound);
#ifdef __cplusplus
}
#endif
