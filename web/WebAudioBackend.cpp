#include "web/WebAudioBackend.h"

#include <emscripten.h>

namespace silkora::web {

namespace {

EM_JS(int, audioAvailable, (), { return Module["silkoraAudio"].available() ? 1 : 0; });
EM_JS(int, audioPlayMusic, (const char* path, int loop), {
    return Module["silkoraAudio"].playMusic(UTF8ToString(path), !!loop) ? 1 : 0;
});
EM_JS(void, audioPauseMusic, (), { Module["silkoraAudio"].pauseMusic(); });
EM_JS(void, audioResumeMusic, (), { Module["silkoraAudio"].resumeMusic(); });
EM_JS(void, audioStopMusic, (), { Module["silkoraAudio"].stopMusic(); });
EM_JS(int, audioIsMusicPlaying, (), { return Module["silkoraAudio"].isMusicPlaying() ? 1 : 0; });
EM_JS(void, audioSetMusicVolume, (float v), { Module["silkoraAudio"].setMusicVolume(v); });
EM_JS(unsigned, audioPlayEffect, (const char* path, int loop), {
    return Module["silkoraAudio"].playEffect(UTF8ToString(path), !!loop) >>> 0;
});
EM_JS(void, audioStopEffect, (unsigned id), { Module["silkoraAudio"].stopEffect(id); });
EM_JS(void, audioStopAllEffects, (), { Module["silkoraAudio"].stopAllEffects(); });
EM_JS(int, audioIsEffectPlaying, (unsigned id), { return Module["silkoraAudio"].isEffectPlaying(id) ? 1 : 0; });
EM_JS(void, audioSetEffectsVolume, (float v), { Module["silkoraAudio"].setEffectsVolume(v); });
EM_JS(void, audioPauseAllEffects, (), { Module["silkoraAudio"].pauseAllEffects(); });
EM_JS(void, audioResumeAllEffects, (), { Module["silkoraAudio"].resumeAllEffects(); });

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::create() {
    if (!audioAvailable()) return nullptr;
    return std::make_unique<WebAudioBackend>();
}

bool WebAudioBackend::playMusic(const std::string& path, bool loop) { return audioPlayMusic(path.c_str(), loop); }
void WebAudioBackend::pauseMusic() { audioPauseMusic(); }
void WebAudioBackend::resumeMusic() { audioResumeMusic(); }
void WebAudioBackend::stopMusic() { audioStopMusic(); }
bool WebAudioBackend::isMusicPlaying() const { return audioIsMusicPlaying(); }
void WebAudioBackend::setMusicVolume(float volume) { audioSetMusicVolume(volume); }
unsigned WebAudioBackend::playEffect(const std::string& path, bool loop) { return audioPlayEffect(path.c_str(), loop); }
void WebAudioBackend::stopEffect(unsigned id) { audioStopEffect(id); }
void WebAudioBackend::stopAllEffects() { audioStopAllEffects(); }
bool WebAudioBackend::isEffectPlaying(unsigned id) const { return audioIsEffectPlaying(id); }
void WebAudioBackend::setEffectsVolume(float volume) { audioSetEffectsVolume(volume); }
void WebAudioBackend::pauseAllEffects() { audioPauseAllEffects(); }
void WebAudioBackend::resumeAllEffects() { audioResumeAllEffects(); }

}  // namespace silkora::web
