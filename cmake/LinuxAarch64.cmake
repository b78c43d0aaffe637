# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu) against a folder of Debian's arm64 packages,
# unpacked, as the sysroot (scripts/arm-run.sh makes it). Programs run
# under qemu-user-static.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/LinuxAarch64.cmake -DSILKORA_ARM_SYSROOT=DIR ...
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SILKORA_ARM_SYSROOT)
if(NOT SILKORA_ARM_SYSROOT)
  set(SILKORA_ARM_SYSROOT "$ENV{SILKORA_ARM_SYSROOT}")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT ${SILKORA_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${SILKORA_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${SILKORA_ARM_SYSROOT})
# The unpacked packages' libraries find each other through the sysroot.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${SILKORA_ARM_SYSROOT}/usr/lib/aarch64-linux-gnu -Wl,-rpath-link,${SILKORA_ARM_SYSROOT}/lib/aarch64-linux-gnu")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${SILKORA_ARM_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${SILKORA_ARM_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SILKORA_ARM_SYSROOT}/usr/share/pkgconfig")
