# The ad service played through the headless runner: ready reports at
# launch, interstitials on the first visit to the character selection, none
# on the next.
silkora_scenario_test(ads.interstitial_visits ${CMAKE_CURRENT_LIST_DIR}/ads_check.py
  ARGS ${PROJECT_BINARY_DIR}/ads/interstitial_visits)
