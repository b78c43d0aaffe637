// The engine's printf-style log. Lines go to standard error (unless turned
// off) and to every registered sink: logcat on Android (platform/android's,
// which also turns standard error off), the headless runner's events file.
#pragma once

#include <functional>
#include <string>

namespace loom {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A sink receives each complete line without its trailing newline.
using LogSink = std::function<void(const std::string& line)>;
// Adds a sink; returns its id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Whether lines also go to standard error (on by default).
void setLogToStderr(bool enabled);

}  // namespace loom
