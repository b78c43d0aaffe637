# Scenario checks of the home screen, the daily bonus and the character
# selection: scripts played through the headless runner, checked by a small
# Python program against the events file and the dumps.
if(TARGET silkora)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  foreach(scenario first_launch bonus_after_a_day board home_buttons character_selection back_key hud)
    add_test(NAME screens.${scenario}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/screens_check.py
        $<TARGET_FILE:silkora> ${PROJECT_BINARY_DIR}/screens/${scenario} ${scenario})
    set_tests_properties(screens.${scenario} PROPERTIES
      ENVIRONMENT "${SILKORA_TEST_ENVIRONMENT}"
      TIMEOUT 300)
  endforeach()
endif()
