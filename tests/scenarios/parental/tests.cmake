# Scenario checks of the parental gate before the ways out of the home
# screen: scripts played through the headless runner, checked against the
# events file and the dumps.
foreach(scenario heart parents)
  silkora_scenario_test(parental.${scenario} ${CMAKE_CURRENT_LIST_DIR}/parental_check.py
    ARGS ${PROJECT_BINARY_DIR}/parental/${scenario} ${scenario})
endforeach()
