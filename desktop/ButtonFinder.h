// ButtonFinder: finds a button the player could press by what it shows, so
// a script can press "0_HUD/PauseMenu/home-button.png" or "OK" wherever the
// layout puts it. What the engine draws above the scene (a message box) is
// searched first, as it takes the touches; within a tree the button drawn
// last wins.
//
//     loom::Point at;
//     if (ButtonFinder::find(director->runningScene(), "OK", at)) tap(at);
#pragma once

#include <string>

#include "engine/base/Point.h"

namespace loom {
class Node;
}

namespace silkora::desktop {

class ButtonFinder {
public:
    // A menu item that is shown (it and every node above it visible), enabled
    // in an enabled menu, and whose normal picture (below the resource
    // directory) or one of whose labels is `name`. `at` is its centre in
    // world points (window points, origin bottom left).
    static bool find(loom::Node* running, const std::string& name, loom::Point& at);
};

}  // namespace silkora::desktop
