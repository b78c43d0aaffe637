// WebCanvas: the page's <canvas> and its WebGL 1 context.
//
// The frame size (the device frame the game sees) is fixed when the context
// is made: the canvas's drawing buffer gets that many pixels and the page's
// style sheet scales the element to fit the window. Browser coordinates of a
// pointer are turned into frame pixels here, origin top left.
//
//     WebCanvas canvas("#canvas");
//     if (!canvas.create(600, 800)) ...;          // no WebGL: the page says so
//     canvas.setContextCallbacks(onLost, onRestored);
#pragma once

#include <emscripten/html5_webgl.h>

#include <functional>
#include <string>

namespace silkora::web {

class WebCanvas {
public:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}

    bool create(int width, int height);
    bool makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& selector() const { return selector_; }

    // Client (CSS) coordinates of the page to frame pixels.
    void clientToFrame(double clientX, double clientY, float& x, float& y) const;

    // Called when the browser takes the context away and when it gives a new
    // one (the same handle, with every GL object gone).
    void setContextCallbacks(std::function<void()> lost, std::function<void()> restored);

private:
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::function<void()> lost_;
    std::function<void()> restored_;
};

}  // namespace silkora::web
