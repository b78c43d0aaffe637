# The asset tree below Images: every name the game uses exists and is a
# readable file of its kind; treatment pictures cover their target points.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME assets_tree
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_assets.py ${PROJECT_SOURCE_DIR})

# The sounds as a listener hears them: loops wrap without a click or a
# jump in level, effects sit at one level.
add_test(NAME assets_sounds
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_sounds.py ${PROJECT_SOURCE_DIR})

# The checks tell MP3 data from WAV data by content, whatever the name.
add_test(NAME assets_sound_kinds
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_sound_kinds.py)

# A whole visit played headless asks for no file that is missing, and every
# sound it plays decodes.
if(TARGET silkora)
  add_test(NAME assets_playthrough
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_playthrough.py
      $<TARGET_FILE:silkora> ${PROJECT_SOURCE_DIR})
  set_tests_properties(assets_playthrough PROPERTIES TIMEOUT 600
    ENVIRONMENT "${SILKORA_TEST_ENVIRONMENT}")
endif()

# The checks' PNG reader on the palette pictures of 1 to 8 bits the art tool
# stores.
add_test(NAME assets_png_reader
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_png_reader.py)

# Every picture of the tree decodes in the engine to the pixels an
# independent decoder gives.
if(TARGET picture_corpus_check)
  add_test(NAME assets_decodes
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_decodes.py
      $<TARGET_FILE:picture_corpus_check> ${PROJECT_SOURCE_DIR})
endif()
