// Sound output through SDL2_mixer (WAV and MP3). Works with SDL's dummy
// audio driver on machines without sound hardware (SDL_AUDIODRIVER=dummy).
//
//     loom::AudioEngine::shared().setBackend(loom::SdlMixerAudioBackend::create());
//
// create() falls back to the null backend if no device opens, and says so in
// one plain line (alsa-lib's own error lines are kept off standard error).
// Effects load once per file and stay cached. Pausing the effects pauses
// their channels (Mix_Pause), so each goes on where it was.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace loom {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // The mixer backend if the audio device opens, else a null backend.
    static std::unique_ptr<AudioBackend> create();
    // Null if the device cannot be opened.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    const char* name() const override { return "SDL_mixer"; }

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // The mixer's own volume settings (0..128), as it applies them.
    int mixerMusicVolume() const;
    // -1 if the effect is not playing.
    int mixerEffectVolume(unsigned id) const;
    // Whether the mixer holds the effect's channel paused (false if it is not playing).
    bool mixerEffectPaused(unsigned id) const;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(unsigned id) const;
    int freeChannel();

    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::vector<unsigned> channelOwner_;  // effect id playing on each channel
    unsigned nextId_ = 1;
    int effectsVolume_ = 128;
    bool effectsPaused_ = false;
};

}  // namespace loom
