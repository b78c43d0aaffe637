// The engine's sound: one background music track and any number of effects.
//
//     auto& audio = loom::AudioEngine::shared();
//     audio.playBackgroundMusic("Sounds/BGM.wav", true);
//     unsigned id = audio.playEffect("Sounds/Sfx/Click.wav");   // 0: nothing played
//     audio.stopEffect(id);
//     audio.setEffectsVolume(0.0f);
//
// Names resolve through FileUtils (below the resource directory). A missing
// or unreadable file logs a line and plays nothing; the call still returns.
//
// The output is chosen once at start: the desktop calls
// setBackend(SdlMixerAudioBackend::create()) (engine/platform/sdl), the JNI
// entry JavaAudioBackend (engine/platform/jni), the browser WebAudioBackend;
// until then, and wherever none fits, the null backend keeps the state and
// plays nothing.
//
// Observers see every call, including those that found no file, as an
// AudioCall. `op` is one of:
//     "playBackgroundMusic"  file, loop
//     "pauseBackgroundMusic"
//     "resumeBackgroundMusic"
//     "stopBackgroundMusic"
//     "setBackgroundMusicVolume"  volume
//     "playEffect"           file, loop, id (0 if nothing played)
//     "stopEffect"           id
//     "stopAllEffects"
//     "setEffectsVolume"     volume
//     "pauseAllEffects"
//     "resumeAllEffects"
// `file` is the name as the caller gave it ("Sounds/Sfx/Click.wav").
// Everything here runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

namespace loom {

struct AudioCall {
    std::string op;
    std::string file;
    bool loop = false;
    float volume = 0.0f;
    unsigned id = 0;
};

class AudioEngine {
public:
    using Observer = std::function<void(const AudioCall& call)>;

    static AudioEngine& shared();

    // Replaces the output; whatever the old one played stops. Volumes and
    // the effects' pause carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);  // clamped to [0, 1]
    float getBackgroundMusicVolume() const { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    void setEffectsVolume(float volume);  // clamped to [0, 1]
    float getEffectsVolume() const { return effectsVolume_; }
    // The app going to the background and coming back: every effect that
    // sounds pauses where it is, and resume goes on with those not stopped
    // or ended meanwhile; one started while paused waits for the resume.
    // A second pause, or a resume without a pause, changes nothing.
    void pauseAllEffects();
    void resumeAllEffects();
    bool areEffectsPaused() const { return effectsPaused_; }

    // Returns an id for removeObserver.
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    AudioEngine();
    std::string resolve(const std::string& file);
    void notify(const AudioCall& call);

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool effectsPaused_ = false;
    struct Entry {
        int id;
        Observer fn;
    };
    std::vector<Entry> observers_;
    int nextObserverId_ = 1;
};

}  // namespace loom
