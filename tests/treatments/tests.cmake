# The arms and legs treatments played through the headless runner from the
# main menu, checked against the dumps after every step.
if(TARGET silkora)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME treatments.arms_and_legs
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/playthrough.py
      $<TARGET_FILE:silkora> ${PROJECT_BINARY_DIR}/treatments/arms_and_legs)
  set_tests_properties(treatments.arms_and_legs PROPERTIES
    ENVIRONMENT "LP_NATIVE_VECTOR_WIDTH=128;SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless"
    TIMEOUT 300)
endif()
