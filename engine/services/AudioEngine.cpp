#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NullAudioBackend.h"

namespace loom {

namespace {

float clampVolume(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // NaN too
    return std::min(v, 1.0f);
}

}  // namespace

AudioEngine& AudioEngine::shared() {
    static AudioEngine* instance = new AudioEngine();  // lives for the whole process
    return *instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    backend_->stopAllEffects();
    backend_->stopMusic();
    backend_ = std::move(backend);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    if (effectsPaused_) backend_->pauseAllEffects();
    // A backend that failed to open has said so in words; "null" adds nothing.
    if (std::string_view(backend_->name()) != "null") log("audio output: %s", backend_->name());
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) log("sound file %s not found; nothing played", file.c_str());
    return path;
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    notify({"playBackgroundMusic", file, loop, 0.0f, 0});
    const std::string path = resolve(file);
    if (path.empty()) return;
    if (!backend_->playMusic(path, loop)) log("could not play music %s", file.c_str());
}

void AudioEngine::pauseBackgroundMusic() {
    notify({"pauseBackgroundMusic", "", false, 0.0f, 0});
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    notify({"resumeBackgroundMusic", "", false, 0.0f, 0});
    backend_->resumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    notify({"stopBackgroundMusic", "", false, 0.0f, 0});
    backend_->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    notify({"setBackgroundMusicVolume", "", false, musicVolume_, 0});
    backend_->setMusicVolume(musicVolume_);
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    unsigned id = 0;
    if (!path.empty()) {
        id = backend_->playEffect(path, loop);
        if (id == 0) log("could not play effect %s", file.c_str());
    }
    notify({"playEffect", file, loop, 0.0f, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    notify({"stopEffect", "", false, 0.0f, id});
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    notify({"stopAllEffects", "", false, 0.0f, 0});
    backend_->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned id) const { return id != 0 && backend_->isEffectPlaying(id); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    notify({"setEffectsVolume", "", false, effectsVolume_, 0});
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseAllEffects() {
    notify({"pauseAllEffects", "", false, 0.0f, 0});
    if (effectsPaused_) return;
    effectsPaused_ = true;
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    notify({"resumeAllEffects", "", false, 0.0f, 0});
    if (!effectsPaused_) return;
    effectsPaused_ = false;
    backend_->resumeAllEffects();
}

// ---------------------------------------------------------------------------
// Observers
// ---------------------------------------------------------------------------

int AudioEngine::addObserver(Observer observer) {
    const int id = nextObserverId_++;
    observers_.push_back({id, std::move(observer)});
    return id;
}

void AudioEngine::removeObserver(int id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     observers_.end());
}

void AudioEngine::notify(const AudioCall& call) {
    // A copy: an observer may remove itself.
    const std::vector<Entry> current = observers_;
    for (const Entry& e : current) {
        if (e.fn) e.fn(call);
    }
}

}  // namespace loom
