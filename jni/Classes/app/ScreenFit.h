// ScreenFit: how the layout, authored for 3:4 frames, fits the narrower
// frames of phones (9:16 to 9:20) and 10:16 tablets.
//
// The background always covers the window: on a narrow frame it is wider
// than the window, centred, and its sides are cut off. Positions given as
// fractions of the window follow the window, but sizes follow its height,
// so on a narrow frame a button or a panel would be too wide for it. One
// rule brings everything in:
//
// - what a child must see or touch (buttons, tiles, panels, the HUD, the
//   bar, the hand) is scaled by factor(): W / (0.75 H), so that it takes
//   the same share of the window's width as on a 3:4 frame; a panel takes
//   at most 0.92 W (panelScale);
// - what is placed on the background by a fraction of its width is placed
//   by that fraction of the part of it the window shows (bandX), and what
//   is laid over the art can be moved into that part (shiftIntoView); what
//   is wider than that part is also scaled down, about the background's
//   bottom centre, until it fits (placeIntoView).
//
// On frames at least as wide as 3:4 all of these change nothing: factor 1,
// bandX the plain fraction, no shift.
//
// On top of that, sizes on the glass: the screen's density (told by the
// host, see GLView) turns millimetres and sp into pixels, and nothing a
// finger taps is smaller than kTargetMm on its shorter side, no text a
// parent reads below kParentTextSp, no label for the child below
// kChildTextSp. A layout asks for the scale or size it wants and gets at
// least the floor (targetScale, fontSize); on tablets the floors are below
// what the art gives, so nothing changes there.
//
//     button->setScale(1.2f * ScreenFit::factor());
//     board->setScale(ScreenFit::panelScale(board->getContentSize().width));
//     tool->setPositionX(ScreenFit::bandX(0.7f, backgroundSize.width));
//     const ScreenFit::Placement fit = ScreenFit::placeIntoView(faceLeft, faceRight, W, margin);
//     node->setPosition(fit.apply(node->getPosition()));
//     node->setScale(fit.scale * node->getScale());
#pragma once

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace loom {
class Node;
}

class ScreenFit {
public:
    // Width over height of the art's own frame (768 x 1024).
    static constexpr float kArtAspect = 0.75f;
    // The largest share of the window's width a panel takes.
    static constexpr float kPanelShare = 0.92f;

    // 1 on frames at least as wide as 3:4, else W / (0.75 H).
    static float factor();
    static float factor(float windowWidth, float windowHeight);
    // The scale of a panel `width` points wide at scale 1: 1 on wide frames,
    // else factor(), and no more than 0.92 W / width.
    static float panelScale(float width);
    // The same for a window-sized panel layer, by its widest child (the
    // panel's picture).
    static float panelScale(const loom::Node* panel);
    // The x, in the background's space, of a fraction of the background's
    // width, read as a fraction of the part of it the window shows (the
    // background centred on the window).
    static float bandX(float fraction, float backgroundWidth);
    // The shift along x that brings [left, right] (background points, the
    // background centred on the window) inside the part of it the window
    // shows, less `margin` on each side; centred on the window when it is
    // wider than that. 0 on wide frames and when it is inside already.
    static float shiftIntoView(float left, float right, float backgroundWidth, float margin = 0);

    // Where art laid out in the background's points goes so that a span of
    // it lies in view: scaled by `scale` about the background's bottom
    // centre (pivotX, 0), then moved along x by `shift`. Nothing changes
    // (scale 1, shift 0) on wide frames and for a span in view already.
    struct Placement {
        float scale = 1;
        float shift = 0;
        float pivotX = 0;
        loom::Point apply(const loom::Point& p) const {
            if (scale == 1) return loom::Point(p.x + shift, p.y);  // exactly as laid out, moved
            return loom::Point(pivotX + (p.x - pivotX) * scale + shift, p.y * scale);
        }
    };
    // The placement that brings [left, right] inside the part of the
    // background the window shows, less `margin` on each side: moved as
    // shiftIntoView moves it when it fits, else scaled down until it does
    // and centred on the window.
    static Placement placeIntoView(float left, float right, float backgroundWidth, float margin = 0);

    // ---- Sizes on the glass ---------------------------------------------------
    // Android's touch target floor (48 dp) is about 9 mm on real screens.
    static constexpr float kTargetMm = 9.0f;
    // Font sizes (the em), in sp: 1/160 inch at the default font scale.
    static constexpr float kParentTextSp = 12.0f;
    static constexpr float kChildTextSp = 16.0f;

    // The screen's density, pixels per inch (GLView::getScreenDensity).
    static float density();
    static float pixelsForMm(float mm);
    static float pixelsForSp(float sp);
    static float millimetres(float pixels);
    // At least `scale`, and at least what makes a target of `size` (points
    // at scale 1), drawn inside parents scaled by `parentScale`, kTargetMm
    // on its shorter side.
    static float targetScale(float scale, const loom::Size& size, float parentScale = 1);
    // At least `size` (points), and at least `floorSp` once drawn at
    // `drawnScale` (the scale of the label and its parents).
    static float fontSize(float size, float floorSp, float drawnScale = 1);
};
