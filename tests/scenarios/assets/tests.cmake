# The asset tree below Images: every name the game uses exists and is a
# readable file of its kind; treatment pictures cover their target points.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME assets_tree
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_assets.py ${PROJECT_SOURCE_DIR})

# The sounds as a listener hears them: loops wrap without a click or a
# jump in level, effects sit at one level.
add_test(NAME assets_sounds
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_sounds.py ${PROJECT_SOURCE_DIR})

# A whole visit played headless asks for no file that is missing.
if(TARGET silkora)
  add_test(NAME assets_playthrough
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_playthrough.py
      $<TARGET_FILE:silkora> ${PROJECT_SOURCE_DIR})
  set_tests_properties(assets_playthrough PROPERTIES TIMEOUT 600
    ENVIRONMENT "LP_NATIVE_VECTOR_WIDTH=128;SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless")
endif()
