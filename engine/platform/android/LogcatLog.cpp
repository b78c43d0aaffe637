// On Android the engine's log goes to logcat: Android shows nothing written
// to standard error. Linked whole into libsilkora.so, this unit sets that up
// as the library loads, before anything logs.
#include <android/log.h>

#include <string>

#include "engine/base/Log.h"

namespace {

[[maybe_unused]] const bool kLogcatInstalled = [] {
    loom::setLogToStderr(false);
    loom::addLogSink([](const std::string& line) { __android_log_write(ANDROID_LOG_INFO, "silkora", line.c_str()); });
    return true;
}();

}  // namespace
