// WebInput: the browser's events as the game's input. The mouse and every
// touch point are fingers (the mouse is finger 0 while its button is down;
// touches keep the browser's ids, offset past it), Escape is the back key,
// and the page being hidden or shown sends the app to the background or
// brings it back.
//
//     WebInput input(canvas, {onBackground, onForeground});
//     input.attach();
#pragma once

#include <functional>

namespace silkora::web {

class WebCanvas;

class WebInput {
public:
    struct Lifecycle {
        std::function<void()> background;
        std::function<void()> foreground;
    };

    WebInput(const WebCanvas& canvas, Lifecycle lifecycle) : canvas_(canvas), lifecycle_(std::move(lifecycle)) {}
    void attach();

    // Internals for the event callbacks.
    enum class Phase { Begin, Move, End, Cancel };
    void finger(Phase phase, int id, double clientX, double clientY);
    void back();
    void visibility(bool hidden);

private:
    const WebCanvas& canvas_;
    Lifecycle lifecycle_;
    bool mouseDown_ = false;
    bool hidden_ = false;
};

}  // namespace silkora::web
