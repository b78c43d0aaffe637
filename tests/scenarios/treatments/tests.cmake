# The arms and legs treatments played through the headless runner from the
# main menu, checked against the dumps after every step.
silkora_scenario_test(treatments.arms_and_legs ${CMAKE_CURRENT_LIST_DIR}/playthrough.py
  ARGS ${PROJECT_BINARY_DIR}/treatments/arms_and_legs)

# The back treatment, opened after arms and legs, played to its end: wax,
# spatula, the strip picker with a locked and a free design, the four pulls.
silkora_scenario_test(treatments.back ${CMAKE_CURRENT_LIST_DIR}/back_playthrough.py
  ARGS ${PROJECT_BINARY_DIR}/treatments/back)

# The visit played up to the face treatment (arms, legs and back open it),
# then the face through its four steps to the bathroom.
silkora_scenario_test(treatments.face ${CMAKE_CURRENT_LIST_DIR}/face_playthrough.py
  ARGS ${PROJECT_BINARY_DIR}/treatments/face)

# How the arms scene feels: quick taps on the HUD keep the scene, going to
# the background lets go of the held shaver and stops its loop alone.
silkora_scenario_test(treatments.feel ${CMAKE_CURRENT_LIST_DIR}/feel_check.py
  ARGS ${PROJECT_BINARY_DIR}/treatments/feel)
