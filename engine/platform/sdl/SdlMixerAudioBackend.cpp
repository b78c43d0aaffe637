#include "engine/platform/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/services/NullAudioBackend.h"

namespace loom {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 128;

int toMixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

constexpr const char* kNoSound = "audio: no sound device could be opened, so the game plays without sound";

// alsa-lib prints its own lines ("ALSA lib confmisc.c:855:(parse_card) cannot
// find card '0'", ...) on standard error while SDL looks for a device; a
// machine without a sound card gets a screenful of them. SDL loads the library
// itself, so its printer is silenced through the same shared object, if any;
// the one line that matters is ours.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaLibraryErrors() {
    using SetHandler = int (*)(decltype(&ignoreAlsaError));
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return true;  // no ALSA: nothing prints
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&ignoreAlsaError);
        return true;  // the library stays loaded for SDL
    }();
    (void)done;
}

// The game's sound files are named as the game asks for them, not by what
// they hold (Sounds/BGM.wav is MP3 data), so the decoder is chosen by the
// file's first bytes: Mix_LoadMUS would go by the extension and fail.
// Mix_LoadWAV_RW sniffs the same way for effects.
Mix_Music* loadMusic(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;  // SDL's error names the file
    return Mix_LoadMUSType_RW(file, MUS_NONE, 1);  // closes the file either way
}

Mix_Chunk* loadEffect(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    return Mix_LoadWAV_RW(file, 1);
}

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::create() {
    if (auto b = open()) return b;
    return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    silenceAlsaLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("%s", kNoSound);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);  // WAV needs no decoder library
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("%s", kNoSound);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
    b->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return b;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& kv : chunks_) Mix_FreeChunk(kv.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (!music_ || path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);
        musicPath_.clear();
        music_ = loadMusic(path);
        if (!music_) {
            log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        musicPath_ = path;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

bool SdlMixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

int SdlMixerAudioBackend::mixerMusicVolume() const { return Mix_VolumeMusic(-1); }

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = loadEffect(path);  // WAV or MP3, whatever the name
    if (!chunk) {
        log("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

// The first channel that plays nothing, opening more rather than drop the
// sound when every one is busy; -1 when none is left.
int SdlMixerAudioBackend::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        const int n = std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(n)), 0);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel >= 0) {
        // Paused effects: the new one starts silent and is paused before it
        // is heard; its volume comes with the resume.
        Mix_Volume(channel, effectsPaused_ ? 0 : effectsVolume_);
        channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        log("audio: no free channel for %s", path.c_str());
        return 0;
    }
    if (effectsPaused_) {
        Mix_Pause(channel);
        Mix_Volume(channel, effectsVolume_);
    }
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (channelOwner_[ch] == id) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    }
    return -1;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = toMixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

// Mix_Resume leaves alone a channel that ended or was halted meanwhile.
void SdlMixerAudioBackend::pauseAllEffects() {
    effectsPaused_ = true;
    Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
    Mix_Resume(-1);
}

bool SdlMixerAudioBackend::mixerEffectPaused(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Paused(ch) != 0;
}

int SdlMixerAudioBackend::mixerEffectVolume(unsigned id) const {
    const int ch = channelOf(id);
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace loom
