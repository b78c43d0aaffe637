// WebFrame: from the browser window to what the game draws. It places the
// page's stage (the canvas's box, in CSS pixels), sizes the canvas's drawing
// buffer (CSS size x devicePixelRatio, under the render-scale cap) and picks
// the frame the game lays out, in points. The one source of the frame size
// on the web.
//
// The stage fills a portrait window (the game lays out every frame from
// 9:20 to 3:4); a wider window gets a centred 3:4 portrait stage as high as
// the window, a narrower one a 9:20 stage as wide as it.
//
// At launch the frame is the buffer: a point is a device pixel. The game
// lays its screens out once, with a content scale fixed by the frame's
// height, so later the frame keeps its height in points and takes the
// stage's aspect; the buffer keeps following the window, and the GL
// viewport maps the frame onto all of it.
//
//     WebFrame frame;
//     frame.update({innerWidth, innerHeight, devicePixelRatio});
//     const WebFrame::Layout& l = frame.layout();   // stage, buffer, frame
//     if (frame.update(later)) ...                   // a resize, a new ratio
#pragma once

namespace silkora::web {

struct WindowMetrics {
    double cssWidth = 0;
    double cssHeight = 0;
    double devicePixelRatio = 1;
};

class WebFrame {
public:
    // The render-scale cap, in one place: at most this many buffer pixels
    // per CSS pixel, and no side longer than this. It keeps the fill cost
    // of high-density phones bounded; the browser scales the buffer up.
    static constexpr double kMaxPixelsPerCssPixel = 2.0;
    static constexpr int kMaxBufferSide = 2560;
    // The frames the game lays out, widest and narrowest.
    static constexpr double kWidestAspect = 3.0 / 4.0;
    static constexpr double kNarrowestAspect = 9.0 / 20.0;
    // Launch frames outside these heights are not laid out (a window that is
    // not shown yet reads a few pixels): the frame's height is clamped.
    static constexpr int kMinFrameHeight = 320;
    static constexpr int kMaxFrameHeight = 4096;

    struct Layout {
        double stageLeft = 0, stageTop = 0, stageWidth = 0, stageHeight = 0;  // CSS pixels
        int bufferWidth = 0, bufferHeight = 0;                              // device pixels
        int frameWidth = 0, frameHeight = 0;                                // points
    };

    // A frame chosen by the page (?size=WxH) instead of the window's: the
    // stage takes its aspect, the game lays out exactly that size.
    void setFixedFrame(int width, int height);

    // Measures the window again. False when nothing changed, and for a
    // window that has no size (a page not shown yet): the layout stays.
    bool update(const WindowMetrics& window);
    const Layout& layout() const { return layout_; }
    bool measured() const { return measured_; }

    // Frame points per CSS inch (96 CSS pixels): the density of the frame
    // the game lays out, as a screen's dots per inch. At launch that is 96
    // x the buffer's pixels per CSS pixel: devicePixelRatio x 96 under the
    // render-scale cap.
    double densityDpi() const;

private:
    Layout layout_;
    WindowMetrics window_;
    bool measured_ = false;
    int fixedWidth_ = 0, fixedHeight_ = 0;
};

}  // namespace silkora::web
