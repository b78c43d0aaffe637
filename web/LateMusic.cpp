#include "web/LateMusic.h"

#include "engine/services/AssetPacks.h"
#include "engine/services/AudioEngine.h"

namespace silkora::web {

LateMusic::LateMusic() {
    observer_ = loom::AudioEngine::shared().addObserver([this](const loom::AudioCall& call) {
        if (replaying_) return;
        if (call.op == "playBackgroundMusic") {
            file_.clear();
            if (!loom::AssetPacks::shared().arrived(call.file)) {
                file_ = call.file;
                loop_ = call.loop;
                paused_ = false;
            }
        } else if (call.op == "stopBackgroundMusic") {
            file_.clear();
        } else if (call.op == "pauseBackgroundMusic") {
            paused_ = true;
        } else if (call.op == "resumeBackgroundMusic") {
            paused_ = false;
        }
    });
}

LateMusic::~LateMusic() { loom::AudioEngine::shared().removeObserver(observer_); }

void LateMusic::update() {
    if (file_.empty() || !loom::AssetPacks::shared().arrived(file_)) return;
    const std::string file = std::move(file_);
    file_.clear();
    replaying_ = true;
    loom::AudioEngine& audio = loom::AudioEngine::shared();
    audio.playBackgroundMusic(file, loop_);
    if (paused_) audio.pauseBackgroundMusic();
    replaying_ = false;
}

}  // namespace silkora::web
