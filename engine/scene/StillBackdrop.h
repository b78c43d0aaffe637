// StillBackdrop: a background over the whole screen and the pictures laid
// on it that do not move, shown from one copy of their screen pixels.
//
// A scene's background covers the window without blending, and the
// pictures drawn right after it (its first children, say the client on a
// treatment's background) cost their whole area again every frame although
// nothing of them changes. A StillBackdrop, a child of the background
// below all its other children, draws them once into a texture of the
// screen's pixels and from then on lays that texture on the screen texel
// for texel, without blending, in their place: the very pixels they would
// have drawn, for one screen of fill, and none of them draws itself.
//
//     StillBackdrop* still = StillBackdrop::create({client, glow});
//     background->addChild(still, kBelowEverything);
//
// It shows the copy only while the copy is exact, and otherwise lets them
// draw as usual, frame by frame:
// - the background is drawn without blending (an opaque picture at full
//   opacity, whole, not turned) and covers the screen, they are children
//   of it in their drawing order, and what is drawn between them (another
//   child of the background, a child of one of them) is drawn over the
//   copy in its stead: allowed only where that gives the same pixels, when
//   it meets none of the pictures it came before (an emitter's live
//   particles, a plain node's children; other kinds stop the copy, and
//   below the background nothing may draw), the scene is not faded
//   (Node::drawOpacityScale) and the screen is the target;
// - nothing of them changed since the copy was made: the background's
//   place on the screen and their places on it, visibility, opacity,
//   colour, pictures and the parts shown. What changed is copied again
//   once it has stayed as it is for a frame (a picture fading in, a hop),
//   so a moving picture costs no copy every frame.
// The copy is drawn a band of rows a frame (they draw as usual meanwhile),
// so that no frame pays for a whole screen more; it is shown once whole.
// No copy is made while a transition runs (a copy made before it is still
// shown while exact). Pictures still being decoded are waited for: they
// draw as usual until they are in. The copy takes a screen of texture
// memory while the backdrop lives; the pictures stay (a fade or a slide
// draws them). An opaque picture drawn later in the frame (OpaqueCover)
// hides its part of the copy, which is then not drawn there.
//
// The copy's texture outlives its backdrop: the next backdrop takes it
// (while the frame keeps its size), so a scene that enters makes no new
// texture of the screen's size. A scene that wants that memory back (a
// menu of many pictures) lets go of it with keepCopyBetweenScenes(false).
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <vector>

namespace loom {

class RenderTexture;
class Sprite;
class Texture2D;

class StillBackdrop : public Node {
public:
    // `laidOn`: children of the background this is added to, in the order
    // they are drawn.
    static StillBackdrop* create(const std::vector<Sprite*>& laidOn);
    ~StillBackdrop() override;

    using Node::visit;
    void visit(const AffineTransform& parentToWorld) override;
    void draw() override;

    // Whether the last frame drawn showed the copy.
    bool showedCopy() const;

    // Whether a backdrop that goes leaves its copy's texture for the next
    // one (the default). false also lets go of a texture kept now.
    static void keepCopyBetweenScenes(bool keep);

private:
    StillBackdrop() = default;
    bool initWithPictures(const std::vector<Sprite*>& laidOn);

    // What a picture's pixels on the screen depend on.
    struct Look {
        AffineTransform place;
        bool visible = false;
        uint8_t opacity = 0;
        Color3B color;
        const Texture2D* texture = nullptr;
        Rect rect;
        bool flipX = false, flipY = false;
        BlendFunc blend;
        std::vector<Rect> parts;
        bool operator==(const Look& o) const;
    };
    static Look lookOf(const Sprite& sprite, const AffineTransform& place);
    // The looks of the background and the pictures now; empty when the
    // copy could not stand for them this frame.
    std::vector<Look> looksNow(const Sprite& backdrop) const;
    bool picturesReady(const Sprite& backdrop) const;
    // The bounds, in world space, of what `node` and its children draw now
    // (empty: nothing); false when that is not known for its kind.
    static bool drawnBounds(const Node& node, const AffineTransform& parentToWorld, Rect& bounds);
    static bool drawsNothing(const Node& node, const AffineTransform& parentToWorld);
    // Draws the next band of rows of the copy; true once the copy is whole.
    bool copyNextBand(Sprite& backdrop);

    std::vector<Sprite*> laidOn_;  // retained
    RenderTexture* copy_ = nullptr;
    std::vector<Look> copied_;     // what the copy holds
    std::vector<Look> lastFrame_;  // what the previous frame drew
    std::vector<Look> copying_;    // what the bands made so far hold
    int bandsMade_ = 0;
    unsigned int copiedGeneration_ = 0;
    unsigned long shownFrame_ = 0;
};

}  // namespace loom
