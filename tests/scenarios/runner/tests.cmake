# The runner's own scenario tests: scripts played through the real silkora
# executable (runner_scenario_tests), and the window runner under Xvfb.
if(TARGET silkora_desktop)
  pkg_check_modules(RUNNER_JANSSON REQUIRED IMPORTED_TARGET jansson)

  file(GLOB runner_scenario_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  if(runner_scenario_srcs)
    add_executable(runner_scenario_tests ${runner_scenario_srcs})
    add_dependencies(runner_scenario_tests silkora)
    target_link_libraries(runner_scenario_tests PRIVATE loom PkgConfig::RUNNER_JANSSON
      GTest::gtest GTest::gtest_main)
    target_compile_definitions(runner_scenario_tests PRIVATE
      SILKORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SILKORA_BINARY_DIR="${PROJECT_BINARY_DIR}"
      SILKORA_RUNNER="$<TARGET_FILE:silkora>"
      RUNNER_SCRIPTS_DIR="${CMAKE_CURRENT_LIST_DIR}")
    gtest_discover_tests(runner_scenario_tests
      PROPERTIES ENVIRONMENT "${SILKORA_TEST_ENVIRONMENT}"
        TIMEOUT 300
      DISCOVERY_TIMEOUT 60)
  endif()

  # The window runner under a virtual X server.
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME runner.window
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
        bash ${CMAKE_CURRENT_LIST_DIR}/window_check.sh $<TARGET_FILE:silkora> ${PROJECT_BINARY_DIR}/runner-window)
    set_tests_properties(runner.window PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp"
      TIMEOUT 300)
  endif()
endif()
