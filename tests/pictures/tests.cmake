# Pictures of the screens to look at, not tests: the program draws every
# screen on the headless GL backend and saves it under the build folder
# (screen-pictures/, house-ads-shots/). Built and run on demand:
#
#     cmake --build --preset release --target screen_pictures
file(GLOB pictures_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(screen_pictures_tool EXCLUDE_FROM_ALL ${pictures_sources})
target_link_libraries(screen_pictures_tool PRIVATE silkora_game loom_headless loom_sdl loom
  GTest::gtest GTest::gtest_main)
target_compile_definitions(screen_pictures_tool PRIVATE
  SILKORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SILKORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_custom_target(screen_pictures
  COMMAND ${CMAKE_COMMAND} -E env ${SILKORA_TEST_ENVIRONMENT} $<TARGET_FILE:screen_pictures_tool>
  COMMAND ${CMAKE_COMMAND} -E echo "pictures: ${PROJECT_BINARY_DIR}/screen-pictures, ${PROJECT_BINARY_DIR}/house-ads-shots"
  DEPENDS screen_pictures_tool USES_TERMINAL VERBATIM)
