// Script: the headless runner's command language, parsed before the game
// starts so a mistake is reported (with its line) without running anything.
//
//     # comments start with '#'
//     wait 1.5
//     tap 0.5w 0.4h          # fractions of the window, or pixels: tap 384 512
//     drag 100 200 300 200 10 0.5
//     moves 100 200 110 204 120 208   # three moves, then one frame
//     host interstitialReady 6 game_start
//     dump menu.json
//     expect-scene MainMenuScene
//
// parseScript is a plain function of the text, with no game behind it, so
// it can also be fed hostile text on its own.
#pragma once

#include <string>
#include <vector>

namespace silkora::desktop {

// A coordinate in window points, origin bottom left: pixels or a fraction
// of the window width ("0.5w") or height ("0.4h").
struct ScriptCoord {
    enum class Unit { Pixels, Width, Height };
    double value = 0;
    Unit unit = Unit::Pixels;

    double resolve(double windowWidth, double windowHeight) const {
        switch (unit) {
        case Unit::Width: return value * windowWidth;
        case Unit::Height: return value * windowHeight;
        default: return value;
        }
    }
};

struct ScriptCommand {
    enum class Op {
        Wait, Tap, Down, Move, Moves, Up, Drag, Key, Background, Foreground, SurfaceLost,
        Clock, Host, Shot, Dump, ExpectScene, Press
    };
    Op op = Op::Wait;
    int line = 0;
    std::vector<ScriptCoord> points;  // x, y pairs in order
    double seconds = 0;               // wait, drag duration, clock
    int steps = 0;                    // drag
    int finger = 0;                   // down, move, up: which finger (0 .. kMaxFinger)
    bool required = true;             // press: false for press-if-shown
    std::string name;                 // key name, host callback, shot, dump file, scene class
    std::vector<std::string> args;    // host callback arguments
};

// Fingers a script can hold down at once are numbered 0 to this.
constexpr int kMaxFinger = 9;
// Bounds that keep every number the player derives from a script finite:
// coordinates (pixels, and fractions of the window), waits and clock steps.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxFraction = 1e3;
constexpr double kMaxSeconds = 1e9;

struct ScriptParseResult {
    bool ok = false;
    std::string error;  // "FILE:LINE: message" when !ok
    std::vector<ScriptCommand> commands;
};

ScriptParseResult parseScript(const std::string& text, const std::string& fileName);

}  // namespace silkora::desktop
