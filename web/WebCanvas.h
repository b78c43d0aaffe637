// WebCanvas: the page's <canvas>, its box on the page (the #stage element)
// and its WebGL 1 context.
//
// The layout comes from WebFrame: the stage is placed in CSS pixels, the
// canvas's drawing buffer gets the buffer's device pixels, and browser
// coordinates of a pointer are turned into frame points here, origin top
// left, whatever the buffer's size.
//
//     WebCanvas canvas("#canvas", "#stage");
//     if (!canvas.create(frame.layout())) ...;     // no WebGL: the page says so
//     canvas.place(frame.layout());                 // after a resize
//     canvas.setContextCallbacks(onLost, onRestored);
#pragma once

#include <emscripten/html5_webgl.h>

#include <functional>
#include <string>

#include "web/WebFrame.h"

namespace silkora::web {

class WebCanvas {
public:
    WebCanvas(std::string selector, std::string stageSelector)
        : selector_(std::move(selector)), stageSelector_(std::move(stageSelector)) {}

    bool create(const WebFrame::Layout& layout);
    // Places the stage and sizes the drawing buffer.
    void place(const WebFrame::Layout& layout);
    bool makeCurrent();
    const std::string& selector() const { return selector_; }

    // Client (CSS) coordinates of the page to frame points.
    void clientToFrame(double clientX, double clientY, float& x, float& y) const;

    // Called when the browser takes the context away and when it gives a new
    // one (the same handle, with every GL object gone).
    void setContextCallbacks(std::function<void()> lost, std::function<void()> restored);

private:
    std::string selector_;
    std::string stageSelector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::function<void()> lost_;
    std::function<void()> restored_;
};

}  // namespace silkora::web
