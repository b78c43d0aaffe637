# Runs one JVM harness driver with -Xcheck:jni and fails on a non-zero exit,
# on any JNI warning or error the VM prints, or on a missing expected line.
if(NOT KEEP_WRITABLE)
  file(REMOVE_RECURSE ${WRITABLE})
endif()
file(MAKE_DIRECTORY ${WRITABLE})

execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.awt.headless=true -cp ${CLASSPATH} ${MAIN}
          ${LIBRARY} ${RESOURCES} ${WRITABLE}/
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc
  TIMEOUT 100)
set(all "${out}\n${err}")
message("${all}")

if(NOT rc EQUAL 0)
  message(FATAL_ERROR "JVM exited with ${rc}")
endif()
foreach(bad "WARNING in native method" "FATAL ERROR in native method" "WARNING: JNI"
            "Exception in thread" "HARNESS FAIL")
  string(FIND "${all}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "JVM output contains \"${bad}\"")
  endif()
endforeach()
foreach(line IN LISTS FORBID)
  string(FIND "${all}" "${line}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "JVM output contains \"${line}\"")
  endif()
endforeach()
foreach(line IN LISTS EXPECT)
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "JVM output lacks \"${line}\"")
  endif()
endforeach()
