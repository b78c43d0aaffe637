// The runner itself, through the real executable: its exit statuses, the
// events it records, the dumps and shots it writes, and the frame clock.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RunnerHarness.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every event has a frame-clock time that never goes back, and an `ev`.
void expectWellFormed(const RunnerRun& run) {
    double last = 0;
    for (const auto& e : run.events) {
        const json_t* t = json_object_get(e.get(), "t");
        ASSERT_TRUE(json_is_number(t)) << json_dumps(e.get(), 0);
        EXPECT_GE(json_number_value(t), last);
        last = json_number_value(t);
        EXPECT_FALSE(stringField(e.get(), "ev").empty());
    }
}

// The first menu item (in any menu) showing `file`, and its window
// position: the game's menus lie at the window origin.
const json_t* itemShowing(const json_t* node, const std::string& file, double& x, double& y) {
    if (!node) return nullptr;
    if (stringField(node, "class") == "Menu") {
        const json_t* items = json_object_get(node, "children");
        for (size_t i = 0; i < json_array_size(items); ++i) {
            const json_t* item = json_array_get(items, i);
            if (findNode(item, "Sprite", file)) {
                x = numberField(node, "x") + numberField(item, "x");
                y = numberField(node, "y") + numberField(item, "y");
                return item;
            }
        }
    }
    const json_t* children = json_object_get(node, "children");
    for (size_t i = 0; i < json_array_size(children); ++i) {
        if (const json_t* item = itemShowing(json_array_get(children, i), file, x, y)) return item;
    }
    return nullptr;
}

std::string tapAt(double x, double y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

const char* const kBridge = "com/vorloapps/AdNetworks/AdsHandler";

}  // namespace

// The play-through the other scenario tests build on: launch, look at the
// home screen, take the play button to the character selection.
TEST(RunnerScenario, PlaysAScriptAndRecordsEventsDumpsAndShots) {
    const RunnerRun run = runScript(
        "# home screen, then play\n"
        "wait 1\n"
        "expect-scene MainMenuScene\n"
        "dump menu.json\n"
        "tap 0.25w 0.4h\n"
        "wait 1.5\n"
        "expect-scene CharacterSelectionScene\n"
        "shot selection\n"
        "dump selection.json\n"
        "host showNativeMessageBox \"Hello there\" \"A \\\"quoted\\\" text\"\n"
        "dump box.json\n",
        {}, "play");
    ASSERT_EQ(run.status, 0) << run.messages;
    expectWellFormed(run);

    // Launch: analytics starts, the home screen is named and starts running.
    const int start = run.indexOf({{"ev", "host"}, {"class", kBridge}, {"method", "GAStartServices"}});
    ASSERT_GE(start, 0) << run.eventsText;
    const json_t* screen = run.firstEvent({{"ev", "host"}, {"method", "GASendScreenMeasure"}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(stringField(screen, "sig"), "(Ljava/lang/String;)V");
    EXPECT_STREQ(json_string_value(json_array_get(json_object_get(screen, "args"), 0)), "Home Screen");

    const int menu = run.indexOf({{"ev", "scene"}, {"name", "MainMenuScene"}});
    const int selection = run.indexOf({{"ev", "scene"}, {"name", "CharacterSelectionScene"}});
    ASSERT_GE(menu, 0) << run.eventsText;
    ASSERT_GT(selection, menu) << run.eventsText;
    // The selection counts as running once its 0.5 s fade is over.
    const double tapAt = 1.0 + 1.0 / 60;
    EXPECT_GE(numberField(run.events[selection].get(), "t"), tapAt + 0.5);
    EXPECT_LE(numberField(run.events[selection].get(), "t"), tapAt + 0.5 + 0.1);

    const json_t* box = run.firstEvent({{"ev", "messagebox"}});
    ASSERT_NE(box, nullptr) << run.eventsText;
    EXPECT_EQ(stringField(box, "title"), "Hello there");
    EXPECT_EQ(stringField(box, "message"), "A \"quoted\" text");

    EXPECT_FALSE(run.eventsMatching({{"ev", "sound"}}).empty()) << "the home screen plays music";
    EXPECT_TRUE(run.eventsMatching({{"ev", "missing"}}).empty()) << run.eventsText;

    // The dump: the home screen's layer with its background picture.
    JsonPtr dump = run.dump("menu.json");
    ASSERT_TRUE(dump) << "menu.json";
    const json_t* scene = json_object_get(dump.get(), "scene");
    ASSERT_TRUE(findNode(scene, "MainMenuScene")) << json_dumps(scene, 0);
    const json_t* sprite = findNode(scene, "Sprite");
    ASSERT_NE(sprite, nullptr);
    const std::string file = stringField(sprite, "file");
    EXPECT_NE(file.find(".png"), std::string::npos) << file;
    EXPECT_NE(file[0], '/') << "relative to Images: " << file;
    EXPECT_EQ(file.find("Images/"), std::string::npos) << file;
    for (const char* key : {"x", "y", "anchorX", "anchorY", "width", "height", "scaleX", "scaleY", "rotation",
                            "opacity", "tag", "z"}) {
        EXPECT_TRUE(json_is_number(json_object_get(sprite, key))) << key;
    }
    EXPECT_TRUE(json_is_boolean(json_object_get(sprite, "visible")));
    EXPECT_TRUE(json_is_null(json_object_get(sprite, "enabled")));
    EXPECT_TRUE(json_is_null(json_object_get(sprite, "percentage")));
    EXPECT_TRUE(json_is_null(json_object_get(sprite, "text")));
    EXPECT_TRUE(json_is_array(json_object_get(sprite, "children")));
    const json_t* menuNode = findNode(scene, "Menu");
    ASSERT_NE(menuNode, nullptr);
    EXPECT_TRUE(json_is_boolean(json_object_get(menuNode, "enabled")));

    const json_t* state = json_object_get(dump.get(), "state");
    ASSERT_EQ(json_array_size(json_object_get(state, "sceneStatus")), 4u);
    EXPECT_TRUE(json_is_number(json_object_get(state, "completedScenes")));
    for (const char* key : {"inGameScene", "houseBannerActive", "afterFirstSession", "soundOn"}) {
        EXPECT_TRUE(json_is_boolean(json_object_get(state, key))) << key;
    }
    EXPECT_TRUE(json_is_number(json_object_get(state, "progressPercent")));
    EXPECT_TRUE(json_is_null(json_object_get(state, "gameMode")));

    // Where the last frame's fill went: the home screen's background, a
    // whole screen of it, first; the nodes add up to the frame's overdraw.
    const json_t* render = json_object_get(dump.get(), "render");
    const json_t* shades = json_object_get(render, "shadedBy");
    const json_t* nodes = json_object_get(shades, "nodes");
    ASSERT_GT(json_array_size(nodes), 1u) << json_dumps(render, 0);
    const json_t* first = json_array_get(nodes, 0);
    EXPECT_STREQ(json_string_value(json_object_get(first, "file")), "1_MainMenu/Background.png");
    EXPECT_NEAR(json_number_value(json_object_get(first, "screens")), 1.0, 1e-3);
    double listed = json_number_value(json_object_get(shades, "smaller")) +
                    json_number_value(json_object_get(shades, "elsewhere"));
    for (size_t i = 0; i < json_array_size(nodes); ++i) {
        const double screens = json_number_value(json_object_get(json_array_get(nodes, i), "screens"));
        if (i > 0) {
            EXPECT_LE(screens, json_number_value(json_object_get(json_array_get(nodes, i - 1), "screens")));
        }
        listed += screens;
    }
    EXPECT_NEAR(listed, json_number_value(json_object_get(render, "overdraw")), 1e-2);

    // The message box is drawn above the scene: the dump's overlay.
    EXPECT_FALSE(findNode(json_object_get(dump.get(), "overlay"), "MessageBoxLayer"));
    JsonPtr boxed = run.dump("box.json");
    ASSERT_TRUE(boxed);
    const json_t* overlay = json_object_get(boxed.get(), "overlay");
    ASSERT_TRUE(findNode(overlay, "MessageBoxLayer")) << json_dumps(overlay, 0);
    EXPECT_TRUE(findNode(overlay, "Label")) << "its texts";

    JsonPtr second = run.dump("selection.json");
    ASSERT_TRUE(second);
    EXPECT_TRUE(findNode(json_object_get(second.get(), "scene"), "CharacterSelectionScene"));

    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(run.dir + "/shots/selection.png", w, h));
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 800);
}

TEST(RunnerScenario, ExitStatusesAndTheirMessages) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* message;  // part of what the runner says
        bool launched;        // the game started (scene events recorded)
    } cases[] = {
        {"done", "wait 0.1\nexpect-scene MainMenuScene\n", 0, "", true},
        {"expect", "wait 0.1\nexpect-scene ArmsScene\nwait 1\n", 1,
         "script.silk:2: expect-scene ArmsScene: the running scene is MainMenuScene", true},
        {"syntax", "wait 0.1\n\ntap 0.5w\n", 2, "script.silk:3: usage: tap X Y", false},
        {"unknown", "# nothing\njump\n", 2, "script.silk:2: unknown command 'jump'", false},
        {"host", "wait 0.1\nhost interstitialReady six game_start\n", 2, "script.silk:2: host interstitialReady",
         true},
        {"hostname", "host noSuchCallback\n", 2, "script.silk:1: host noSuchCallback", true},
        {"dump", "dump no/such/folder/x.json\n", 2, "script.silk:1: cannot write dump", true},
        // The back key on the home screen ends the app: status 0, nothing more runs.
        {"back", "wait 0.2\nkey back\ndump after.json\nexpect-scene Nope\n", 0, "", true},
    };
    for (const auto& c : cases) {
        const RunnerRun run = runScript(c.script, {}, std::string("status-") + c.name);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.messages;
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << c.name << ": " << run.messages;
        EXPECT_EQ(!run.eventsMatching({{"ev", "scene"}}).empty(), c.launched) << c.name;
        EXPECT_FALSE(run.hasFile("after.json")) << c.name;
    }
}

TEST(RunnerScenario, CommandLineMistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--size", "big"}, "--size"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--script", "missing.silk"}, "cannot read script 'missing.silk'"},
        {{"--headless", "--resources", "/nonexistent"}, "no folder \"Images\""},
        {{"--headless", "--events", "/nonexistent/dir/e.jsonl"}, "cannot write events file"},
    };
    for (const auto& c : cases) {
        const RunnerRun run = runRunner(c.args, "usage");
        EXPECT_EQ(run.status, 2) << c.args[1];
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    }
}

TEST(RunnerScenario, WithoutAScriptItLaunchesAndRunsOneSecond) {
    const RunnerRun run = runRunner({"--headless", "--events", "events.jsonl"}, "noscript");
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_FALSE(run.events.empty());
    EXPECT_TRUE(run.firstEvent({{"ev", "scene"}, {"name", "MainMenuScene"}})) << run.eventsText;
    EXPECT_LE(numberField(run.events.back().get(), "t"), 1.0 + 1e-9);
}

// A fixed frame step and a wall clock held at the frame clock: two runs of
// one script give the same events file, byte for byte, the same dumps and
// save the same settings, whatever the machine's load.
TEST(RunnerScenario, TwoRunsOfOneScriptGiveIdenticalEventsAndDumps) {
    const char* script =
        "wait 0.5\ntap 0.25w 0.4h\nwait 1\ndump selection.json\ntap 0.25w 0.6h\nwait 1.5\n"
        "drag 0.2w 0.5h 0.8w 0.5h 6 0.3\ndown 0.5w 0.5h 0\ndown 0.6w 0.4h 1\nmove 0.6w 0.3h 1\nup 0.6w 0.3h 1\n"
        "up 0.5w 0.5h 0\nclock +86400\nhost showNativeMessageBox Title Text\nwait 0.5\ndump arms.json\n";
    const RunnerRun a = runScript(script, {"--clock-ms", "1766448000000"}, "same-a");
    const RunnerRun b = runScript(script, {"--clock-ms", "1766448000000"}, "same-b");
    ASSERT_EQ(a.status, 0) << a.messages;
    ASSERT_EQ(b.status, 0) << b.messages;
    EXPECT_TRUE(a.firstEvent({{"ev", "scene"}, {"name", "ArmsScene"}})) << a.eventsText;
    EXPECT_EQ(a.eventsText, b.eventsText);
    for (const char* dump : {"selection.json", "arms.json"}) {
        EXPECT_FALSE(readText(a.dir + "/" + dump).empty()) << dump;
        EXPECT_EQ(readText(a.dir + "/" + dump), readText(b.dir + "/" + dump)) << dump;
    }
    const std::string settingsA = readText(a.dir + "/writable/settings.txt");
    EXPECT_NE(settingsA.find("1766448000000"), std::string::npos) << "the launch time is the given clock";
    EXPECT_EQ(settingsA, readText(b.dir + "/writable/settings.txt"));
}

// The last event says how the run ended; SIGINT and SIGTERM end it after the
// frame in progress with status 128 + the signal, the events file complete.
TEST(RunnerScenario, TheEndIsRecordedAndASignalEndsTheRunCleanly) {
    struct Case {
        const char* name;
        const char* script;
        int signal;
        int status;
        const char* by;
        double line;  // 0: no line (the script ran to its end)
    } cases[] = {
        {"script", "wait 0.1\n", 0, 0, "script", 0},
        {"app", "wait 0.1\nkey back\nwait 1\n", 0, 0, "app", 2},
        {"term", "wait 600\n", SIGTERM, 143, "signal", 1},
        {"int", "# comment\nwait 600\n", SIGINT, 130, "signal", 2},
    };
    for (const auto& c : cases) {
        const RunnerRun run = runScript(c.script, {}, std::string("end-") + c.name, c.signal);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.messages;
        ASSERT_FALSE(run.events.empty()) << c.name;
        const json_t* end = run.events.back().get();
        EXPECT_EQ(stringField(end, "ev"), "end") << c.name << ": " << run.eventsText;
        EXPECT_EQ(stringField(end, "by"), c.by) << c.name;
        EXPECT_EQ(numberField(end, "status"), c.status) << c.name;
        EXPECT_EQ(json_number_value(json_object_get(end, "line")), c.line) << c.name;
        // The frame count and the frame clock agree: t = frames / 60.
        EXPECT_NEAR(numberField(end, "t"), numberField(end, "frames") / 60.0, 1e-6) << c.name;
        if (c.signal) {
            EXPECT_LT(numberField(end, "t"), 600) << c.name << ": the run went on";
            EXPECT_NE(run.messages.find(c.signal == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT"),
                      std::string::npos) << run.messages;
        }
    }
}

// --start: the named scene runs from the first frame, with the game state
// that reaching it leaves (the body parts before it done and open).
TEST(RunnerScenario, StartBeginsAtASceneWithTheStateThatReachesIt) {
    struct Case {
        const char* scene;
        double completed;
        const char* status;  // sceneStatus of arms, legs, back, face
    } cases[] = {
        {"MainMenuScene", 0, "[0,1,1,1]"},
        {"CharacterSelectionScene", 0, "[0,1,1,1]"},
        {"ArmsScene", 0, "[0,1,1,1]"},
        {"LegsScene", 1, "[0,0,1,1]"},
        {"BackScene", 2, "[0,0,0,1]"},
        {"FaceScene", 3, "[0,0,0,0]"},
        {"BathroomScene", 4, "[0,0,0,0]"},
        {"EndScene", 4, "[0,0,0,0]"},
    };
    for (const auto& c : cases) {
        const std::string script = std::string("wait 0.5\nexpect-scene ") + c.scene + "\ndump start.json\n";
        const RunnerRun run = runScript(script, {"--start", c.scene}, std::string("start-") + c.scene);
        ASSERT_EQ(run.status, 0) << c.scene << ": " << run.messages;
        const JsonPtr dump = run.dump("start.json");
        ASSERT_TRUE(dump) << c.scene;
        const json_t* state = json_object_get(dump.get(), "state");
        EXPECT_EQ(numberField(state, "completedScenes"), c.completed) << c.scene;
        char* status = json_dumps(json_object_get(state, "sceneStatus"), JSON_COMPACT);
        EXPECT_STREQ(status, c.status) << c.scene;
        std::free(status);
        EXPECT_TRUE(run.eventsMatching({{"ev", "missing"}}).empty()) << c.scene << ": " << run.eventsText;
    }
    const RunnerRun bad = runRunner({"--headless", "--start", "NoSuchScene"}, "start-bad");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.messages.find("--start needs a scene: MainMenuScene, "), std::string::npos) << bad.messages;
}

// press finds a button by its picture wherever the layout puts it: the
// HUD's menu button unfolds the HUD, whose home button leads home.
TEST(RunnerScenario, PressTapsAShownButtonAndRefusesAHiddenOne) {
    const char* home =
        "wait 1\npress-if-shown 0_HUD/PauseMenu/home-button.png\nwait 1\nexpect-scene ArmsScene\n"
        "press 0_HUD/PauseMenu/menu-button.png\nwait 0.8\npress 0_HUD/PauseMenu/home-button.png\nwait 1.5\n"
        "expect-scene MainMenuScene\n";
    const RunnerRun run = runScript(home, {"--start", "ArmsScene"}, "press-home");
    EXPECT_EQ(run.status, 0) << run.messages;
    const RunnerRun hidden = runScript("wait 1\npress 0_HUD/PauseMenu/home-button.png\n", {"--start", "ArmsScene"},
                                       "press-hidden");
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.messages.find("script.silk:2: press 0_HUD/PauseMenu/home-button.png: no such button is shown"),
              std::string::npos) << hidden.messages;
}

// A lost GL context: the second renderer init brings the pictures back, the
// shaved path in the hair's render texture included, and leaves the game as
// it was (no second launch, no new scene).
TEST(RunnerScenario, SurfaceLostRestoresGraphicsOnly) {
    struct Case {
        const char* name;
        const char* before;
        const char* layer;
    } cases[] = {
        {"surface-menu", "wait 0.5\n", "MainMenuScene"},
        {"surface-arms",
         "wait 0.5\ntap 0.25w 0.4h\nwait 1.5\ntap 0.25w 0.6h\nwait 1.5\n"
         "drag 0.7w 0.7h 0.45w 0.35h 20 1\nwait 1\n",
         "ArmsScene"},
    };
    for (const auto& c : cases) {
        const RunnerRun run = runScript(std::string(c.before) +
                                            "shot before\ndump before.json\nsurface-lost\nwait 0.05\nshot after\n"
                                            "dump after.json\nexpect-scene " + c.layer + "\n",
                                        {}, c.name);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.messages;
        EXPECT_EQ(run.eventsMatching({{"ev", "host"}, {"method", "GAStartServices"}}).size(), 1u) << c.name;
        const size_t scenes = run.eventsMatching({{"ev", "scene"}}).size();
        JsonPtr before = run.dump("before.json"), after = run.dump("after.json");
        ASSERT_TRUE(before && after) << c.name;
        // Only three frames have passed: what moved is a pulse or a pointer.
        // A lost picture or a wiped render texture changes far more (the
        // shaved path alone is some 6 per cent of the frame).
        const double changed =
            fractionOfPixelsDiffering(run.dir + "/shots/before.png", run.dir + "/shots/after.png");
        EXPECT_LT(changed, 0.02) << c.name;
        EXPECT_EQ(json_array_size(json_object_get(json_object_get(before.get(), "scene"), "children")),
                  json_array_size(json_object_get(json_object_get(after.get(), "scene"), "children")))
            << c.name;
        EXPECT_EQ(scenes, std::string(c.layer) == "MainMenuScene" ? 1u : 3u) << c.name;
    }
}

// The frame the game sees is what --size says; fractions follow it.
TEST(RunnerScenario, SizeSetsTheFrameTheGameSees) {
    const RunnerRun run = runScript("wait 0.5\ntap 0.25w 0.4h\nwait 1.5\nexpect-scene CharacterSelectionScene\n"
                                    "shot big\n",
                                    {"--size", "1080x1920"}, "size");
    ASSERT_EQ(run.status, 0) << run.messages;
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(run.dir + "/shots/big.png", w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
}

// The desktop host answers the network check from --network: only 2 means
// reachable, so the more-fun button opens the more-apps page or says no.
TEST(RunnerScenario, NetworkAnswerComesFromTheCommandLine) {
    const RunnerRun probe = runScript("wait 0.2\ndump menu.json\n", {}, "network-probe");
    ASSERT_EQ(probe.status, 0) << probe.messages;
    JsonPtr menu = probe.dump("menu.json");
    double x = 0, y = 0;
    ASSERT_TRUE(itemShowing(json_object_get(menu.get(), "scene"), "1_MainMenu/more-fun-button.png", x, y));
    const std::string script = "wait 0.2\n" + tapAt(x, y) + "wait 0.5\n";

    struct Case {
        std::vector<std::string> args;
        bool reachable;
    } cases[] = {{{}, true}, {{"--network", "2"}, true}, {{"--network", "1"}, false}, {{"--network", "0"}, false}};
    for (const auto& c : cases) {
        const RunnerRun run = runScript(script, c.args, "network");
        ASSERT_EQ(run.status, 0) << run.messages;
        const int asked = run.indexOf({{"ev", "host"}, {"method", "NetworkIsPresent"}});
        ASSERT_GE(asked, 0) << run.eventsText;
        EXPECT_EQ(stringField(run.events[asked].get(), "sig"), "()I");
        // Reachable, the parental gate opens before the more-apps page would.
        const bool gated =
            run.indexOf({{"ev", "log"}, {"text", "Parental gate opened before leaving the app"}}, asked) >= 0;
        const bool refused = run.indexOf({{"ev", "messagebox"}, {"title", "Network not Reacheable!"}}, asked) >= 0;
        EXPECT_EQ(gated, c.reachable) << run.eventsText;
        EXPECT_LT(run.indexOf({{"ev", "host"}, {"method", "showMoreApps"}}, asked), 0) << run.eventsText;
        EXPECT_EQ(refused, !c.reachable) << run.eventsText;
    }
}

// Minimising pauses the music, the effects and the game; coming back resumes them. The
// pulsing play button shows whether the game's actions ran meanwhile.
TEST(RunnerScenario, BackgroundPausesAndForegroundResumes) {
    const RunnerRun run = runScript(
        "wait 0.3\nbackground\ndump a.json\nwait 0.4\ndump b.json\nforeground\nwait 0.4\ndump c.json\n", {},
        "lifecycle");
    ASSERT_EQ(run.status, 0) << run.messages;
    const int paused = run.indexOf({{"ev", "sound"}, {"op", "pauseBackgroundMusic"}});
    ASSERT_GE(paused, 0) << run.eventsText;
    const int effectsPaused = run.indexOf({{"ev", "sound"}, {"op", "pauseAllEffects"}}, paused);
    EXPECT_GE(effectsPaused, 0) << "effects sound on in the background\n" << run.eventsText;
    const int resumed = run.indexOf({{"ev", "sound"}, {"op", "resumeBackgroundMusic"}}, paused);
    EXPECT_GE(resumed, 0) << run.eventsText;
    EXPECT_GT(run.indexOf({{"ev", "sound"}, {"op", "resumeAllEffects"}}, resumed), effectsPaused) << run.eventsText;

    auto playScale = [&](const char* name) {
        JsonPtr d = run.dump(name);
        double x = 0, y = 0;
        const json_t* play = itemShowing(json_object_get(d.get(), "scene"), "1_MainMenu/play-button.png", x, y);
        return play ? numberField(play, "scaleX") : -1.0;
    };
    const double a = playScale("a.json"), b = playScale("b.json"), c = playScale("c.json");
    EXPECT_EQ(a, b) << "nothing moves in the background";
    EXPECT_NE(b, c) << "the button pulses again once back";
}

// Without any pictures the game still launches and runs; each missing asset
// is recorded.
TEST(RunnerScenario, MissingAssetsAreRecordedNotFatal) {
    const RunnerRun probe = runRunner({"--help"}, "missing-probe");
    const std::string resources = probe.dir + "/empty";
    ASSERT_EQ(std::system(("mkdir -p '" + resources + "/Images'").c_str()), 0);
    const RunnerRun run = runScript("wait 0.5\ntap 0.25w 0.4h\nwait 1\ndump d.json\n", {"--resources", resources},
                                    "missing");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_FALSE(run.eventsMatching({{"ev", "missing"}, {"file", "1_MainMenu/Background.png"}}).empty())
        << run.eventsText;
    EXPECT_TRUE(run.dump("d.json"));
}

// The camera button's photo: the game asks the host to save "silkora"; the
// desktop host writes the frame of that moment into the pictures folder
// (the shots folder when headless), never over an earlier photo.
TEST(RunnerScenario, GallerySaveWritesTheFrameAsAPicture) {
    const std::string toArms =
        "wait 0.5\ntap 0.25w 0.4h\nwait 1.5\nexpect-scene CharacterSelectionScene\ntap 0.25w 0.6h\nwait 1.5\n"
        "expect-scene ArmsScene\n";
    // Where the HUD's buttons are, read from the game's own dumps.
    const RunnerRun folded = runScript(toArms + "dump folded.json\n", {}, "gallery-probe");
    ASSERT_EQ(folded.status, 0) << folded.messages;
    JsonPtr d1 = folded.dump("folded.json");
    // A treatment's dump carries its step and its progress.
    const json_t* state = json_object_get(d1.get(), "state");
    EXPECT_EQ(numberField(state, "gameMode"), 0);
    EXPECT_TRUE(json_is_number(json_object_get(state, "progressPercent")));
    EXPECT_TRUE(json_is_true(json_object_get(state, "inGameScene")));
    double mx = 0, my = 0;
    ASSERT_TRUE(itemShowing(json_object_get(d1.get(), "scene"), "0_HUD/PauseMenu/menu-button.png", mx, my));
    const std::string unfold = toArms + tapAt(mx, my) + "wait 0.7\n";
    const RunnerRun open = runScript(unfold + "dump unfolded.json\n", {}, "gallery-probe");
    ASSERT_EQ(open.status, 0) << open.messages;
    JsonPtr d2 = open.dump("unfolded.json");
    double cx = 0, cy = 0;
    ASSERT_TRUE(itemShowing(json_object_get(d2.get(), "scene"), "0_HUD/PauseMenu/camera-button.png", cx, cy));

    const RunnerRun run = runScript(unfold + tapAt(cx, cy) + "wait 1.5\n" + tapAt(cx, cy) + "wait 1.5\n", {},
                                    "gallery");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto saves = run.eventsMatching({{"ev", "host"}, {"method", "saveScreenshotToGallery"}});
    ASSERT_EQ(saves.size(), 2u) << run.eventsText;
    EXPECT_STREQ(json_string_value(json_array_get(json_object_get(saves[0], "args"), 0)), "silkora");
    for (const char* picture : {"/shots/silkora.png", "/shots/silkora-2.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(run.dir + picture, w, h)) << picture;
        EXPECT_EQ(w, 600);
        EXPECT_EQ(h, 800);
    }
}

// The README's example script plays as the README says.
TEST(RunnerScenario, TheReadmeExamplePlays) {
    std::istringstream readme(readText(std::string(SILKORA_SOURCE_DIR) + "/README.md"));
    std::string script, line;
    bool inExample = false;
    while (std::getline(readme, line)) {
        if (line.rfind("    # play, pick the arms", 0) == 0) inExample = true;
        if (!inExample) continue;
        if (line.rfind("    ", 0) != 0) break;
        script += line.substr(4) + "\n";
    }
    ASSERT_FALSE(script.empty()) << "the example is gone from README.md";
    const RunnerRun run = runScript(script, {}, "readme");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(run.firstEvent({{"ev", "scene"}, {"name", "ArmsScene"}})) << run.eventsText;
    JsonPtr dump = run.dump("arms.json");
    ASSERT_TRUE(dump);
    EXPECT_GT(numberField(json_object_get(dump.get(), "state"), "progressPercent"), 0) << "the shaver did its work";
    EXPECT_TRUE(run.hasFile("shots/arms.png"));
}
