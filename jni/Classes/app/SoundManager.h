// SoundManager: every sound of the game, one operation each, and the pause
// menu's sound switch. Muting sets the audio engine's volumes to 0; playback
// goes on, so music comes back as soon as the volumes return to 1.
//
//     SoundManager::sharedSoundManager()->playButtonClick();
#pragma once

#include "engine/base/Ref.h"

class SoundManager : public loom::Ref {
public:
    static SoundManager* sharedSoundManager();

    virtual bool init();

    // Music (the audio engine's single track).
    void playBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // Effects; each call starts a new instance.
    void playButtonClick();
    void playCameraShutterSound();
    void playSparkleSound();
    void playPointerSound();
    void playConfettiSound();
    void playCreamRubSound();          // loops
    void playTowelRubbingSoundLoop();  // loops
    void playTrimmerSound();           // loops
    void playWaxOffSound();
    void playPluckHairSound();         // one of three files, drawn anew each call
    void playShowerSound();            // loops
    void playSoapRubbingSoundLoop();   // loops
    // Stops every effect, looping ones included; the music keeps playing.
    void stopAllEffects();

    // Volumes.
    void soundsOff();
    void soundsOn();

    // The file playPluckHairSound plays for a 32-bit random value.
    static const char* pluckHairFileFor(unsigned int randomValue);

    bool soundOn = true;

protected:
    SoundManager() = default;
};
