# The picture corpus: real-world pictures nobody here made (the full PngSuite
# from Debian's libstb source package, libpng's and libjpeg-turbo's test
# pictures), fetched at test time with Debian's `apt-get source`, decoded by
# the engine and by stb_image (libstb-dev) and compared pixel for pixel.
# Skipped with a line saying why where the sources cannot be had.
add_executable(picture_corpus_check ${CMAKE_CURRENT_LIST_DIR}/PictureCorpusCheck.cpp)
target_link_libraries(picture_corpus_check PRIVATE loom)
add_test(NAME pictures.corpus
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/corpus_check.py $<TARGET_FILE:picture_corpus_check>
          ${PROJECT_SOURCE_DIR})
set_tests_properties(pictures.corpus PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
