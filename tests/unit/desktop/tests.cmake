# The runner's parser, player and writers, linked directly.
if(TARGET silkora_desktop)
  silkora_test_folder(desktop "silkora_desktop")
endif()
