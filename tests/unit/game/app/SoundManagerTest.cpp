// Every sound operation reaches the audio engine with its file and loop flag;
// muting goes through the two volumes only.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../support/AudioLog.h"
#include "app/SoundManager.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"

namespace {

using game_test::AudioLog;

// One call and what the engine must receive from it. The std::function discards any return value,
// so the sounds that return an effect id fit the same table as the others.
struct SoundCase {
    const char* name;
    std::function<void(SoundManager*)> play;
    const char* op;
    const char* file;
    bool loop;
};

// The plucking sound has no row because its file changes from draw to draw;
// PluckFileIsTheRandomValueModuloThree covers it. The loop column matters beyond playback:
// stopLoopingEffects() is expected to end effects started with true and leave the others alone.
const SoundCase kSounds[] = {
    {"music", &SoundManager::playBackgroundMusic, "playBackgroundMusic", "Sounds/BGM.wav", true},
    {"click", &SoundManager::playButtonClick, "playEffect", "Sounds/Sfx/Click.wav", false},
    {"shutter", &SoundManager::playCameraShutterSound, "playEffect", "Sounds/camera_shutter.wav", false},
    {"sparkle", &SoundManager::playSparkleSound, "playEffect", "Sounds/Sfx/Shimmer.mp3", false},
    {"pointer", &SoundManager::playPointerSound, "playEffect", "Sounds/Pointer.wav", false},
    {"confetti", &SoundManager::playConfettiSound, "playEffect", "Sounds/Sfx/Applause_Audiance.wav", false},
    {"cream", &SoundManager::playCreamRubSound, "playEffect", "Sounds/Sfx/Mask_Rub.wav", true},
    {"towel", &SoundManager::playTowelRubbingSoundLoop, "playEffect", "Sounds/Sfx/Towel_Rub.wav", true},
    {"trimmer", &SoundManager::playTrimmerSound, "playEffect", "Sounds/Sfx/trimmer_cutting.wav", true},
    {"wax off", &SoundManager::playWaxOffSound, "playEffect", "Sounds/Sfx/wax_removing.wav", false},
    {"shower", &SoundManager::playShowerSound, "playEffect", "Sounds/Sfx/Shower.wav", true},
    {"soap", &SoundManager::playSoapRubbingSoundLoop, "playEffect", "Sounds/Sfx/Soap_Rubbing.wav", true},
    {"comb", &SoundManager::playCombSound, "playEffect", "Sounds/Sfx/Comb.wav", true},
    {"strip pick", &SoundManager::playStripPickSound, "playEffect", "Sounds/Sfx/Strip_Pick.wav", false},
    {"shampoo pour", &SoundManager::playShampooPourSound, "playEffect", "Sounds/Sfx/Shampoo_Pour.wav", false},
    {"panel close", &SoundManager::playPanelCloseSound, "playEffect", "Sounds/Sfx/Panel_Close.wav", false},
};

TEST(SoundManager, EachSoundHasItsFileAndLoopFlag) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        // A new log for each row keeps the count at one; a log shared by the loop would still hold
        // the calls of earlier rows.
        AudioLog log;
        c.play(sm);
        // Fatal on purpose, since calls[0] is read next and an empty log has no such element.
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].op, c.op);
        EXPECT_EQ(log.calls[0].file, c.file);
        EXPECT_EQ(log.calls[0].loop, c.loop);
    }
}

// A scene stops its own loop by id, and a scene change stops the loops
// only: a success sound started in between plays out.
TEST(SoundManager, StoppingLoopsLeavesOtherEffectsPlaying) {
    // The sound paths are relative, so the resource root and directory are set before anything is
    // played; the loops started below must return real, nonzero ids.
    loom::FileUtils& files = loom::FileUtils::shared();
    files.setResourceRoot(SILKORA_SOURCE_DIR);
    files.setResourceDirectory("Images");
    SoundManager* sm = SoundManager::sharedSoundManager();
    loom::AudioEngine& audio = loom::AudioEngine::shared();
    sm->stopLoopingEffects();  // loops other tests of this process left running
    const unsigned trimmer = sm->playTrimmerSound();
    const unsigned shower = sm->playShowerSound();
    ASSERT_NE(trimmer, 0u);
    ASSERT_NE(shower, trimmer);

    // Created after both loops have started, so it holds only the sparkle and the stops that
    // follow.
    AudioLog log;
    sm->playSparkleSound();
    sm->stopEffect(trimmer);
    // The trimmer was already stopped by its id, so this call may send a stop for the shower only.
    // If the manager still remembered the trimmer, a second stop for it would show up in the log.
    sm->stopLoopingEffects();
    sm->stopLoopingEffects();  // nothing left to stop
    sm->stopEffect(0);         // no loop: nothing reaches the engine
    std::vector<std::string> ops;
    for (const auto& call : log.calls) ops.push_back(call.op + " " + std::to_string(call.id));
    // The sparkle's id is taken from the log, as the call above drops its result. at() throws on
    // an empty log, which fails the test instead of reading past the end.
    const unsigned sparkle = log.calls.at(0).id;
    // Comparing the whole list fixes both order and number: one play, the trimmer's stop, the
    // shower's stop. A stop sent for the sparkle, for id 0 or by the repeated call would make it
    // longer.
    EXPECT_EQ(ops, (std::vector<std::string>{"playEffect " + std::to_string(sparkle), "stopEffect " + std::to_string(trimmer),
                                             "stopEffect " + std::to_string(shower)}));
    EXPECT_FALSE(audio.isEffectPlaying(trimmer));
    EXPECT_FALSE(audio.isEffectPlaying(shower));
}

TEST(SoundManager, PluckFileIsTheRandomValueModuloThree) {
    struct Case {
        unsigned int value;
        const char* file;
    };
    // The large values guard against a signed remainder: 0x80000000 as a 32-bit int is
    // -2147483648, whose remainder by 3 is -2 and matches no file. UINT_MAX is 4294967295, a
    // multiple of 3, so it gives file 0, and one less gives file 2.
    const Case cases[] = {
        {0u, "Sounds/Sfx/tweezer_hair_0.wav"},
        {1u, "Sounds/Sfx/tweezer_hair_1.wav"},
        {2u, "Sounds/Sfx/tweezer_hair_2.wav"},
        {3u, "Sounds/Sfx/tweezer_hair_0.wav"},
        {0x80000000u, "Sounds/Sfx/tweezer_hair_2.wav"},  // unsigned: 2147483648 % 3 == 2
        {UINT_MAX, "Sounds/Sfx/tweezer_hair_0.wav"},
        {UINT_MAX - 1, "Sounds/Sfx/tweezer_hair_2.wav"},
    };
    for (const Case& c : cases) EXPECT_STREQ(SoundManager::pluckHairFileFor(c.value), c.file) << c.value;

    AudioLog log;
    for (int i = 0; i < 60; ++i) SoundManager::sharedSoundManager()->playPluckHairSound();
    std::vector<std::string> seen;
    for (const auto& call : log.calls) {
        EXPECT_EQ(call.op, "playEffect");
        EXPECT_FALSE(call.loop);
        // rfind with position 0 can match only at the start of the text, so this is a prefix test.
        EXPECT_EQ(call.file.rfind("Sounds/Sfx/tweezer_hair_", 0), 0u) << call.file;
        // Keeps each file name once, so the final size is the number of different files drawn.
        if (std::find(seen.begin(), seen.end(), call.file) == seen.end()) seen.push_back(call.file);
    }
    EXPECT_EQ(seen.size(), 3u);  // 60 draws miss a file with odds of about 3 * (2/3)^60
}

TEST(SoundManager, MutingSetsBothVolumesAndPlaybackGoesOn) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    loom::AudioEngine& audio = loom::AudioEngine::shared();
    sm->soundsOff();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    {
        AudioLog log;
        sm->playButtonClick();  // still played, at volume 0
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].op, "playEffect");
    }
    // The manager and the engine are shared by the tests of this process, so the volumes must go
    // back to 1 here or later tests would start muted.
    sm->soundsOn();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST(SoundManager, StopAllEffectsLeavesTheMusic) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    // The music starts before the log exists, so the single entry expected below is the stop
    // itself. Stopping the music as well would add a second entry.
    sm->playBackgroundMusic();
    AudioLog log;
    sm->stopAllEffects();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].op, "stopAllEffects");
}

}  // namespace
