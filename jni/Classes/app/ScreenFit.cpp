#include "app/ScreenFit.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"

namespace {

loom::Size window() { return loom::Director::sharedDirector()->winSize(); }

}  // namespace

float ScreenFit::factor(float windowWidth, float windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return 1.0f;
    if (windowWidth >= kArtAspect * windowHeight) return 1.0f;
    return windowWidth / (kArtAspect * windowHeight);
}

float ScreenFit::factor() {
    const loom::Size win = window();
    return factor(win.width, win.height);
}

float ScreenFit::panelScale(float width) {
    const float f = factor();
    if (f >= 1.0f || width <= 0) return f;
    return std::min(f, kPanelShare * window().width / width);
}

float ScreenFit::panelScale(const loom::Node* panel) {
    float width = 0;
    if (panel) {
        for (const loom::Node* child : panel->getChildren()) width = std::max(width, child->boundingBox().size.width);
    }
    return panelScale(width);
}

float ScreenFit::bandX(float fraction, float backgroundWidth) {
    const float shown = window().width;
    if (factor() >= 1.0f || shown >= backgroundWidth) return fraction * backgroundWidth;
    return 0.5f * backgroundWidth + (fraction - 0.5f) * shown;
}

float ScreenFit::shiftIntoView(float left, float right, float backgroundWidth, float margin) {
    if (factor() >= 1.0f) return 0;
    const float half = 0.5f * window().width - margin;
    const float lo = 0.5f * backgroundWidth - half, hi = 0.5f * backgroundWidth + half;
    if (right - left > hi - lo) return 0.5f * backgroundWidth - 0.5f * (left + right);
    if (left < lo) return lo - left;
    if (right > hi) return hi - right;
    return 0;
}

ScreenFit::Placement ScreenFit::placeIntoView(float left, float right, float backgroundWidth, float margin) {
    Placement placement;
    placement.pivotX = 0.5f * backgroundWidth;
    if (factor() >= 1.0f) return placement;
    const float room = window().width - 2 * margin;
    const float width = right - left;
    if (width <= room || width <= 0 || room <= 0) {
        placement.shift = shiftIntoView(left, right, backgroundWidth, margin);
        return placement;
    }
    placement.scale = room / width;
    const float centre = placement.pivotX + (0.5f * (left + right) - placement.pivotX) * placement.scale;
    placement.shift = placement.pivotX - centre;
    return placement;
}

// ---------------------------------------------------------------------------
// Sizes on the glass
// ---------------------------------------------------------------------------

float ScreenFit::density() { return loom::GLView::sharedOpenGLView()->getScreenDensity(); }

float ScreenFit::pixelsForMm(float mm) { return mm * density() / 25.4f; }

float ScreenFit::pixelsForSp(float sp) { return sp * density() / 160.0f; }

float ScreenFit::millimetres(float pixels) { return pixels * 25.4f / density(); }

float ScreenFit::targetScale(float scale, const loom::Size& size, float parentScale) {
    const float shorter = std::min(size.width, size.height) * parentScale;
    if (!(shorter > 0)) return scale;
    return std::max(scale, pixelsForMm(kTargetMm) / shorter);
}

float ScreenFit::fontSize(float size, float floorSp, float drawnScale) {
    if (!(drawnScale > 0)) return size;
    return std::max(size, pixelsForSp(floorSp) / drawnScale);
}
