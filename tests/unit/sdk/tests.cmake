# Helpers of the SDK tests: the probe that measures an icon download's peak
# memory in a process of its own.
add_executable(silkora_icon_memory_probe ${CMAKE_CURRENT_LIST_DIR}/probes/icon_memory_probe.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/CurlForTests.cpp)
target_link_libraries(silkora_icon_memory_probe PRIVATE silkora_game loom_headless loom_sdl loom_curl loom)
if(TARGET sdk_server_tests)
  add_dependencies(sdk_server_tests silkora_icon_memory_probe)
  target_compile_definitions(sdk_server_tests PRIVATE
    SILKORA_ICON_MEMORY_PROBE="$<TARGET_FILE:silkora_icon_memory_probe>")
endif()
