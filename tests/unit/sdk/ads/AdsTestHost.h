// A real in-process host for the ad service's tests: it stands behind the
// host seam, answers every call as found and records it, and a log sink
// keeps the service's lines.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "engine/base/Log.h"
#include "host/HostBackend.h"
#include "host/HostSeam.h"

struct RecordedCall {
    std::string classPath;
    std::string method;
    std::vector<std::string> args;  // ints in decimal, strings as they came
};

using AnalyticsEvent = std::array<std::string, 3>;  // category, action, label

class RecordingHost : public HostBackend {
public:
    HostResult callStatic(const char* classPath, const char* method, const char* /*signature*/,
                          const HostArgs& args) override {
        RecordedCall call{classPath, method, {}};
        for (const HostArg& arg : args) {
            call.args.push_back(arg.type == HostArg::Type::String ? arg.text
                                                                  : std::to_string(arg.intValue));
        }
        calls.push_back(call);
        auto answer = answers.find(method);
        if (answer != answers.end()) return answer->second;
        HostResult found;
        found.found = true;
        return found;
    }

    // Every call but analytics, as "method(arg,arg)".
    std::vector<std::string> adCalls() const {
        std::vector<std::string> out;
        for (const RecordedCall& call : calls) {
            if (call.method == "GASendEvent") continue;
            std::string text = call.method + "(";
            for (size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
            out.push_back(text + ")");
        }
        return out;
    }

    std::vector<AnalyticsEvent> events() const {
        std::vector<AnalyticsEvent> out;
        for (const RecordedCall& call : calls) {
            if (call.method == "GASendEvent" && call.args.size() == 3) {
                out.push_back({call.args[0], call.args[1], call.args[2]});
            }
        }
        return out;
    }

    std::vector<RecordedCall> calls;
    std::map<std::string, HostResult> answers;
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSeam::setBackend(&host);
        loom::setLogToStderr(false);
        sink = loom::addLogSink([this](const std::string& line) { lines.push_back(line); });
        GameManager::sharedGameManager()->houseBannerActive = false;
    }

    void TearDown() override {
        loom::removeLogSink(sink);
        loom::setLogToStderr(true);
        HostSeam::setBackend(nullptr);
    }

    // Forget what launch-like set-up recorded, keep the service's state.
    void clearRecords() {
        host.calls.clear();
        lines.clear();
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : lines) {
            if (l == line) return true;
        }
        return false;
    }

    // Position of the first line equal to `line`, -1 if absent.
    int lineIndex(const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) return static_cast<int>(i);
        }
        return -1;
    }

    RecordingHost host;
    std::vector<std::string> lines;
    int sink = 0;
};
