# The SDL window test needs a display: run it under a virtual X server.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET engine_platform_tests)
  add_test(NAME platform.sdl_window_under_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
            $<TARGET_FILE:engine_platform_tests> --gtest_filter=SdlWindowTest.*)
  set_tests_properties(platform.sdl_window_under_xvfb PROPERTIES
    ENVIRONMENT "${SILKORA_RASTERISER_ENVIRONMENT};SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
