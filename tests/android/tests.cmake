# The Android check's tools: how the library's undefined symbols are judged
# and how the keep rules name the Java methods native code calls.
add_test(NAME android_tools COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_tools.py)
