#include "engine/base/Log.h"

#include "engine/base/StringFormat.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace loom {
namespace {

struct LogState {
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state() {
    static LogState* s = new LogState();
    return *s;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatStringV(format, args);
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    LogState& s = state();
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& [id, sink] : s.sinks) sink(line);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    const int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) { state().sinks.erase(id); }

void setLogToStderr(bool enabled) { state().toStderr = enabled; }

}  // namespace loom
