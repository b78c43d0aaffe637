# The ad service played through the headless runner: ready reports at
# launch, interstitials on the first visit to the character selection, none
# on the next.
if(TARGET silkora)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME ads.interstitial_visits
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/ads_check.py
      $<TARGET_FILE:silkora> ${PROJECT_BINARY_DIR}/ads/interstitial_visits)
  set_tests_properties(ads.interstitial_visits PROPERTIES
    ENVIRONMENT "LP_NATIVE_VECTOR_WIDTH=128;SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless"
    TIMEOUT 300)
endif()
