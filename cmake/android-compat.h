/* Force-included when compiling for Android against Debian's glibc headers:
 * where those headers would reach the C library through glibc-only symbols,
 * go the way bionic's own headers do, so the link sees bionic's names. */
#pragma once
/* stdio: the plain scanf family (glibc would name them __isoc99_*). */
#include <features.h>
#undef __GLIBC_USE_DEPRECATED_SCANF
#define __GLIBC_USE_DEPRECATED_SCANF 1
/* ctype: no inline table lookups through __ctype_b_loc and friends. */
#define __NO_CTYPE 1
#include <errno.h>
/* errno: bionic's accessor is __errno(), glibc's __errno_location(). */
#undef errno
#ifdef __cplusplus
extern "C"
#endif
int* __errno(void);
#define errno (*__errno())
