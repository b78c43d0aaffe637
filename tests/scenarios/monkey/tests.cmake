# The monkey: random input from a fixed seed, from every scene, a short run
# each (the bench_monkey target runs long ones). It is registered in the
# sanitised build, where the sanitisers' reports are what it looks for
# (scripts/test.sh builds the runner there and runs it).
if(TARGET silkora AND SILKORA_SANITIZE)
  foreach(scene MainMenuScene CharacterSelectionScene ArmsScene LegsScene BackScene FaceScene
                BathroomScene EndScene)
    silkora_scenario_test(monkey.${scene} ${CMAKE_CURRENT_LIST_DIR}/monkey.py
      ARGS ${PROJECT_BINARY_DIR}/monkey --seconds 20 --scenes ${scene} TIMEOUT 600)
  endforeach()
endif()
