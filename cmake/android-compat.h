/* Force-included by the Android check (cmake/AndroidClang.cmake), which
 * compiles against Debian's glibc cross headers: wherever those headers
 * would reach the C library differently from bionic's own headers, go
 * bionic's way, so the link asks for bionic's names and the code sees
 * bionic's layouts. */
#pragma once
/* struct stat64 and stat64() are declared only with the LFS interface. */
#ifndef _LARGEFILE64_SOURCE
#define _LARGEFILE64_SOURCE 1
#endif
#include <features.h>
/* stdio: the plain scanf family (glibc would name them __isoc99_*). */
#undef __GLIBC_USE_DEPRECATED_SCANF
#define __GLIBC_USE_DEPRECATED_SCANF 1
/* ctype: no inline table lookups through __ctype_b_loc and friends. */
#define __NO_CTYPE 1
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

/* errno: bionic's accessor is __errno(), glibc's __errno_location(). */
#undef errno
#ifdef __cplusplus
extern "C" {
#endif
int* __errno(void);
#define errno (*__errno())

/* The standard streams: below API 23 bionic's headers name them through
 * the __sF array of its FILE objects (the stdin, stdout and stderr
 * variables arrive at 23). */
#if __ANDROID_API__ < 23
extern FILE __sF[];
#undef stdin
#undef stdout
#undef stderr
#define stdin (&__sF[0])
#define stdout (&__sF[1])
#define stderr (&__sF[2])
#endif
#ifdef __cplusplus
}
#endif

/* struct stat: on 32-bit ARM bionic's is the kernel's 64-bit layout (104
 * bytes, st_size at 48), glibc's stat64; its stat and stat64 functions are
 * one and the same. off_t stays 32-bit, as bionic's default. */
#if defined(__arm__)
#define stat stat64
#define fstat fstat64
#define lstat lstat64
#define fstatat fstatat64
#endif
