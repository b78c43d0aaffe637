# The libraries of the Android build, without pkg-config (the NDK has none):
# the third-party ones from the prefix that scripts/android/build-deps.sh
# fills for the ABI, <SILKORA_ANDROID_DEPS>/<ANDROID_ABI>; GLESv2, log and z
# from the platform (the NDK's sysroot at the API level). They get the target
# names the desktop build gets from pkg-config, so the module folders link
# the same way on every platform.
set(SILKORA_ANDROID_DEPS "${PROJECT_SOURCE_DIR}/build/android-deps" CACHE PATH
  "The folder scripts/android/build-deps.sh fills, one prefix per ABI")
set(SILKORA_ANDROID_PREFIX "${SILKORA_ANDROID_DEPS}/${ANDROID_ABI}")
if(NOT EXISTS "${SILKORA_ANDROID_PREFIX}/.deps-built")
  message(FATAL_ERROR "No libraries for ${ANDROID_ABI} in ${SILKORA_ANDROID_PREFIX}: run\n"
    "  scripts/android/build-deps.sh --toolchain <toolchain file> --abi ${ANDROID_ABI} --deps ${SILKORA_ANDROID_DEPS}")
endif()

# A static library of the prefix (the first of NAMES found) as an imported
# target; the prefix is searched alone, never the sysroot or the build machine.
function(silkora_android_dep target header)
  cmake_parse_arguments(dep "" "" "NAMES;INCLUDES;LINKS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}" var)
  find_library(${var}_LIBRARY NAMES ${dep_NAMES} PATHS "${SILKORA_ANDROID_PREFIX}/lib"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(${var}_INCLUDE_DIR ${header} PATHS "${SILKORA_ANDROID_PREFIX}/include"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var}_LIBRARY OR NOT ${var}_INCLUDE_DIR)
    message(FATAL_ERROR "${target}: no ${dep_NAMES} with ${header} in ${SILKORA_ANDROID_PREFIX}")
  endif()
  set(includes ${${var}_INCLUDE_DIR})
  foreach(sub IN LISTS dep_INCLUDES)
    list(APPEND includes "${${var}_INCLUDE_DIR}/${sub}")
  endforeach()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${var}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${dep_LINKS}")
endfunction()

# A system library of the platform, with its header.
function(silkora_android_platform target header name)
  string(MAKE_C_IDENTIFIER "${target}" var)
  find_library(${var}_LIBRARY ${name} REQUIRED)
  find_path(${var}_INCLUDE_DIR ${header} REQUIRED)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${${var}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${${var}_INCLUDE_DIR}")
endfunction()

silkora_android_platform(PkgConfig::GLES2 GLES2/gl2.h GLESv2)
silkora_android_platform(PkgConfig::ZLIB zlib.h z)
silkora_android_platform(PkgConfig::LOG android/log.h log)

silkora_android_dep(PkgConfig::PNG png.h NAMES png16 png LINKS PkgConfig::ZLIB)
silkora_android_dep(PkgConfig::JPEG jpeglib.h NAMES jpeg)
silkora_android_dep(PkgConfig::FREETYPE freetype2/ft2build.h NAMES freetype INCLUDES freetype2)
silkora_android_dep(PkgConfig::PUGIXML pugixml.hpp NAMES pugixml)
silkora_android_dep(PkgConfig::JANSSON jansson.h NAMES jansson)
silkora_android_dep(PkgConfig::TIFF tiffio.h NAMES tiff)
set(TIFF_FOUND ON)
