#include "app/SoundManager.h"

#include <cstdlib>

#include "engine/services/AudioEngine.h"

namespace {

loom::AudioEngine& audio() { return loom::AudioEngine::shared(); }

void effect(const char* file, bool loop = false) { audio().playEffect(file, loop); }

const char* const kPluckFiles[] = {
    "Sounds/Sfx/tweezer_hair_0.wav",
    "Sounds/Sfx/tweezer_hair_1.wav",
    "Sounds/Sfx/tweezer_hair_2.wav",
};

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    static SoundManager* instance = nullptr;  // never released
    if (!instance) {
        instance = new SoundManager();
        instance->init();
    }
    return instance;
}

bool SoundManager::init() {
    soundOn = true;
    return true;
}

// ---------------------------------------------------------------- music

// The music, the loops and the long effects hold MP3 data (art/sounds.py),
// the short effects WAV; the names stay as the game has always called them
// (most end in .wav), since every audio backend opens a sound by its content.
void SoundManager::playBackgroundMusic() { audio().playBackgroundMusic("Sounds/BGM.wav", true); }

void SoundManager::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

// ---------------------------------------------------------------- effects

void SoundManager::playButtonClick() { effect("Sounds/Sfx/Click.wav"); }

void SoundManager::playCameraShutterSound() { effect("Sounds/camera_shutter.wav"); }

void SoundManager::playSparkleSound() { effect("Sounds/Sfx/Shimmer.mp3"); }

void SoundManager::playPointerSound() { effect("Sounds/Pointer.wav"); }

void SoundManager::playConfettiSound() { effect("Sounds/Sfx/Applause_Audiance.wav"); }

unsigned SoundManager::playCreamRubSound() { return loop("Sounds/Sfx/Mask_Rub.wav"); }

unsigned SoundManager::playTowelRubbingSoundLoop() { return loop("Sounds/Sfx/Towel_Rub.wav"); }

unsigned SoundManager::playTrimmerSound() { return loop("Sounds/Sfx/trimmer_cutting.wav"); }

void SoundManager::playWaxOffSound() { effect("Sounds/Sfx/wax_removing.wav"); }

const char* SoundManager::pluckHairFileFor(unsigned int randomValue) { return kPluckFiles[randomValue % 3u]; }

void SoundManager::playPluckHairSound() { effect(pluckHairFileFor(arc4random())); }

unsigned SoundManager::playShowerSound() { return loop("Sounds/Sfx/Shower.wav"); }

unsigned SoundManager::playSoapRubbingSoundLoop() { return loop("Sounds/Sfx/Soap_Rubbing.wav"); }

unsigned SoundManager::playCombSound() { return loop("Sounds/Sfx/Comb.wav"); }

void SoundManager::playStripPickSound() { effect("Sounds/Sfx/Strip_Pick.wav"); }

void SoundManager::playShampooPourSound() { effect("Sounds/Sfx/Shampoo_Pour.wav"); }

void SoundManager::playPanelCloseSound() { effect("Sounds/Sfx/Panel_Close.wav"); }

unsigned SoundManager::loop(const char* file) {
    const unsigned id = audio().playEffect(file, true);
    if (id) loops_.push_back(id);
    return id;
}

void SoundManager::stopAllEffects() {
    loops_.clear();
    audio().stopAllEffects();
}

void SoundManager::stopEffect(unsigned id) {
    if (!id) return;
    for (auto it = loops_.begin(); it != loops_.end(); ++it) {
        if (*it == id) {
            loops_.erase(it);
            break;
        }
    }
    audio().stopEffect(id);
}

void SoundManager::stopLoopingEffects() {
    std::vector<unsigned> loops;
    loops.swap(loops_);
    for (unsigned id : loops) audio().stopEffect(id);
}

void SoundManager::pauseAllEffects() { audio().pauseAllEffects(); }

void SoundManager::resumeAllEffects() { audio().resumeAllEffects(); }

// ---------------------------------------------------------------- volume

// Muting only turns the volumes down: whatever plays goes on playing.
void SoundManager::soundsOff() {
    audio().setBackgroundMusicVolume(0.0f);
    audio().setEffectsVolume(0.0f);
}

void SoundManager::soundsOn() {
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
}
