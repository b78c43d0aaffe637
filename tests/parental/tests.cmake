# Scenario checks of the parental gate before the ways out of the home
# screen: scripts played through the headless runner, checked against the
# events file and the dumps.
if(TARGET silkora)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  foreach(scenario heart parents)
    add_test(NAME parental.${scenario}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/parental_check.py
        $<TARGET_FILE:silkora> ${PROJECT_BINARY_DIR}/parental/${scenario} ${scenario})
    set_tests_properties(parental.${scenario} PROPERTIES
      ENVIRONMENT "LP_NATIVE_VECTOR_WIDTH=128;SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless"
      TIMEOUT 300)
  endforeach()
endif()
