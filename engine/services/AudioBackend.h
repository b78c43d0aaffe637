// What a platform's sound output must do for the AudioEngine. Paths handed
// in are full paths of files that exist. Ids are the backend's own; 0 means
// nothing was started.
#pragma once

#include <string>

namespace loom {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Sounding now: started, not paused, not finished.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Started and not ended or stopped; a paused effect still counts.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Silences every effect that sounds, loops and one-shots, where it is;
    // an effect started while paused starts silent. Resume goes on with
    // every one of them not stopped or ended meanwhile. Each is called only
    // to change the state: pause when not paused, resume when paused.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}  // namespace loom
