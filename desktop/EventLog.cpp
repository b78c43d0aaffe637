#include "desktop/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace silkora::desktop {

EventLog::~EventLog() { close(); }

bool EventLog::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write events file '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void EventLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

JsonValue EventLog::event(const std::string& ev) const {
    // Microseconds are plenty for a 1/60 s clock and keep lines short.
    const double t = clock_ ? std::round(clock_() * 1e6) / 1e6 : 0.0;
    JsonValue e = JsonValue::object();
    e.set("t", t).set("ev", ev);
    return e;
}

void EventLog::write(const JsonValue& event) {
    if (!file_) return;
    const std::string line = event.toString();
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace silkora::desktop
