# Cross-compiling for Android with Debian's clang, without an NDK: the C
# library headers come from Debian's cross tree for the same CPU, Android's
# jni.h and log.h from android-libnativehelper-dev and android-liblog-dev,
# the C++ library headers from libc++ 14. Nothing links against the cross
# tree: libraries are linked against stub libraries made from the committed
# list of Android system symbols (scripts/android/system-symbols.txt).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/AndroidClang.cmake
#         -DSILKORA_ANDROID_ABI=arm64-v8a|armeabi-v7a -DSILKORA_ANDROID_PREFIX=DIR ...
#
# DIR holds the third-party libraries built for the ABI (lib/, include/),
# the GL headers (include/) and the stubs (stubs/); scripts/android-check.sh
# fills it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SILKORA_ANDROID_ABI SILKORA_ANDROID_PREFIX)
if(NOT SILKORA_ANDROID_ABI)
  set(SILKORA_ANDROID_ABI "$ENV{SILKORA_ANDROID_ABI}")
endif()
if(NOT SILKORA_ANDROID_PREFIX)
  set(SILKORA_ANDROID_PREFIX "$ENV{SILKORA_ANDROID_PREFIX}")
endif()

if(SILKORA_ANDROID_ABI STREQUAL "arm64-v8a")
  set(triple aarch64-linux-android21)
  set(cross /usr/aarch64-linux-gnu)
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
elseif(SILKORA_ANDROID_ABI STREQUAL "armeabi-v7a")
  set(triple armv7a-linux-androideabi21)
  set(cross /usr/arm-linux-gnueabihf)
  set(CMAKE_SYSTEM_PROCESSOR armv7-a)
else()
  message(FATAL_ERROR "SILKORA_ANDROID_ABI must be arm64-v8a or armeabi-v7a")
endif()

# "Linux", not "Android": CMake's Android platform insists on an NDK.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_SYSROOT ${cross})
set(SILKORA_ANDROID_JNI_INCLUDE /usr/include/android/nativehelper)

# Search order: our prefix, the C library, Android's headers, and last a
# folder of empty stand-ins for glibc headers an Android ABI does not have
# (gnu/stubs-soft.h for the soft-float calling convention of armeabi-v7a).
set(includes "-isystem ${SILKORA_ANDROID_PREFIX}/include -isystem ${cross}/include")
set(includes "${includes} -isystem /usr/include/android -isystem ${SILKORA_ANDROID_PREFIX}/compat")
set(CMAKE_C_FLAGS_INIT "${includes} -include ${CMAKE_CURRENT_LIST_DIR}/android-compat.h -fPIC -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem /usr/lib/llvm-14/include/c++/v1 ${CMAKE_C_FLAGS_INIT}")

# Only the stubs: the phone's libraries, and the C++ library the app ships.
set(link "-fuse-ld=lld -nostdlib -L${SILKORA_ANDROID_PREFIX}/lib -L${SILKORA_ANDROID_PREFIX}/stubs")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link} -Wl,--no-demangle -Wl,--error-limit=0")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lc++_shared -lc -lm -ldl")
set(CMAKE_C_STANDARD_LIBRARIES "-lc -lm -ldl")
# Probes compile only; nothing runs or links here.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH ${SILKORA_ANDROID_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(THREADS_PREFER_PTHREAD_FLAG OFF)
set(CMAKE_HAVE_LIBC_PTHREAD ON)  # bionic's libc has the threads
