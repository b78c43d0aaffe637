# The web build in headless Chromium: built first (once; later runs reuse
# build/web-deps and build/web), skipped when emscripten or Chromium is
# missing. It builds its own tree, so it needs no target of this one.
add_test(NAME web.browser
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/browser_check.sh ${PROJECT_BINARY_DIR}/web-shots)
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1800 LABELS web)
