// WebAudioBackend: music and effects through the browser's Web Audio (the
// page-side half is web/js/audio.js). Decoding is the browser's, so the
// WAV and MP3 files play as they are; sound starts with the first touch.
#pragma once

#include <memory>

#include "engine/services/AudioBackend.h"

namespace silkora::web {

class WebAudioBackend : public loom::AudioBackend {
public:
    // nullptr when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> create();

    const char* name() const override { return "webaudio"; }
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
};

}  // namespace silkora::web
