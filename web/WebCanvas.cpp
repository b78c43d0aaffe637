#include "web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace silkora::web {

namespace {

// Where the canvas sits on the page and how large it is shown, in CSS pixels.
EM_JS(void, canvasClientRect, (const char* selector, double* out), {
    const c = document.querySelector(UTF8ToString(selector));
    const r = c ? c.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width || 1;
    HEAPF64[(out >> 3) + 3] = r.height || 1;
});

EM_JS(void, placeStage, (const char* selector, double left, double top, double width, double height), {
    const stage = document.querySelector(UTF8ToString(selector));
    if (!stage) return;
    stage.style.left = left + "px";
    stage.style.top = top + "px";
    stage.style.width = width + "px";
    stage.style.height = height + "px";
});

}  // namespace

void WebCanvas::place(const WebFrame::Layout& layout) {
    frameWidth_ = layout.frameWidth;
    frameHeight_ = layout.frameHeight;
    placeStage(stageSelector_.c_str(), layout.stageLeft, layout.stageTop, layout.stageWidth, layout.stageHeight);
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &w, &h);
    // Setting the size clears the buffer: only when it changes.
    if (w != layout.bufferWidth || h != layout.bufferHeight)
        emscripten_set_canvas_element_size(selector_.c_str(), layout.bufferWidth, layout.bufferHeight);
}

bool WebCanvas::create(const WebFrame::Layout& layout) {
    place(layout);

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = true;
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attrs);
    if (context_ <= 0) return false;
    return makeCurrent();
}

bool WebCanvas::makeCurrent() {
    return context_ > 0 && emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebCanvas::clientToFrame(double clientX, double clientY, float& x, float& y) const {
    double r[4];
    canvasClientRect(selector_.c_str(), r);
    x = static_cast<float>((clientX - r[0]) * frameWidth_ / r[2]);
    y = static_cast<float>((clientY - r[1]) * frameHeight_ / r[3]);
}

void WebCanvas::setContextCallbacks(std::function<void()> lost, std::function<void()> restored) {
    lost_ = std::move(lost);
    restored_ = std::move(restored);
    emscripten_set_webglcontextlost_callback(
        selector_.c_str(), this, false, [](int, const void*, void* self) -> EM_BOOL {
            auto* canvas = static_cast<WebCanvas*>(self);
            if (canvas->lost_) canvas->lost_();
            return true;  // preventDefault: the browser may then restore it
        });
    emscripten_set_webglcontextrestored_callback(
        selector_.c_str(), this, false, [](int, const void*, void* self) -> EM_BOOL {
            auto* canvas = static_cast<WebCanvas*>(self);
            canvas->makeCurrent();
            if (canvas->restored_) canvas->restored_();
            return true;
        });
}

}  // namespace silkora::web
