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

# Compiles SOURCES into ${JVM_OUT}/<NAME> (with CLASSPATH, if given, on the
# class path), done once ${JVM_OUT}/<NAME>.stamp is there; AFTER: stamps to
# wait for.
function(jvm_classes NAME)
  cmake_parse_arguments(ARG "" "CLASSPATH;COMMENT" "SOURCES;AFTER" ${ARGN})
  set(cp)
  if(ARG_CLASSPATH)
    set(cp -cp ${ARG_CLASSPATH})
  endif()
  add_custom_command(
    OUTPUT ${JVM_OUT}/${NAME}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${JVM_OUT}/${NAME}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror ${cp} -d ${JVM_OUT}/${NAME} ${ARG_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${JVM_OUT}/${NAME}.stamp
    DEPENDS ${ARG_SOURCES} ${ARG_AFTER}
    COMMENT "${ARG_COMMENT}")
endfunction()

# A run of MAIN in a real Java VM (RunJvm.cmake) that must log every line
# of EXPECT and none of FORBID; LIBRARY is the native library it loads
# (none: no library), WRITABLE its writable folder, fresh unless KEEP_WRITABLE.
function(add_jvm_test NAME)
  cmake_parse_arguments(ARG "KEEP_WRITABLE" "CLASSPATH;MAIN;LIBRARY;WRITABLE" "EXPECT;FORBID" ${ARGN})
  set(keep)
  if(ARG_KEEP_WRITABLE)
    set(keep -DKEEP_WRITABLE=ON)
  endif()
  add_test(NAME ${NAME}
    COMMAND ${CMAKE_COMMAND}
      -DJAVA=${Java_JAVA_EXECUTABLE}
      -DCLASSPATH=${ARG_CLASSPATH}
      -DMAIN=${ARG_MAIN}
      -DLIBRARY=${ARG_LIBRARY}
      -DRESOURCES=${PROJECT_SOURCE_DIR}
      -DWRITABLE=${CMAKE_CURRENT_BINARY_DIR}/${ARG_WRITABLE}
      ${keep}
      "-DEXPECT=${ARG_EXPECT}"
      "-DFORBID=${ARG_FORBID}"
      -P ${JVM_HARNESS_DIR}/RunJvm.cmake)
endfunction()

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

jvm_classes(bare SOURCES ${JVM_BARE_SOURCES}
  COMMENT "Compiling the JVM harness (bare)")
jvm_classes(hosted SOURCES ${JVM_HOSTED_SOURCES} CLASSPATH ${JVM_OUT}/bare AFTER ${JVM_OUT}/bare.stamp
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

add_jvm_test(jvm_harness_hosted
  CLASSPATH ${JVM_OUT}/bare:${JVM_OUT}/hosted
  MAIN org.loom.harness.HostedRun
  LIBRARY $<TARGET_FILE:silkora_native>
  WRITABLE jvm-hosted-writable
  EXPECT ${JVM_HOSTED_EXPECT}
  FORBID "Not Shown")
add_jvm_test(jvm_harness_bare
  CLASSPATH ${JVM_OUT}/bare
  MAIN org.loom.harness.BareRun
  LIBRARY $<TARGET_FILE:silkora_native>
  WRITABLE jvm-bare-writable
  EXPECT "HARNESS OK bare" "audio: no Java sound helper org/loom/engine/LoomAudio, so the game plays without sound")
# A later launch over the folder the hosted run wrote.
add_jvm_test(jvm_harness_relaunch
  CLASSPATH ${JVM_OUT}/bare:${JVM_OUT}/hosted
  MAIN org.loom.harness.RelaunchRun
  LIBRARY $<TARGET_FILE:silkora_native>
  WRITABLE jvm-hosted-writable
  KEEP_WRITABLE
  EXPECT "HARNESS OK relaunch")
set_tests_properties(jvm_harness_hosted PROPERTIES FIXTURES_SETUP jvm_hosted_folder)
set_tests_properties(jvm_harness_relaunch PROPERTIES FIXTURES_REQUIRED jvm_hosted_folder)
set_tests_properties(jvm_harness_hosted jvm_harness_bare jvm_harness_relaunch PROPERTIES
  ENVIRONMENT "${JVM_ENV}" TIMEOUT 120)

# The Java sound backend driven call by call against the recording helper,
# from a small library of its own (the engine's JNI layer and the backend).
set(JVM_AUDIO_SOURCES ${JVM_DRIVER}/AudioRun.java ${JVM_DRIVER}/Check.java
  ${JVM_HARNESS_DIR}/host/org/loom/engine/LoomAudio.java)
jvm_classes(audio SOURCES ${JVM_AUDIO_SOURCES}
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
  "audio: org/loom/engine/LoomAudio.resumeAllEffects threw java.lang.IllegalStateException: thrown on purpose by resumeAllEffects (cleared)"
  "audio: org/loom/engine/LoomAudio.release threw java.lang.IllegalStateException: thrown on purpose by release (cleared)")
add_jvm_test(jvm_audio_backend
  CLASSPATH ${JVM_OUT}/audio
  MAIN org.loom.harness.AudioRun
  LIBRARY $<TARGET_FILE:loom_audio_probe>
  WRITABLE jvm-audio-writable
  EXPECT ${JVM_AUDIO_EXPECT})
set_tests_properties(jvm_audio_backend PROPERTIES ENVIRONMENT "${JVM_ENV}" TIMEOUT 60)

# The engine's Android sound helper itself, on scripted stand-ins of the
# two Android players it uses and of the audio focus (media/, ours, with the
# state rules a caller can get wrong): effects waiting for their sound,
# failed loads, teardown, focus lost and given back.
file(GLOB_RECURSE JVM_MEDIA_SOURCES CONFIGURE_DEPENDS ${JVM_HARNESS_DIR}/media/*.java)
set(JVM_LOOM_AUDIO_SOURCES ${JVM_MEDIA_SOURCES} ${JVM_ANDROID_DIR}/org/loom/engine/LoomAudio.java
  ${JVM_DRIVER}/LoomAudioRun.java ${JVM_DRIVER}/LoomAudioFocusRun.java ${JVM_DRIVER}/Check.java)
jvm_classes(loom-audio SOURCES ${JVM_LOOM_AUDIO_SOURCES}
  COMMENT "Compiling the sound helper on its stand-in players")
add_custom_target(jvm_loom_audio_classes ALL DEPENDS ${JVM_OUT}/loom-audio.stamp)
add_jvm_test(jvm_loom_audio
  CLASSPATH ${JVM_OUT}/loom-audio
  MAIN org.loom.harness.LoomAudioRun
  LIBRARY none
  WRITABLE jvm-loom-audio-writable
  EXPECT "HARNESS OK loom audio")
add_jvm_test(jvm_loom_audio_focus
  CLASSPATH ${JVM_OUT}/loom-audio
  MAIN org.loom.harness.LoomAudioFocusRun
  LIBRARY none
  WRITABLE jvm-loom-audio-focus-writable
  EXPECT "HARNESS OK loom audio focus")
set_tests_properties(jvm_loom_audio jvm_loom_audio_focus PROPERTIES TIMEOUT 60)

# The HTTP client's Java backend, tested from engine_services_tests inside a
# Java VM of its own (the engine's Java helper on a plain JVM).
find_library(JVM_LIBRARY jvm
  HINTS $ENV{JAVA_HOME}/lib/server
  PATHS /usr/lib/jvm/java-17-openjdk-amd64/lib/server /usr/lib/jvm/default-java/lib/server)
if(JVM_LIBRARY AND TARGET engine_services_tests)
  set(JVM_HTTP_SOURCES ${JVM_ANDROID_DIR}/org/loom/engine/LoomHttp.java)
  jvm_classes(http SOURCES ${JVM_HTTP_SOURCES} COMMENT "Compiling the Java HTTP helper")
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
