#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NullAudioBackend.h"
#include "tests/unit/engine/services/TempDir.h"

namespace {

using loom::AudioCall;
using loom::AudioEngine;

struct AudioFixture : ::testing::Test {
    void SetUp() override {
        std::filesystem::create_directories(dir.file("Images/Sounds/Sfx"));
        loomtest::writeFile(dir.file("Images/Sounds/BGM.wav"), "RIFF");
        loomtest::writeFile(dir.file("Images/Sounds/Sfx/Click.wav"), "RIFF");
        loom::FileUtils::shared().setResourceRoot(dir.path());
        audio().setBackend(std::make_unique<loom::NullAudioBackend>());
        observer = audio().addObserver([this](const AudioCall& c) { calls.push_back(c); });
        logSink = loom::addLogSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        audio().removeObserver(observer);
        loom::removeLogSink(logSink);
        audio().setBackgroundMusicVolume(1);
        audio().setEffectsVolume(1);
        loom::FileUtils::shared().setResourceRoot("");
    }
    static AudioEngine& audio() { return AudioEngine::shared(); }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    loomtest::TempDir dir;
    std::vector<AudioCall> calls;
    std::vector<std::string> log;
    int observer = 0;
    int logSink = 0;
};

TEST_F(AudioFixture, ObserversSeeEveryCallWithTheNameAsGiven) {
    audio().playBackgroundMusic("Sounds/BGM.wav", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    const unsigned id = audio().playEffect("Sounds/Sfx/Click.wav", false);
    const unsigned loopId = audio().playEffect("Sounds/Sfx/Click.wav", true);
    audio().stopEffect(loopId);
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().setBackgroundMusicVolume(0.0f);
    audio().setEffectsVolume(0.5f);
    audio().stopBackgroundMusic();

    struct Expect {
        const char* op;
        const char* file;
        bool loop;
    } expect[] = {
        {"playBackgroundMusic", "Sounds/BGM.wav", true},
        {"pauseBackgroundMusic", "", false},
        {"resumeBackgroundMusic", "", false},
        {"playEffect", "Sounds/Sfx/Click.wav", false},
        {"playEffect", "Sounds/Sfx/Click.wav", true},
        {"stopEffect", "", false},
        {"stopAllEffects", "", false},
        {"pauseAllEffects", "", false},
        {"pauseAllEffects", "", false},  // seen, though it changes nothing
        {"resumeAllEffects", "", false},
        {"setBackgroundMusicVolume", "", false},
        {"setEffectsVolume", "", false},
        {"stopBackgroundMusic", "", false},
    };
    ASSERT_EQ(calls.size(), std::size(expect));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expect[i].op) << i;
        EXPECT_EQ(calls[i].file, expect[i].file) << i;
        EXPECT_EQ(calls[i].loop, expect[i].loop) << i;
    }
    EXPECT_NE(id, 0u);
    EXPECT_NE(loopId, id);
    EXPECT_EQ(calls[4].id, loopId);
    EXPECT_EQ(calls[5].id, loopId);
    EXPECT_EQ(calls[10].volume, 0.0f);
    EXPECT_EQ(calls[11].volume, 0.5f);
}

TEST_F(AudioFixture, MusicStateFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("Sounds/BGM.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume after stop plays nothing";
}

TEST_F(AudioFixture, AMissingFileIsLoggedAndPlaysNothing) {
    audio().playBackgroundMusic("Sounds/Missing.wav", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().playEffect("Sounds/Sfx/Missing.wav", true), 0u);
    EXPECT_TRUE(logged("Sounds/Missing.wav"));
    EXPECT_TRUE(logged("Sounds/Sfx/Missing.wav"));
    ASSERT_EQ(calls.size(), 2u) << "still observed";
    EXPECT_EQ(calls[1].id, 0u);
    audio().stopEffect(0);  // the id of nothing
    EXPECT_FALSE(audio().isEffectPlaying(0));
}

TEST_F(AudioFixture, VolumesAreClampedToTheUnitRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {nan, 0.0f}};
    for (const Case& c : cases) {
        audio().setBackgroundMusicVolume(c.in);
        audio().setEffectsVolume(c.in);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio().getEffectsVolume(), c.out) << c.in;
    }
}

}  // namespace
