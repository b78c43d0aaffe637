// RecordingHost: an in-process host backend for tests. It records every call
// and answers the methods it was told about; any other triple is missing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/HostSeam.h"

struct RecordedCall {
    std::string classPath, method, signature;
    HostArgs args;
};

class RecordingHost : public HostBackend {
public:
    RecordingHost() { HostSeam::setBackend(this); }
    ~RecordingHost() override { HostSeam::setBackend(nullptr); }

    // Every method answers "found" unless restricted with only().
    void only(const std::string& method, const std::string& signature, HostResult answer) {
        restricted_ = true;
        answers_[{method, signature}] = answer;
    }

    HostResult callStatic(const char* classPath, const char* method, const char* signature,
                          const HostArgs& args) override {
        calls.push_back({classPath, method, signature, args});
        auto it = answers_.find({method, signature});
        if (it != answers_.end()) return it->second;
        if (restricted_) return HostResult::missing();
        HostResult found;
        found.found = true;
        return found;
    }

    std::vector<RecordedCall> calls;

private:
    bool restricted_ = false;
    std::map<std::pair<std::string, std::string>, HostResult> answers_;
};
