// WindowRunner: the game in a desktop window. The mouse is the finger,
// Escape or Backspace the back key; minimising sends the app to the
// background and restoring brings it back; closing the window quits. Frames
// follow the real clock at the game's animation interval.
#pragma once

#include "desktop/RunOptions.h"

namespace silkora::desktop {

class WindowRunner {
public:
    explicit WindowRunner(RunOptions options) : options_(std::move(options)) {}
    // Plays until the window closes or the app ends itself; the exit status.
    int run();

private:
    RunOptions options_;
};

}  // namespace silkora::desktop
