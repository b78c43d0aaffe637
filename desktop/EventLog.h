// EventLog: the runner's events file, one JSON object a line, each stamped
// with `t` (seconds since launch on the frame clock) and `ev`.
//
//     EventLog log;
//     log.open("events.jsonl", error);
//     log.setClock([&] { return frames / 60.0; });
//     log.write(log.event("scene").set("name", "MainMenuScene"));
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "desktop/JsonValue.h"

namespace silkora::desktop {

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Truncates or creates the file; false (with a message) when it cannot.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void close();

    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // A new event object with `t` and `ev` already set.
    JsonValue event(const std::string& ev) const;
    // Writes one line and flushes it, so a crash loses nothing written before.
    void write(const JsonValue& event);

private:
    FILE* file_ = nullptr;
    std::function<double()> clock_;
};

}  // namespace silkora::desktop
