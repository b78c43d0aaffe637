// SDL_mixer output with SDL's dummy driver (no sound hardware needed), and
// with the disk driver, whose mixed output file shows what was heard.
#include "engine/platform/sdl/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NullAudioBackend.h"
#include "tests/unit/engine/services/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using loom::AudioEngine;
using loom::SdlMixerAudioBackend;
using loomtest::TempDir;

void put16(std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); }
void put32(std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); }

// A mono 16-bit 44.1 kHz sine of the given length.
void writeSineWav(const std::string& path, double seconds, double amplitude = 0.8) {
    const uint32_t rate = 44100;
    const uint32_t n = static_cast<uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    put32(f, 36 + n * 2);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, n * 2);
    for (uint32_t i = 0; i < n; ++i) {
        const double s = amplitude * std::sin(2 * M_PI * 440.0 * i / rate);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
    }
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Until a sound that is playing has ended: the driver's thread plays in real
// time when it gets the processor, which a busy machine may give it late.
template <typename F>
bool eventually(F done) {
    return test_support::waitUntil(done, [] {}, std::chrono::milliseconds(10));
}

// short.wav is for loops, which go on however long the test sleeps;
// once.wav is long enough to be still playing when the next line asks,
// even on a busy machine, and short enough to wait for its end.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeSineWav(dir.file("short.wav"), 0.15);
        writeSineWav(dir.file("once.wav"), 1.0);
        writeSineWav(dir.file("long.wav"), 3.0);
        backend = SdlMixerAudioBackend::open();
        ASSERT_NE(backend, nullptr) << "the dummy driver must open";
    }
    TempDir dir;
    std::unique_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerTest, LoopingMusicKeepsPlayingAndOneShotMusicEnds) {
    ASSERT_TRUE(backend->playMusic(dir.file("short.wav"), true));
    sleepMs(600);  // four times its length
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());

    ASSERT_TRUE(backend->playMusic(dir.file("once.wav"), false));
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !backend->isMusicPlaying(); })) << "a one-shot track ends";
    ASSERT_TRUE(backend->playMusic(dir.file("long.wav"), false));
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerTest, EffectsPlayLoopAndStopOneOrAll) {
    const unsigned shot = backend->playEffect(dir.file("once.wav"), false);
    const unsigned loopA = backend->playEffect(dir.file("short.wav"), true);
    const unsigned loopB = backend->playEffect(dir.file("long.wav"), true);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loopA, 0u);
    EXPECT_NE(shot, loopA);
    EXPECT_TRUE(backend->isEffectPlaying(shot));
    EXPECT_TRUE(eventually([&] { return !backend->isEffectPlaying(shot); })) << "a one-shot effect ends";
    sleepMs(300);
    EXPECT_TRUE(backend->isEffectPlaying(loopA)) << "a looping effect goes on";
    backend->stopEffect(loopA);
    EXPECT_FALSE(backend->isEffectPlaying(loopA));
    EXPECT_TRUE(backend->isEffectPlaying(loopB));
    backend->stopEffect(shot);  // long finished: nothing to stop, nothing else stops
    EXPECT_TRUE(backend->isEffectPlaying(loopB));
    backend->stopAllEffects();
    EXPECT_FALSE(backend->isEffectPlaying(loopB));
}

TEST_F(SdlMixerTest, MoreEffectsThanChannelsStillPlay) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(backend->playEffect(dir.file("long.wav"), true));
    for (unsigned id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(backend->isEffectPlaying(id));
    }
    backend->stopAllEffects();
}

TEST_F(SdlMixerTest, VolumesReachTheMixerAndApplyToNewEffects) {
    backend->setMusicVolume(0.25f);
    EXPECT_EQ(backend->mixerMusicVolume(), 32);
    backend->setMusicVolume(0.0f);
    EXPECT_EQ(backend->mixerMusicVolume(), 0);
    const unsigned before = backend->playEffect(dir.file("long.wav"), true);
    backend->setEffectsVolume(0.5f);
    const unsigned after = backend->playEffect(dir.file("long.wav"), true);
    EXPECT_EQ(backend->mixerEffectVolume(before), 64);
    EXPECT_EQ(backend->mixerEffectVolume(after), 64);
    backend->setEffectsVolume(1.0f);
    EXPECT_EQ(backend->mixerEffectVolume(before), 128);
    backend->stopAllEffects();
}

TEST_F(SdlMixerTest, UnreadableFilesPlayNothingAndSaySo) {
    loomtest::writeFile(dir.file("garbage.wav"), "RIFF but not really");
    loomtest::writeFile(dir.file("noise.mp3"), std::string(4000, '\x5a'));
    const char* const cases[] = {"garbage.wav", "noise.mp3", "absent.wav"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        std::vector<std::string> log;
        const int sink = loom::addLogSink([&](const std::string& l) { log.push_back(l); });
        EXPECT_FALSE(backend->playMusic(dir.file(name), true));
        EXPECT_FALSE(backend->isMusicPlaying());
        EXPECT_EQ(backend->playEffect(dir.file(name), false), 0u);
        loom::removeLogSink(sink);
        ASSERT_GE(log.size(), 2u);
        EXPECT_NE(log[0].find(name), std::string::npos);
        EXPECT_NE(log[1].find(name), std::string::npos);
    }
}

TEST_F(SdlMixerTest, ThroughTheEngineAMissingFileLogsAndTheRestPlays) {
    std::filesystem::create_directories(dir.file("Images/Sounds/Sfx"));
    writeSineWav(dir.file("Images/Sounds/BGM.wav"), 0.2);
    writeSineWav(dir.file("Images/Sounds/Sfx/Click.wav"), 0.2);
    loom::FileUtils::shared().setResourceRoot(dir.path());
    AudioEngine& audio = AudioEngine::shared();
    audio.setBackend(std::move(backend));
    std::vector<std::string> log;
    const int sink = loom::addLogSink([&](const std::string& l) { log.push_back(l); });

    audio.playBackgroundMusic("Sounds/BGM.wav", true);
    const unsigned missing = audio.playEffect("Sounds/Sfx/Gone.wav", true);
    const unsigned click = audio.playEffect("Sounds/Sfx/Click.wav", true);
    loom::removeLogSink(sink);
    EXPECT_EQ(missing, 0u);
    EXPECT_NE(click, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(click));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    bool named = false;
    for (const auto& l : log) named = named || l.find("Sounds/Sfx/Gone.wav") != std::string::npos;
    EXPECT_TRUE(named);

    audio.setBackend(std::make_unique<loom::NullAudioBackend>());  // closes the device
    loom::FileUtils::shared().setResourceRoot("");
}

// The app in the background and back, through the engine: a loop and a long
// one-shot are sounding when each row's steps run; "late" is a loop that a
// row may start on the way.
TEST_F(SdlMixerTest, EffectsPauseInTheBackgroundAndComeBackUnlessStopped) {
    std::filesystem::create_directories(dir.file("Images"));
    writeSineWav(dir.file("Images/loop.wav"), 0.15);
    writeSineWav(dir.file("Images/shot.wav"), 20.0, 0.1);  // outlasts any row
    loom::FileUtils::shared().setResourceRoot(dir.path());
    AudioEngine& audio = AudioEngine::shared();
    SdlMixerAudioBackend* sdl = backend.get();
    audio.setBackend(std::move(backend));

    enum Step { Background, Foreground, StopLoop, StopShot, Late, Reopen };
    enum State { Gone, Paused, Sounding };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        State loop, shot, late;
    };
    const Case cases[] = {
        {"the background pauses the loop and the one-shot", {Background}, Paused, Paused, Gone},
        {"the foreground resumes both", {Background, Foreground}, Sounding, Sounding, Gone},
        {"a loop stopped meanwhile stays stopped", {Background, StopLoop, Foreground}, Gone, Sounding, Gone},
        {"a one-shot stopped meanwhile stays stopped", {Background, StopShot, Foreground}, Sounding, Gone, Gone},
        {"the background twice, the foreground once", {Background, Background, Foreground}, Sounding, Sounding, Gone},
        {"the foreground without a background", {Foreground}, Sounding, Sounding, Gone},
        {"the foreground twice", {Background, Foreground, Foreground}, Sounding, Sounding, Gone},
        {"an effect started in the background waits for the foreground", {Background, Late}, Paused, Paused, Paused},
        {"and comes back with the others", {Background, Late, Foreground}, Sounding, Sounding, Sounding},
        {"a new output keeps the pause", {Background, Reopen, Late}, Gone, Gone, Paused},
        {"and its foreground resumes", {Background, Reopen, Late, Foreground}, Gone, Gone, Sounding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned loop = audio.playEffect("loop.wav", true);
        const unsigned shot = audio.playEffect("shot.wav", false);
        unsigned late = 0;
        ASSERT_NE(loop, 0u);
        ASSERT_NE(shot, 0u);
        for (Step step : c.steps) {
            switch (step) {
                case Background: audio.pauseAllEffects(); break;
                case Foreground: audio.resumeAllEffects(); break;
                case StopLoop: audio.stopEffect(loop); break;
                case StopShot: audio.stopEffect(shot); break;
                case Late: late = audio.playEffect("loop.wav", true); break;
                case Reopen: {
                    audio.setBackend(std::make_unique<loom::NullAudioBackend>());  // closes the device
                    auto reopened = SdlMixerAudioBackend::open();
                    ASSERT_NE(reopened, nullptr);
                    sdl = reopened.get();
                    audio.setBackend(std::move(reopened));
                    break;
                }
            }
        }
        const auto state = [&](unsigned id) {
            if (!audio.isEffectPlaying(id)) return Gone;  // a paused effect still plays
            return sdl->mixerEffectPaused(id) ? Paused : Sounding;
        };
        EXPECT_EQ(state(loop), c.loop) << "the loop";
        EXPECT_EQ(state(shot), c.shot) << "the one-shot";
        EXPECT_EQ(state(late), c.late) << "the late loop";
        audio.resumeAllEffects();
        audio.stopAllEffects();
    }

    // A one-shot that ended before the background is not brought back.
    const unsigned ended = sdl->playEffect(dir.file("Images/loop.wav"), false);
    ASSERT_TRUE(eventually([&] { return !sdl->isEffectPlaying(ended); }));
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    EXPECT_FALSE(sdl->isEffectPlaying(ended));

    audio.setBackend(std::make_unique<loom::NullAudioBackend>());
    loom::FileUtils::shared().setResourceRoot("");
}

// ---------------------------------------------------------------------------
// What comes out: the disk driver's mixed output
// ---------------------------------------------------------------------------

// Peak of the 16-bit samples written during the first `ms` of play. The
// output is waited for, not slept for: the driver's thread writes in real
// time only when a busy machine lets it run.
int peakWhilePlaying(const std::string& out, const std::string& wav, float musicVolume, int ms) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    int peak = -1;
    {
        auto b = SdlMixerAudioBackend::open();
        if (!b) return -1;
        b->setMusicVolume(musicVolume);
        b->playMusic(wav, true);
        // The backend opens 44.1 kHz stereo of 16-bit samples.
        const std::uintmax_t bytes = static_cast<std::uintmax_t>(ms) * 44100 / 1000 * 2 * 2;
        test_support::waitUntil(
            [&] {
                std::error_code ec;
                const std::uintmax_t size = std::filesystem::file_size(out, ec);
                return !ec && size >= bytes;
            },
            [] {}, std::chrono::milliseconds(5));
        b->stopMusic();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream f(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return bytes.empty() ? -1 : peak;
}

TEST_F(SdlMixerTest, TheMusicVolumeScalesWhatIsHeard) {
    backend.reset();  // the disk driver opens its own device
    const int full = peakWhilePlaying(dir.file("full.raw"), dir.file("long.wav"), 1.0f, 400);
    const int quarter = peakWhilePlaying(dir.file("quarter.raw"), dir.file("long.wav"), 0.25f, 400);
    const int muted = peakWhilePlaying(dir.file("muted.raw"), dir.file("long.wav"), 0.0f, 400);
    ASSERT_GT(full, 0) << "the disk driver wrote nothing";
    EXPECT_GT(full, 20000);
    EXPECT_NEAR(static_cast<double>(quarter) / full, 0.25, 0.05);
    EXPECT_EQ(muted, 0);
}

bool holdsMp3(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char head[2] = {0, 0};
    f.read(reinterpret_cast<char*>(head), 2);
    return head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

// A sound is decoded as what it holds, whatever its name ends in: the game's
// MP3 files as committed (most are named .wav) and a WAV named .mp3 load as
// an effect and as music, and the mixed output carries them.
TEST_F(SdlMixerTest, SoundsPlayByTheirContentNotTheirName) {
    const std::string images = std::string(SILKORA_SOURCE_DIR) + "/Images/";
    writeSineWav(dir.file("sine.mp3"), 1.0);
    struct Case {
        const char* what;
        std::string path;
        bool mp3;
    };
    const Case cases[] = {
        {"MP3 data named .wav: the music", images + "Sounds/BGM.wav", true},
        {"MP3 data named .wav: a loop", images + "Sounds/Sfx/Towel_Rub.wav", true},
        {"MP3 data named .mp3: the sparkle", images + "Sounds/Sfx/Shimmer.mp3", true},
        {"WAV data named .mp3", dir.file("sine.mp3"), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(std::filesystem::exists(c.path));
        EXPECT_EQ(holdsMp3(c.path), c.mp3) << "the file is not what the case is about";
        backend = SdlMixerAudioBackend::open();
        ASSERT_NE(backend, nullptr);
        std::vector<std::string> log;
        const int sink = loom::addLogSink([&](const std::string& l) { log.push_back(l); });
        const unsigned id = backend->playEffect(c.path, false);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(backend->isEffectPlaying(id));
        EXPECT_TRUE(backend->playMusic(c.path, true));
        EXPECT_TRUE(backend->isMusicPlaying());
        loom::removeLogSink(sink);
        EXPECT_TRUE(log.empty()) << log.front();
        backend.reset();
        const int peak = peakWhilePlaying(dir.file("out" + std::to_string(n++) + ".raw"), c.path, 1.0f, 600);
        ASSERT_GT(peak, 0) << "the disk driver wrote nothing";
        EXPECT_GT(peak, 2000) << "the sound is heard";
    }
}

// No device to open: the game goes on silent and says so in one plain line;
// alsa-lib's own error lines (a bad device name makes it print them, sound
// card or not) stay off standard error.
TEST(SdlMixerWithoutDevice, SaysOnceInWordsThatTheGamePlaysWithoutSound) {
    struct Case {
        const char* what;
        const char* driver;
    };
    const Case cases[] = {
        {"ALSA finds no such device", "alsa"},
        {"SDL has no such driver", "silkora-no-such-driver"},
    };
    ::setenv("AUDIODEV", "silkora-no-such-device", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        ::testing::internal::CaptureStderr();
        const std::unique_ptr<loom::AudioBackend> b = SdlMixerAudioBackend::create();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_STREQ(b->name(), "null");
        const std::string line = "the game plays without sound";
        const std::size_t at = err.find(line);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "said once: " << err;
        EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    }
    ::unsetenv("AUDIODEV");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
