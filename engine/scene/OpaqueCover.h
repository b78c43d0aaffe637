// OpaqueCover: pictures that hide, on the screen, what is drawn before them.
//
// A panel laid over a scene (a gate, a notice) is an opaque picture but for
// its corners: at full opacity its picture's opaque interior
// (Texture2D::opaqueInterior) replaces every pixel under it, so the
// background and whatever else was drawn there before it need not be drawn
// there at all. A sprite kept here is such a cover. Before the screen's
// drawing the director asks where each kept sprite of the running scene
// will hide what lies below it this frame (gather), in whole screen pixels
// well inside its opaque texels; a sprite drawn before it in the frame is
// then drawn, its very quad, through scissors around that (Sprite::draw),
// so its pixels outside come out as they always do and none are shaded
// under the cover. A cover ends when its sprite draws itself, so it and
// what comes after it are drawn whole. The screen's pixels are the ones
// drawing everything would give.
//
//     OpaqueCover::shared().keep(panelBackground);  // forgotten when it goes
//
// A kept sprite hides nothing in a frame where it is not sure to draw its
// interior opaque on the screen: it or a node above it hidden, not at full
// opacity (or the scene faded), its picture not decoded yet or without an
// opaque interior, turned, drawn in parts, or with a blend other than the
// usual one, or where screen points are not the screen's pixels (a window
// scaled down). Only for sprites drawn straight to the screen, not inside a
// render texture or a scroll view's clip.
#pragma once

#include "engine/base/Rect.h"

#include <functional>
#include <vector>

namespace loom {

class Node;
class Sprite;

class OpaqueCover {
public:
    static OpaqueCover& shared();

    void keep(Sprite* sprite);
    // Also done when the sprite is destroyed.
    void forget(const Sprite* sprite);

    // Before the screen's drawing: where each kept sprite under `scene` will
    // hide what is drawn before it (world rects of whole pixels).
    void gather(const Node* scene);
    // After it: nothing is hidden any more.
    void clear() { pending_.clear(); }
    // A sprite starts drawing: its own cover ends.
    void drawing(const Sprite* sprite);

    // Runs `draw`, whose draws shade only inside `box` (world points), so
    // that it shades nothing a cover still to be drawn hides: through
    // scissors around the covers, the very draws, so every pixel outside
    // them comes out as without. With `clip`, it shades nothing outside
    // `box` either (the box of a picture's painted pixels, say), where the
    // saving is worth a draw call. On the screen only; elsewhere it runs
    // `draw` as it is.
    void drawUncovered(const Rect& box, bool clip, const std::function<void()>& draw) const;

    // The parts of `world` (a rect of whole screen pixels) that no cover
    // still to be drawn hides, not overlapping, in `pieces`; false (and
    // `pieces` left as it was) when no cover hides any of it, or too little
    // of it to pay for the draw calls of its pieces.
    bool cut(const Rect& world, std::vector<Rect>& pieces) const;

    // Where a kept sprite would hide what lies below it now (world rect of
    // whole pixels), or false; `scene` the root it must be drawn under.
    static bool coverOf(const Sprite& sprite, const Node* scene, Rect& world);
    // Each piece of a cut costs a draw call: a cut is made only where the
    // covers hide at least this many pixels a piece.
    static constexpr float kLeastHiddenPerPiece = 128 * 128;

    // Whether a cover still to be drawn in this frame hides anything.
    bool hidesAnything() const { return !pending_.empty(); }

private:
    OpaqueCover() = default;
    struct Pending {
        const Sprite* sprite;
        Rect world;
    };
    std::vector<Sprite*> kept_;
    std::vector<Pending> pending_;
};

}  // namespace loom
