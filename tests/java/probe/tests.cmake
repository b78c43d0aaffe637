# The JNI layer of the engine in a real JVM: a probe class and its natives.
find_program(LOOM_JAVA java HINTS /usr/lib/jvm/java-17-openjdk-amd64/bin $ENV{JAVA_HOME}/bin NO_DEFAULT_PATH)
find_program(LOOM_JAVAC javac HINTS /usr/lib/jvm/java-17-openjdk-amd64/bin $ENV{JAVA_HOME}/bin NO_DEFAULT_PATH)
if(LOOM_JAVA AND LOOM_JAVAC)
  set(probe_src ${CMAKE_CURRENT_LIST_DIR}/jni/org/loom/test/JniProbe.java)
  set(probe_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-probe-classes)
  add_custom_command(
    OUTPUT ${probe_classes}/org/loom/test/JniProbe.class
    COMMAND ${LOOM_JAVAC} -d ${probe_classes} ${probe_src}
    DEPENDS ${probe_src}
    COMMENT "Compiling the JNI probe class")
  add_custom_target(loom_jni_probe_classes ALL DEPENDS ${probe_classes}/org/loom/test/JniProbe.class)

  add_library(loom_jni_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/jni/JniProbeNatives.cpp)
  target_include_directories(loom_jni_probe PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(loom_jni_probe PRIVATE loom_jni loom)
  add_dependencies(loom_jni_probe loom_jni_probe_classes)

  add_test(NAME services_jni_probe
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/run_jni_probe.py ${LOOM_JAVA} ${probe_classes}
            $<TARGET_FILE:loom_jni_probe>)
  set_tests_properties(services_jni_probe PROPERTIES ENVIRONMENT "${SILKORA_JVM_TEST_ENVIRONMENT}")
else()
  message(STATUS "No JDK found: the JNI probe is not registered")
endif()
