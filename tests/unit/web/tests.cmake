# The web platform's frame rule is plain C++: it is tested natively too,
# compiled in from web/.
add_library(silkora_web_frame STATIC ${PROJECT_SOURCE_DIR}/web/WebFrame.cpp)
target_include_directories(silkora_web_frame PUBLIC ${PROJECT_SOURCE_DIR})
silkora_test_folder(web "silkora_web_frame")
