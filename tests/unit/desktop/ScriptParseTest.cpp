// The script language: what each line becomes, and how mistakes are reported.
#include <gtest/gtest.h>

#include "desktop/Script.h"

using silkora::desktop::parseScript;
using silkora::desktop::ScriptCommand;
using silkora::desktop::ScriptCoord;
using Op = ScriptCommand::Op;

namespace {

ScriptCommand parseOne(const std::string& line) {
    const auto r = parseScript(line, "t.silk");
    EXPECT_TRUE(r.ok) << line << ": " << r.error;
    EXPECT_EQ(r.commands.size(), 1u) << line;
    return r.commands.empty() ? ScriptCommand{} : r.commands[0];
}

}  // namespace

TEST(ScriptParse, CoordinatesInPixelsAndWindowFractions) {
    const auto cmd = parseOne("drag 384 0.5w 0.25h -10 3");
    ASSERT_EQ(cmd.points.size(), 4u);
    struct { double expect; } want[] = {{384}, {0.5 * 600}, {0.25 * 800}, {-10}};
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(cmd.points[i].resolve(600, 800), want[i].expect) << i;
    EXPECT_EQ(cmd.steps, 3);
    EXPECT_DOUBLE_EQ(cmd.seconds, 0.5);  // default drag duration
}

TEST(ScriptParse, EachCommandKeepsItsOperands) {
    struct Case {
        const char* line;
        Op op;
        double seconds;
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"wait 1.5", Op::Wait, 1.5, "", {}},
        {"drag 1 2 3 4 10 2", Op::Drag, 2, "", {}},
        {"key back", Op::Key, 0, "back", {}},
        {"key menu", Op::Key, 0, "menu", {}},
        {"clock +86400", Op::Clock, 86400, "", {}},
        {"clock 30", Op::Clock, 30, "", {}},
        {"background", Op::Background, 0, "", {}},
        {"surface-lost", Op::SurfaceLost, 0, "", {}},
        {"host interstitialReady 6 game_start", Op::Host, 0, "interstitialReady", {"6", "game_start"}},
        {"host rewardUser", Op::Host, 0, "rewardUser", {}},
        {"host showNativeMessageBox \"Two words\" \"say \\\"hi\\\" # not a comment\"", Op::Host, 0,
         "showNativeMessageBox", {"Two words", "say \"hi\" # not a comment"}},
        {"host showNativeMessageBox \"\" x", Op::Host, 0, "showNativeMessageBox", {"", "x"}},
        {"shot menu   # trailing comment", Op::Shot, 0, "menu", {}},
        {"dump out/menu.json", Op::Dump, 0, "out/menu.json", {}},
        {"expect-scene MainMenuScene", Op::ExpectScene, 0, "MainMenuScene", {}},
        {"press 0_HUD/PauseMenu/home-button.png", Op::Press, 0, "0_HUD/PauseMenu/home-button.png", {}},
        {"press-if-shown OK", Op::Press, 0, "OK", {}},
    };
    for (const auto& c : cases) {
        const auto cmd = parseOne(c.line);
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds) << c.line;
        EXPECT_EQ(cmd.name, c.name) << c.line;
        EXPECT_EQ(cmd.args, c.args) << c.line;
    }
}

TEST(ScriptParse, TouchesTakeAnOptionalFingerAndPressesMayBeOptional) {
    struct Case {
        const char* line;
        int finger;
        bool required;
    } cases[] = {
        {"down 1 2", 0, true}, {"move 1 2 3", 3, true}, {"up 1 2 9", 9, true}, {"down 1 2 0", 0, true},
        {"press OK", 0, true}, {"press-if-shown OK", 0, false},
    };
    for (const auto& c : cases) {
        const auto cmd = parseOne(c.line);
        EXPECT_EQ(cmd.finger, c.finger) << c.line;
        EXPECT_EQ(cmd.required, c.required) << c.line;
    }
}

TEST(ScriptParse, BlankLinesAndCommentsAreSkippedButCounted) {
    const auto r = parseScript("# header\n\n   \t\nwait 1\r\n  # indented comment\ntap 1 2\n", "s");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[1].line, 6);
}

TEST(ScriptParse, MistakesNameTheFileAndLine) {
    struct Case {
        std::string script;
        const char* expect;  // the whole message must start with this
    } cases[] = {
        {"jump 1 2", "s.silk:1: unknown command 'jump'"},
        {"wait 1\nwait", "s.silk:2: usage: wait S"},
        {"wait -1", "s.silk:1: bad duration '-1'"},
        {"wait soon", "s.silk:1: bad duration 'soon'"},
        {"wait 1 2", "s.silk:1: usage: wait S"},
        {"\n\ntap 10", "s.silk:3: usage: tap X Y"},
        {"tap 10 0.5x", "s.silk:1: bad coordinate '0.5x'"},
        {"tap w 10", "s.silk:1: bad coordinate 'w'"},
        {"tap 1 2 3", "s.silk:1: usage: tap X Y"},
        {"drag 1 2 3 4", "s.silk:1: usage: drag X1 Y1 X2 Y2 STEPS [S]"},
        {"drag 1 2 3 4 0", "s.silk:1: bad step count '0'"},
        {"drag 1 2 3 4 2.5", "s.silk:1: bad step count '2.5'"},
        {"drag 1 2 3 4 2 -1", "s.silk:1: bad duration '-1'"},
        {"key home", "s.silk:1: unknown key 'home'"},
        {"clock -5", "s.silk:1: bad clock step '-5'"},
        {"clock", "s.silk:1: usage: clock +S"},
        {"background now", "s.silk:1: usage: background"},
        {"host", "s.silk:1: usage: host NAME ARG..."},
        {"host showNativeMessageBox \"open", "s.silk:1: unterminated quoted text"},
        {"shot", "s.silk:1: usage: shot NAME"},
        {"dump a b", "s.silk:1: usage: dump FILE"},
        {"expect-scene", "s.silk:1: usage: expect-scene NAME"},
        // Numbers that are, or would become, infinite or not a number.
        {"tap 1e308w 1", "s.silk:1: bad coordinate '1e308w'"},
        {"wait 1\ndrag 1e308w 1e308h -1e308w 0 3", "s.silk:2: bad coordinate '1e308w'"},
        {"tap 1e7 1", "s.silk:1: bad coordinate '1e7'"},
        {"tap nan 1", "s.silk:1: bad coordinate 'nan'"},
        {"tap 1 infh", "s.silk:1: bad coordinate 'infh'"},
        {"tap 1e999 1", "s.silk:1: bad coordinate '1e999'"},
        {"wait nan", "s.silk:1: bad duration 'nan'"},
        {"wait inf", "s.silk:1: bad duration 'inf'"},
        {"wait 1e300", "s.silk:1: bad duration '1e300'"},
        {"drag 1 2 3 4 2 1e300", "s.silk:1: bad duration '1e300'"},
        {"drag 1 2 3 4 nan", "s.silk:1: bad step count 'nan'"},
        {"clock +1e300", "s.silk:1: bad clock step '+1e300'"},
        {"clock +nan", "s.silk:1: bad clock step '+nan'"},
        {"down 1 2 10", "s.silk:1: bad finger '10'"},
        {"down 1 2 -1", "s.silk:1: bad finger '-1'"},
        {"move 1 2 1.5", "s.silk:1: bad finger '1.5'"},
        {"up 1 2 nan", "s.silk:1: bad finger 'nan'"},
        {"up 1 2 3 4", "s.silk:1: usage: up X Y [FINGER]"},
        {"moves 1 2 3", "s.silk:1: usage: moves X Y [X Y ...]"},
        {"moves 1 2 3 0.5x", "s.silk:1: bad coordinate '0.5x'"},
        {"moves 1 2 3 1e308h", "s.silk:1: bad coordinate '1e308h'"},
        {"tap 1 2 1", "s.silk:1: usage: tap X Y"},
        {"press", "s.silk:1: usage: press PICTURE|TEXT"},
        {"press-if-shown a b", "s.silk:1: usage: press-if-shown PICTURE|TEXT"},
        {std::string("wait 1\0junk", 11), "s.silk:1: bad duration"},
    };
    for (const auto& c : cases) {
        const auto r = parseScript(c.script, "s.silk");
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_TRUE(r.commands.empty()) << c.script;
        EXPECT_EQ(r.error.rfind(c.expect, 0), 0u) << c.script << " gave: " << r.error;
    }
}
