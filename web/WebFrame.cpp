#include "web/WebFrame.h"

#include <algorithm>
#include <cmath>

namespace silkora::web {

namespace {

// CSS lengths on whole device pixels, so that an uncapped buffer meets the
// screen's pixels one to one.
double onDevicePixels(double css, double ratio) { return std::round(css * ratio) / ratio; }

int atLeastOne(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

void WebFrame::setFixedFrame(int width, int height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
}

bool WebFrame::update(const WindowMetrics& window) {
    if (!(window.cssWidth >= 1 && window.cssHeight >= 1)) return false;
    const double ratio = window.devicePixelRatio > 0 && std::isfinite(window.devicePixelRatio)
                             ? window.devicePixelRatio
                             : 1.0;
    if (measured_ && window.cssWidth == window_.cssWidth && window.cssHeight == window_.cssHeight &&
        ratio == window_.devicePixelRatio)
        return false;
    window_ = {window.cssWidth, window.cssHeight, ratio};

    // The stage: the window's own aspect within what the game lays out.
    double lo = kNarrowestAspect, hi = kWidestAspect;
    if (fixedWidth_ > 0 && fixedHeight_ > 0) lo = hi = static_cast<double>(fixedWidth_) / fixedHeight_;
    const double aspect = std::clamp(window.cssWidth / window.cssHeight, lo, hi);
    double w = window.cssWidth, h = window.cssHeight;
    if (w > h * aspect) w = h * aspect;  // bars at the sides
    else h = w / aspect;                 // bars above and below
    Layout l;
    l.stageWidth = std::max(1.0 / ratio, onDevicePixels(w, ratio));
    l.stageHeight = std::max(1.0 / ratio, onDevicePixels(h, ratio));
    l.stageLeft = onDevicePixels((window.cssWidth - l.stageWidth) / 2, ratio);
    l.stageTop = onDevicePixels((window.cssHeight - l.stageHeight) / 2, ratio);

    // The drawing buffer: CSS size x ratio, under the cap.
    const double scale = std::min({ratio, kMaxPixelsPerCssPixel,
                                   kMaxBufferSide / std::max(l.stageWidth, l.stageHeight)});
    l.bufferWidth = atLeastOne(l.stageWidth * scale);
    l.bufferHeight = atLeastOne(l.stageHeight * scale);

    // The frame: the buffer at launch; then its height stays and its width
    // follows the stage's aspect.
    if (fixedWidth_ > 0 && fixedHeight_ > 0) {
        l.frameWidth = fixedWidth_;
        l.frameHeight = fixedHeight_;
    } else if (!measured_) {
        l.frameHeight = std::clamp(l.bufferHeight, kMinFrameHeight, kMaxFrameHeight);
        l.frameWidth = l.frameHeight == l.bufferHeight
                           ? l.bufferWidth
                           : atLeastOne(static_cast<double>(l.frameHeight) * l.bufferWidth / l.bufferHeight);
    } else {
        l.frameHeight = layout_.frameHeight;
        l.frameWidth = atLeastOne(static_cast<double>(l.frameHeight) * l.bufferWidth / l.bufferHeight);
    }

    const bool changed = !measured_ || l.stageLeft != layout_.stageLeft || l.stageTop != layout_.stageTop ||
                         l.stageWidth != layout_.stageWidth || l.stageHeight != layout_.stageHeight ||
                         l.bufferWidth != layout_.bufferWidth || l.bufferHeight != layout_.bufferHeight ||
                         l.frameWidth != layout_.frameWidth || l.frameHeight != layout_.frameHeight;
    layout_ = l;
    measured_ = true;
    return changed;
}

double WebFrame::densityDpi() const {
    if (!measured_ || layout_.stageHeight <= 0) return 96.0;
    return 96.0 * layout_.frameHeight / layout_.stageHeight;
}

}  // namespace silkora::web
