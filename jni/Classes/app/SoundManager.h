// SoundManager: every sound of the game, one operation each, and the pause
// menu's sound switch. Muting sets the audio engine's volumes to 0; playback
// goes on, so music comes back as soon as the volumes return to 1.
//
//     SoundManager::sharedSoundManager()->playButtonClick();
#pragma once

#include <vector>

#include "engine/base/Ref.h"

class SoundManager : public loom::Ref {
public:
    static SoundManager* sharedSoundManager();

    virtual bool init();

    // Music (the audio engine's single track).
    void playBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // Effects; each call starts a new instance. A looping effect answers
    // the audio engine's id of the instance (0 when nothing plays), so the
    // scene that started it can stop that loop alone.
    void playButtonClick();
    void playCameraShutterSound();
    void playSparkleSound();
    void playPointerSound();
    void playConfettiSound();
    unsigned playCreamRubSound();          // loops
    unsigned playTowelRubbingSoundLoop();  // loops
    unsigned playTrimmerSound();           // loops
    void playWaxOffSound();
    void playPluckHairSound();             // one of three files, drawn anew each call
    unsigned playShowerSound();            // loops
    unsigned playSoapRubbingSoundLoop();   // loops
    unsigned playCombSound();              // loops
    void playStripPickSound();
    void playShampooPourSound();
    void playPanelCloseSound();
    // Stops every effect, looping ones included; the music keeps playing.
    void stopAllEffects();
    // Stops one effect by its id (0 does nothing).
    void stopEffect(unsigned id);
    // Stops every loop started here and still playing, and nothing else: a
    // success sound that is still sounding plays out.
    void stopLoopingEffects();
    // The app in the background: every effect sounding pauses, loops and
    // one-shots alike, and the resume goes on with those not stopped since.
    void pauseAllEffects();
    void resumeAllEffects();

    // Volumes.
    void soundsOff();
    void soundsOn();

    // The file playPluckHairSound plays for a 32-bit random value.
    static const char* pluckHairFileFor(unsigned int randomValue);

    bool soundOn = true;

protected:
    SoundManager() = default;

private:
    unsigned loop(const char* file);
    std::vector<unsigned> loops_;  // ids of the loops started, until stopped
};
