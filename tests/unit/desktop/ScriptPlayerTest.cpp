// The player's timing rules, checked against a target that writes down what
// it was asked to do.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/ScriptPlayer.h"

using namespace silkora::desktop;

namespace {

class RecordingTarget : public ScriptTarget {
public:
    std::vector<std::string> calls;
    int frames = 0;
    int endAtFrame = -1;       // the app ends itself once this frame has run
    bool endOnBackKey = false;
    std::string layer = "MainMenuScene";
    bool shotFails = false;
    std::vector<std::string> knownHost = {"rewardUser", "bannerLoaded"};
    int stopAtFrame = -1;  // a signal arrives once this frame has run

    double windowWidth() const override { return 600; }
    double windowHeight() const override { return 800; }
    void runFrames(int n) override {
        int ran = 0;
        while (ran < n && !ended() && !interrupted()) {
            ++frames;
            ++ran;
            if (frames == endAtFrame) ended_ = true;
            if (frames == stopAtFrame) stopped_ = true;
        }
        note("frames " + std::to_string(ran));
    }
    bool ended() const override { return ended_; }
    bool interrupted() const override { return stopped_; }
    void touch(Touch phase, double x, double y, int finger) override {
        std::ostringstream s;
        s << (phase == Touch::Down ? "down " : phase == Touch::Move ? "move " : "up ") << x << " " << y;
        if (finger) s << " #" << finger;
        note(s.str());
    }
    void key(const std::string& name) override {
        note("key " + name);
        if (name == "back" && endOnBackKey) endAtFrame = frames + 1;
    }
    void background() override { note("background"); }
    void foreground() override { note("foreground"); }
    void surfaceLost() override { note("surface-lost"); }
    void advanceClock(double s) override { note("clock " + std::to_string(static_cast<int>(s))); }
    bool deliverHost(const std::string& name, const std::vector<std::string>& args, std::string& error) override {
        std::string s = "host " + name;
        for (const auto& a : args) s += " " + a;
        note(s);
        for (const auto& k : knownHost) {
            if (k == name) return true;
        }
        error = "unknown host callback '" + name + "'";
        return false;
    }
    bool shot(const std::string& name, std::string& error) override {
        note("shot " + name);
        if (shotFails) error = "cannot write";
        return !shotFails;
    }
    bool dump(const std::string& file, std::string&) override {
        note("dump " + file);
        return true;
    }
    std::string runningLayerClass() const override { return layer; }
    bool findButton(const std::string& name, double& x, double& y) const override {
        if (name != "OK") return false;
        x = 120;
        y = 340;
        return true;
    }

private:
    void note(const std::string& s) {
        // Consecutive frame runs read better merged: "frames 8".
        if (s.rfind("frames ", 0) == 0 && !calls.empty() && calls.back().rfind("frames ", 0) == 0) {
            calls.back() = "frames " + std::to_string(std::stoi(calls.back().substr(7)) + std::stoi(s.substr(7)));
            return;
        }
        calls.push_back(s);
    }
    bool ended_ = false;
    bool stopped_ = false;
};

struct Played {
    int status;
    std::string error;
    std::vector<std::string> calls;
    int endLine;
};

Played play(const std::string& script, RecordingTarget target = RecordingTarget()) {
    const auto parsed = parseScript(script, "p.silk");
    EXPECT_TRUE(parsed.ok) << parsed.error;
    ScriptPlayer player("p.silk", parsed.commands);
    Played p;
    p.status = player.play(target, p.error);
    p.calls = target.calls;
    p.endLine = player.endLine();
    return p;
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(ScriptPlayer, TouchesAndKeysEachRunOneFrame) {
    struct Case {
        const char* script;
        Calls calls;
    } cases[] = {
        {"tap 0.5w 0.25h", {"down 300 200", "frames 1", "up 300 200", "frames 1"}},
        {"down 1 2\nmove 3 4\nup 5 6", {"down 1 2", "frames 1", "move 3 4", "frames 1", "up 5 6", "frames 1"}},
        // Several moves before one frame, in their order.
        {"moves 3 4 0.5w 0.25h 5 6", {"move 3 4", "move 300 200", "move 5 6", "frames 1"}},
        // Two fingers: the second one's touches carry its number.
        {"down 1 2\ndown 7 8 1\nmove 9 9 1\nup 9 9 1\nup 1 2 0",
         {"down 1 2", "frames 1", "down 7 8 #1", "frames 1", "move 9 9 #1", "frames 1", "up 9 9 #1", "frames 1",
          "up 1 2", "frames 1"}},
        // A button pressed where it is shown; one that is not shown is passed over.
        {"press OK\npress-if-shown Missing", {"down 120 340", "frames 1", "up 120 340", "frames 1"}},
        {"key menu", {"key menu", "frames 1"}},
        {"wait 1", {"frames 60"}},
        {"wait 0.01", {"frames 1"}},
        {"wait 0", {"frames 0"}},
        {"background\nwait 0.5\nforeground", {"background", "frames 30", "foreground"}},
        {"clock +3600\nsurface-lost\nhost bannerLoaded 3", {"clock 3600", "surface-lost", "host bannerLoaded 3"}},
    };
    for (const auto& c : cases) {
        const auto p = play(c.script);
        EXPECT_EQ(p.status, 0) << c.script;
        EXPECT_EQ(p.calls, c.calls) << c.script;
    }
}

TEST(ScriptPlayer, DragSpreadsItsMovesOverItsDuration) {
    struct Case {
        const char* script;
        Calls calls;
    } cases[] = {
        // 0.5 s = 30 frames; moves land on frames 8, 15, 23 and 30.
        {"drag 0 0 400 100 4",
         {"down 0 0", "frames 1", "move 100 25", "frames 8", "move 200 50", "frames 7", "move 300 75",
          "frames 8", "move 400 100", "frames 7", "up 400 100", "frames 1"}},
        // More moves than frames: every move still gets its own frame.
        {"drag 0 0 30 0 3 0",
         {"down 0 0", "frames 1", "move 10 0", "frames 1", "move 20 0", "frames 1", "move 30 0",
          "frames 1", "up 30 0", "frames 1"}},
        {"drag 0.5w 0 0.5w 1h 1 1",
         {"down 300 0", "frames 1", "move 300 800", "frames 60", "up 300 800", "frames 1"}},
    };
    for (const auto& c : cases) {
        const auto p = play(c.script);
        EXPECT_EQ(p.status, 0) << c.script;
        EXPECT_EQ(p.calls, c.calls) << c.script;
    }
}

TEST(ScriptPlayer, NothingRunsAfterTheAppEndsItself) {
    RecordingTarget target;
    target.endOnBackKey = true;
    const auto p = play("wait 0.1\nkey back\nwait 5\ntap 1 1\nexpect-scene Nope\n", target);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.calls, (Calls{"frames 6", "key back", "frames 1"}));
    EXPECT_EQ(p.endLine, 2) << "the line during which the app ended";
    EXPECT_EQ(play("wait 0.1\nwait 0.1").endLine, 0) << "a script that ran to its end";

    RecordingTarget midDrag;
    midDrag.endAtFrame = 3;
    const auto d = play("drag 0 0 10 10 5 1\nshot never", midDrag);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.calls, (Calls{"down 0 0", "frames 1", "move 2 2", "frames 2"}));
}

TEST(ScriptPlayer, ASignalStopsTheRunAfterTheFrameInProgress) {
    RecordingTarget target;
    target.stopAtFrame = 100;
    const auto p = play("wait 1\nwait 600\ntap 1 1", target);
    EXPECT_EQ(p.status, 0) << "the runner turns the stop into its own status";
    EXPECT_EQ(p.calls, (Calls{"frames 100"}));
    EXPECT_EQ(p.endLine, 2);
}

TEST(ScriptPlayer, FailuresStopWithTheirStatusAndLine) {
    struct Case {
        const char* script;
        bool shotFails;
        int status;
        const char* error;
        Calls calls;
    } cases[] = {
        {"wait 1\nexpect-scene MainMenuScene\nexpect-scene ArmsScene\nwait 1", false, 1,
         "p.silk:3: expect-scene ArmsScene: the running scene is MainMenuScene", {"frames 60"}},
        {"shot a\nwait 1", true, 2, "p.silk:1: cannot write", {"shot a"}},
        {"host rewardUser\nhost noSuchCallback 1\nwait 1", false, 2,
         "p.silk:2: unknown host callback 'noSuchCallback'", {"host rewardUser", "host noSuchCallback 1"}},
        {"wait 0.1\npress Missing\nwait 1", false, 1, "p.silk:2: press Missing: no such button is shown",
         {"frames 6"}},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        target.shotFails = c.shotFails;
        const auto p = play(c.script, target);
        EXPECT_EQ(p.status, c.status) << c.script;
        EXPECT_EQ(p.error, c.error) << c.script;
        EXPECT_EQ(p.calls, c.calls) << c.script;
    }
}
