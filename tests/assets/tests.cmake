# The asset tree below Images: every name the game uses exists and is a
# readable file of its kind; treatment pictures cover their target points.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME assets_tree
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_assets.py ${PROJECT_SOURCE_DIR})
