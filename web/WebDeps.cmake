# The libraries of the browser build, built from Debian's sources by
# scripts/web-deps.sh into SILKORA_WEB_DEPS. They get the target names the
# native build gets from pkg-config, so the module folders link the same way.
if(NOT SILKORA_WEB_DEPS)
  set(SILKORA_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix)
endif()

function(silkora_web_dep target)
  set(libs)
  foreach(name IN LISTS ARGN)
    set(lib ${SILKORA_WEB_DEPS}/lib/lib${name}.a)
    if(NOT EXISTS ${lib})
      message(FATAL_ERROR "${lib} is missing: run scripts/web-deps.sh")
    endif()
    list(APPEND libs ${lib})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SILKORA_WEB_DEPS}/include;${SILKORA_WEB_DEPS}/include/freetype2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

silkora_web_dep(PkgConfig::FREETYPE freetype)
silkora_web_dep(PkgConfig::PUGIXML pugixml)
silkora_web_dep(PkgConfig::JANSSON jansson)
silkora_web_dep(PkgConfig::ZLIB z)
silkora_web_dep(PkgConfig::PNG png16 z)
silkora_web_dep(PkgConfig::JPEG jpeg)
silkora_web_dep(PkgConfig::TIFF tiff jpeg z)

# The browser downloads the program: optimised for size (-Oz, against -O3
# 1.95 MB instead of 2.12 MB, 547 KB instead of 574 KB with brotli; the
# frame's cost is the GPU's). emcc runs binaryen's wasm-opt at this level,
# and a release build carries no debug information.
add_compile_options(-Oz)
add_link_options(-Oz)

# What emscripten's C library lacks and the game uses (arc4random).
add_compile_options(-include ${PROJECT_SOURCE_DIR}/web/compat/arc4random.h)
