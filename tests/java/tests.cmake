# The JVM harness: the real libsilkora.so loaded into a real Java VM with
# -Xcheck:jni, once with a recording host class and once with none.

# The Java VM has no GL surface: the desktop libsilkora.so brings a headless
# context that installs itself (HarnessGLContext.cpp).
target_sources(silkora_native PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HarnessGLContext.cpp)
target_link_libraries(silkora_native PRIVATE loom_headless)
find_package(Java 11 COMPONENTS Development Runtime)
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "JVM harness skipped: no JDK found")
  return()
endif()

set(JVM_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(JVM_ANDROID_DIR ${PROJECT_SOURCE_DIR}/engine/platform/android)
set(JVM_OUT ${CMAKE_CURRENT_BINARY_DIR}/java)

# Bare: the engine's renderer and activity, and the driver. Hosted adds the
# host classes and the Chartboost bridge on top. The engine's sound helper
# needs Android's players: the hosted run has a recording one in its place.
file(GLOB JVM_ENGINE_SOURCES CONFIGURE_DEPENDS ${JVM_ANDROID_DIR}/org/loom/engine/*.java)
list(REMOVE_ITEM JVM_ENGINE_SOURCES ${JVM_ANDROID_DIR}/org/loom/engine/LoomAudio.java)
file(GLOB JVM_CHARTBOOST_SOURCES CONFIGURE_DEPENDS ${JVM_ANDROID_DIR}/org/loom/chartboost/*.java)
file(GLOB_RECURSE JVM_HOST_SOURCES CONFIGURE_DEPENDS ${JVM_HARNESS_DIR}/host/*.java)
set(JVM_DRIVER ${JVM_HARNESS_DIR}/driver/org/loom/harness)
set(JVM_BARE_SOURCES ${JVM_ENGINE_SOURCES} ${JVM_DRIVER}/Check.java ${JVM_DRIVER}/Frames.java
  ${JVM_DRIVER}/BareRun.java)
set(JVM_HOSTED_SOURCES ${JVM_CHARTBOOST_SOURCES} ${JVM_HOST_SOURCES} ${JVM_DRIVER}/HostedRun.java
  ${JVM_DRIVER}/RelaunchRun.java)

add_custom_command(
  OUTPUT ${JVM_OUT}/bare.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/bare
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${JVM_OUT}/bare ${JVM_BARE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/bare.stamp
  DEPENDS ${JVM_BARE_SOURCES}
  COMMENT "Compiling the JVM harness (bare)")
add_custom_command(
  OUTPUT ${JVM_OUT}/hosted.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/hosted
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -cp ${JVM_OUT}/bare -d ${JVM_OUT}/hosted ${JVM_HOSTED_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/hosted.stamp
  DEPENDS ${JVM_HOSTED_SOURCES} ${JVM_OUT}/bare.stamp
  COMMENT "Compiling the JVM harness (hosted)")
add_custom_target(jvm_harness_classes ALL DEPENDS ${JVM_OUT}/bare.stamp ${JVM_OUT}/hosted.stamp)
add_dependencies(jvm_harness_classes silkora_native)

set(JVM_ENV "${SILKORA_JVM_TEST_ENVIRONMENT}")

# Lines the hosted run must log: the effects of the host's reports.
set(JVM_HOSTED_EXPECT
  "HARNESS OK hosted"
  "isAppInstalled TRUE!"
  "isAppInstalled FALSE!"
  "isAppInstalled called!"
  "GPS>> status connected"
  "GPS>> status suspended"
  "Reward Called!"
  "Method: Failed to Load"
  "GASendScreenMeasure threw; cleared"
  "message box: Character Unlocked | Success !!"
  "message box: Harness Title | Harness Message")

add_test(NAME jvm_harness_hosted
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DCLASSPATH=${JVM_OUT}/bare:${JVM_OUT}/hosted
    -DMAIN=org.loom.harness.HostedRun
    -DLIBRARY=$<TARGET_FILE:silkora_native>
    -DRESOURCES=${PROJECT_SOURCE_DIR}
    -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/jvm-hosted-writable
    "-DEXPECT=${JVM_HOSTED_EXPECT}"
    "-DFORBID=Not Shown"
    -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
add_test(NAME jvm_harness_bare
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DCLASSPATH=${JVM_OUT}/bare
    -DMAIN=org.loom.harness.BareRun
    -DLIBRARY=$<TARGET_FILE:silkora_native>
    -DRESOURCES=${PROJECT_SOURCE_DIR}
    -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/jvm-bare-writable
    "-DEXPECT=HARNESS OK bare;audio: no Java sound helper org/loom/engine/LoomAudio, so the game plays without sound"
    -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
# A later launch over the folder the hosted run wrote.
add_test(NAME jvm_harness_relaunch
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DCLASSPATH=${JVM_OUT}/bare:${JVM_OUT}/hosted
    -DMAIN=org.loom.harness.RelaunchRun
    -DLIBRARY=$<TARGET_FILE:silkora_native>
    -DRESOURCES=${PROJECT_SOURCE_DIR}
    -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/jvm-hosted-writable
    -DKEEP_WRITABLE=ON
    "-DEXPECT=HARNESS OK relaunch"
    -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
set_tests_properties(jvm_harness_hosted PROPERTIES FIXTURES_SETUP jvm_hosted_folder)
set_tests_properties(jvm_harness_relaunch PROPERTIES FIXTURES_REQUIRED jvm_hosted_folder)
set_tests_properties(jvm_harness_hosted jvm_harness_bare jvm_harness_relaunch PROPERTIES
  ENVIRONMENT "${JVM_ENV}" TIMEOUT 120)

# The Java sound backend driven call by call against the recording helper,
# from a small library of its own (the engine's JNI layer and the backend).
set(JVM_AUDIO_SOURCES ${JVM_DRIVER}/AudioRun.java ${JVM_DRIVER}/Check.java
  ${JVM_HARNESS_DIR}/host/org/loom/engine/LoomAudio.java)
add_custom_command(
  OUTPUT ${JVM_OUT}/audio.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/audio
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${JVM_OUT}/audio ${JVM_AUDIO_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/audio.stamp
  DEPENDS ${JVM_AUDIO_SOURCES}
  COMMENT "Compiling the JVM harness (audio)")
add_custom_target(jvm_audio_classes ALL DEPENDS ${JVM_OUT}/audio.stamp)
add_library(loom_audio_probe SHARED ${JVM_HARNESS_DIR}/audio/AudioProbeNatives.cpp)
target_include_directories(loom_audio_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(loom_audio_probe PRIVATE loom_jni loom)
add_dependencies(loom_audio_probe jvm_audio_classes)
set(JVM_AUDIO_EXPECT
  "HARNESS OK audio"
  "JNI: class org/loom/harness/NoSuchAudio not found"
  "JNI: method org/loom/harness/AudioRun$Stale.playEffect(Ljava/lang/String"
  "audio: no Java sound helper org/loom/harness/Check, so the game plays without sound"
  "audio: org/loom/engine/LoomAudio.playEffect threw java.lang.IllegalStateException: thrown on purpose by playEffect (cleared)"
  "audio: org/loom/engine/LoomAudio.release threw java.lang.IllegalStateException: thrown on purpose by release (cleared)")
add_test(NAME jvm_audio_backend
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DCLASSPATH=${JVM_OUT}/audio
    -DMAIN=org.loom.harness.AudioRun
    -DLIBRARY=$<TARGET_FILE:loom_audio_probe>
    -DRESOURCES=${PROJECT_SOURCE_DIR}
    -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/jvm-audio-writable
    "-DEXPECT=${JVM_AUDIO_EXPECT}"
    -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
set_tests_properties(jvm_audio_backend PROPERTIES ENVIRONMENT "${JVM_ENV}" TIMEOUT 60)

# The engine's Android sound helper itself, on scripted stand-ins of the
# two Android players it uses (media/, ours, with the state rules a caller
# can get wrong): effects waiting for their sound, failed loads, teardown.
file(GLOB JVM_MEDIA_SOURCES CONFIGURE_DEPENDS ${JVM_HARNESS_DIR}/media/android/media/*.java)
set(JVM_LOOM_AUDIO_SOURCES ${JVM_MEDIA_SOURCES} ${JVM_ANDROID_DIR}/org/loom/engine/LoomAudio.java
  ${JVM_DRIVER}/LoomAudioRun.java ${JVM_DRIVER}/Check.java)
add_custom_command(
  OUTPUT ${JVM_OUT}/loom-audio.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/loom-audio
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${JVM_OUT}/loom-audio ${JVM_LOOM_AUDIO_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/loom-audio.stamp
  DEPENDS ${JVM_LOOM_AUDIO_SOURCES}
  COMMENT "Compiling the sound helper on its stand-in players")
add_custom_target(jvm_loom_audio_classes ALL DEPENDS ${JVM_OUT}/loom-audio.stamp)
add_test(NAME jvm_loom_audio
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DCLASSPATH=${JVM_OUT}/loom-audio
    -DMAIN=org.loom.harness.LoomAudioRun
    -DLIBRARY=none
    -DRESOURCES=${PROJECT_SOURCE_DIR}
    -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/jvm-loom-audio-writable
    "-DEXPECT=HARNESS OK loom audio"
    -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
set_tests_properties(jvm_loom_audio PROPERTIES TIMEOUT 60)

# The HTTP client's Java backend, tested from engine_services_tests inside a
# Java VM of its own (the engine's Java helper on a plain JVM).
find_library(JVM_LIBRARY jvm
  HINTS $ENV{JAVA_HOME}/lib/server
  PATHS /usr/lib/jvm/java-17-openjdk-amd64/lib/server /usr/lib/jvm/default-java/lib/server)
if(JVM_LIBRARY AND TARGET engine_services_tests)
  set(JVM_HTTP_SOURCES ${JVM_ANDROID_DIR}/org/loom/engine/LoomHttp.java)
  add_custom_command(
    OUTPUT ${JVM_OUT}/http.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/http
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${JVM_OUT}/http ${JVM_HTTP_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/http.stamp
    DEPENDS ${JVM_HTTP_SOURCES}
    COMMENT "Compiling the Java HTTP helper")
  add_custom_target(jvm_http_classes DEPENDS ${JVM_OUT}/http.stamp)
  add_dependencies(engine_services_tests jvm_http_classes)
  get_filename_component(JVM_LIBRARY_DIR ${JVM_LIBRARY} DIRECTORY)
  target_link_libraries(engine_services_tests PRIVATE ${JVM_LIBRARY})
  set_target_properties(engine_services_tests PROPERTIES BUILD_RPATH ${JVM_LIBRARY_DIR})
  target_compile_definitions(engine_services_tests PRIVATE SILKORA_JAVA_HTTP_CLASSES="${JVM_OUT}/http")
endif()

# The Android host's JNI-facing declarations against the library's exports
# and the native side's calls into Java.
find_program(JAVAP_EXECUTABLE javap HINTS ${Java_JAVA_EXECUTABLE}/.. ${Java_JAVAC_EXECUTABLE}/..)
if(JAVAP_EXECUTABLE)
  add_test(NAME jni_host_signatures
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_host_signatures.py
      ${Java_JAVAC_EXECUTABLE} ${JAVAP_EXECUTABLE} $<TARGET_FILE:silkora_native> ${PROJECT_SOURCE_DIR}
      ${CMAKE_CURRENT_BINARY_DIR}/jni-host-signatures)
endif()

# The Android host's Java (android/ and the engine's Java side), compiled
# against compile-only stubs of the Android classes it uses (android-stubs/,
# ours), so that a typo or a wrong signature there fails without an SDK.
file(GLOB_RECURSE ANDROID_HOST_JAVA CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/android/app/src/main/java/*.java ${JVM_ANDROID_DIR}/*.java)
file(GLOB_RECURSE ANDROID_STUB_JAVA CONFIGURE_DEPENDS ${JVM_HARNESS_DIR}/android-stubs/*.java)
add_test(NAME android_host_compiles
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -Xlint:all -Werror -implicit:none
    -d ${CMAKE_CURRENT_BINARY_DIR}/android-host ${ANDROID_STUB_JAVA} ${ANDROID_HOST_JAVA})

# The app's R8 keep rules keep every Java method native code calls.
add_test(NAME android_keep_rules
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/android/java_calls.py check-keep-rules
    ${PROJECT_SOURCE_DIR})
