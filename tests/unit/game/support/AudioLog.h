// AudioLog: every call the audio engine receives while the log is alive,
// for tests that check what the game plays.
#pragma once

#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

namespace game_test {

class AudioLog {
public:
    AudioLog() {
        id_ = loom::AudioEngine::shared().addObserver([this](const loom::AudioCall& c) { calls.push_back(c); });
    }
    ~AudioLog() { loom::AudioEngine::shared().removeObserver(id_); }
    AudioLog(const AudioLog&) = delete;
    AudioLog& operator=(const AudioLog&) = delete;

    // Whether an effect of that file was started with that loop flag.
    bool played(const std::string& file, bool loop) const {
        for (const auto& c : calls) {
            if (c.op == "playEffect" && c.file == file && c.loop == loop) return true;
        }
        return false;
    }
    bool stoppedAll() const {
        for (const auto& c : calls) {
            if (c.op == "stopAllEffects") return true;
        }
        return false;
    }
    // Whether the last effect of that file that was started was stopped by
    // its own id (its loop alone, not every effect).
    bool stoppedOwnLoop(const std::string& file) const {
        unsigned id = 0;
        for (const auto& c : calls) {
            if (c.op == "playEffect" && c.file == file) id = c.id;
        }
        if (!id) return false;
        for (const auto& c : calls) {
            if (c.op == "stopEffect" && c.id == id) return true;
        }
        return false;
    }
    // The files of the effects started, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const loom::AudioCall& c : calls) {
            if (c.op == "playEffect") files.push_back(c.file);
        }
        return files;
    }

    std::vector<loom::AudioCall> calls;

private:
    int id_;
};

}  // namespace game_test
