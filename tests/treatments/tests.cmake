# The arms and legs treatments played through the headless runner from the
# main menu, checked against the dumps after every step.
silkora_scenario_test(treatments.arms_and_legs ${CMAKE_CURRENT_LIST_DIR}/playthrough.py
  ARGS ${PROJECT_BINARY_DIR}/treatments/arms_and_legs)
