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

void SoundManager::playBackgroundMusic() { audio().playBackgroundMusic("Sounds/BGM.wav", true); }

void SoundManager::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

// ---------------------------------------------------------------- effects

void SoundManager::playButtonClick() { effect("Sounds/Sfx/Click.wav"); }

void SoundManager::playCameraShutterSound() { effect("Sounds/camera_shutter.wav"); }

void SoundManager::playSparkleSound() { effect("Sounds/Sfx/Shimmer.mp3"); }

void SoundManager::playPointerSound() { effect("Sounds/Pointer.wav"); }

void SoundManager::playConfettiSound() { effect("Sounds/Sfx/Applause_Audiance.wav"); }

void SoundManager::playCreamRubSound() { effect("Sounds/Sfx/Mask_Rub.wav", true); }

void SoundManager::playTowelRubbingSoundLoop() { effect("Sounds/Sfx/Towel_Rub.wav", true); }

void SoundManager::playTrimmerSound() { effect("Sounds/Sfx/trimmer_cutting.wav", true); }

void SoundManager::playWaxOffSound() { effect("Sounds/Sfx/wax_removing.wav"); }

const char* SoundManager::pluckHairFileFor(unsigned int randomValue) { return kPluckFiles[randomValue % 3u]; }

void SoundManager::playPluckHairSound() { effect(pluckHairFileFor(arc4random())); }

void SoundManager::playShowerSound() { effect("Sounds/Sfx/Shower.wav", true); }

void SoundManager::playSoapRubbingSoundLoop() { effect("Sounds/Sfx/Soap_Rubbing.wav", true); }

void SoundManager::stopAllEffects() { audio().stopAllEffects(); }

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
