# A settings writer that the settings store tests kill halfway.
add_executable(loom_settings_writer ${CMAKE_CURRENT_LIST_DIR}/writer/settings_writer.cpp)
target_include_directories(loom_settings_writer PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(loom_settings_writer PRIVATE loom)
if(TARGET engine_services_tests)
  add_dependencies(engine_services_tests loom_settings_writer)
  target_compile_definitions(engine_services_tests PRIVATE
    LOOM_SETTINGS_WRITER="$<TARGET_FILE:loom_settings_writer>")
endif()
