# The Android check's toolchain file: CMake runs as it does with the NDK's
# own toolchain file (CMAKE_SYSTEM_NAME Android; ANDROID, ANDROID_ABI,
# ANDROID_PLATFORM, ANDROID_STL read and set the same way), with Debian's
# clang as the compiler and, as the NDK's sysroot, the small one that
# scripts/android-check.sh assembles for the ABI under build/android:
#
#   <sysroot>/usr/include                   the platform's headers (jni.h, android/log.h, GLES2, KHR, EGL, zlib)
#   <sysroot>/usr/lib/<triple>/<api>/       the system libraries, as stubs of the symbols each has at that API level
#   <sysroot>/usr/lib/<triple>/             libc++_shared.so (stub) and the compiler's builtins (stub archive)
#
# The C library's headers are Debian's cross headers for the same CPU (glibc),
# brought to what bionic's headers declare by android-compat.h.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/AndroidClang.cmake
#         -DANDROID_ABI=arm64-v8a|armeabi-v7a [-DANDROID_PLATFORM=android-21] ...
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ANDROID_ABI ANDROID_PLATFORM SILKORA_ANDROID_SYSROOT)

if(NOT ANDROID_ABI)
  set(ANDROID_ABI arm64-v8a)
endif()
if(NOT ANDROID_PLATFORM)
  set(ANDROID_PLATFORM android-21)
endif()
if(NOT ANDROID_STL)
  set(ANDROID_STL c++_shared)
endif()
string(REGEX REPLACE "^android-" "" ANDROID_PLATFORM_LEVEL "${ANDROID_PLATFORM}")
if(NOT ANDROID_PLATFORM_LEVEL MATCHES "^[0-9]+$")
  message(FATAL_ERROR "ANDROID_PLATFORM must be android-<level>, not ${ANDROID_PLATFORM}")
endif()
if(NOT ANDROID_STL STREQUAL "c++_shared")
  message(FATAL_ERROR "the Android check links the shared C++ runtime only (ANDROID_STL=c++_shared)")
endif()

if(ANDROID_ABI STREQUAL "arm64-v8a")
  set(ANDROID_TOOLCHAIN_NAME aarch64-linux-android)
  set(ANDROID_LLVM_TRIPLE aarch64-linux-android${ANDROID_PLATFORM_LEVEL})
  set(cross /usr/aarch64-linux-gnu)
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
elseif(ANDROID_ABI STREQUAL "armeabi-v7a")
  set(ANDROID_TOOLCHAIN_NAME arm-linux-androideabi)
  set(ANDROID_LLVM_TRIPLE armv7a-linux-androideabi${ANDROID_PLATFORM_LEVEL})
  set(cross /usr/arm-linux-gnueabihf)
  set(CMAKE_SYSTEM_PROCESSOR armv7-a)
else()
  message(FATAL_ERROR "ANDROID_ABI must be arm64-v8a or armeabi-v7a, not ${ANDROID_ABI}")
endif()

if(NOT SILKORA_ANDROID_SYSROOT)
  set(SILKORA_ANDROID_SYSROOT "$ENV{SILKORA_ANDROID_SYSROOT}")
endif()
if(NOT SILKORA_ANDROID_SYSROOT)
  get_filename_component(SILKORA_ANDROID_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/android/${ANDROID_ABI}/sysroot" ABSOLUTE)
endif()
if(NOT IS_DIRECTORY "${SILKORA_ANDROID_SYSROOT}/usr/lib/${ANDROID_TOOLCHAIN_NAME}/${ANDROID_PLATFORM_LEVEL}")
  message(FATAL_ERROR "${SILKORA_ANDROID_SYSROOT} has no libraries for ${ANDROID_ABI} at API ${ANDROID_PLATFORM_LEVEL}: "
    "scripts/android-check.sh assembles it")
endif()

# What the NDK's toolchain file sets. Version 1 keeps CMake's own Android
# modules out of the way, as they stay out of the way of the NDK's file.
set(CMAKE_SYSTEM_NAME Android)
set(CMAKE_SYSTEM_VERSION 1)
set(ANDROID TRUE)
set(ANDROID_NATIVE_API_LEVEL ${ANDROID_PLATFORM_LEVEL})
set(CMAKE_ANDROID_ARCH_ABI ${ANDROID_ABI})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${ANDROID_LLVM_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${ANDROID_LLVM_TRIPLE})
set(CMAKE_SYSROOT ${SILKORA_ANDROID_SYSROOT})

# Search order: the C library (after libc++ for C++), then the sysroot's
# platform headers. The libc++ ABI namespace is the NDK's (std::__ndk1).
set(CMAKE_C_FLAGS_INIT "-isystem ${cross}/include -include ${CMAKE_CURRENT_LIST_DIR}/android-compat.h -fPIC -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem /usr/lib/llvm-14/include/c++/v1 -D_LIBCPP_ABI_NAMESPACE=__ndk1 ${CMAKE_C_FLAGS_INIT}")

# Only the sysroot's stubs: the phone's libraries at the API level, the C++
# runtime the app ships and the builtins the NDK's clang links statically.
set(libdir ${SILKORA_ANDROID_SYSROOT}/usr/lib/${ANDROID_TOOLCHAIN_NAME})
set(link "-fuse-ld=lld -nostdlib -L${libdir}/${ANDROID_PLATFORM_LEVEL} -L${libdir}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link} -Wl,--no-demangle -Wl,--error-limit=0")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lc++_shared -lbuiltins -lc -lm -ldl")
set(CMAKE_C_STANDARD_LIBRARIES "-lbuiltins -lc -lm -ldl")
# Probes compile only; nothing runs or links here.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# As the NDK's toolchain file: look in the sysroot (and the API level's
# library folder), never on the build machine.
set(CMAKE_FIND_ROOT_PATH ${SILKORA_ANDROID_SYSROOT})
list(APPEND CMAKE_SYSTEM_LIBRARY_PATH /usr/lib/${ANDROID_TOOLCHAIN_NAME}/${ANDROID_PLATFORM_LEVEL})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(THREADS_PREFER_PTHREAD_FLAG OFF)
set(CMAKE_HAVE_LIBC_PTHREAD ON)  # bionic's libc has the threads
