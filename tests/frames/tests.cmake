# The whole visit on each device frame of the table, phones and tablets:
# every screen inside the window, every treatment finished by passes over
# what the window shows. One check, one test per frame so that they run in
# parallel.
foreach(frame 720x1280 1080x1920 1080x2340 1080x2400 1440x3200 768x1024 1536x2048 800x1280 1200x1920)
  silkora_scenario_test(frames.visit.${frame} ${CMAKE_CURRENT_LIST_DIR}/visit_on_frames.py
    ARGS ${PROJECT_BINARY_DIR}/frames/${frame} ${frame})
endforeach()
