// RenderTexture: an offscreen picture that nodes are drawn into, shown
// through its display sprite (a child, so fading or hiding that sprite acts
// on what is shown).
//
// The size is given in points; the texture holds points x content scale
// factor pixels, filtered linearly, and starts transparent black. Drawing:
//
//     tip->setPosition(p);      // in the render texture's own space
//     rt->drawNode(tip);        // begin (no clearing), draw tip once, end
//
//     rt->begin();              // several drawings in one go
//     tip->visit(AffineTransform::identity());
//     picture->visit(AffineTransform::identity());
//     rt->end();
//
// drawNode draws the node with its own position, scale, rotation and blend
// function only: its parent's transform is ignored, even for a node that is
// in the scene tree (plain visit() would apply the tree's transform). A
// drawing costs what is drawn, never the texture's size.
//
// A render texture knows when it is empty (created, or cleared to
// transparent black, and not drawn into since); its display sprite then
// draws nothing, and one never drawn into holds no GL storage.
//
// The render texture's node has the content size of the picture and is
// anchored at its centre; its display sprite fills it, but draws only the
// shown parts when the owner knows that nothing will ever be drawn outside
// them (say, a layer of hair that is only erased): the screen then pays for
// those parts alone. A size below one
// pixel or above 8192 is logged and clamped, never refused: a missing
// picture must not take the scene down with it.
//
// A picture still being decoded (loaded while a scene is built for a
// transition) is drawn with drawPictureWhenReady: at once if its texture is
// not waiting for a decode, else on the frame the texture cache uploads it
// (its whenUploaded answer), and at the latest when this render texture is
// next shown, drawn into or read (which then waits for the decode). Pictures given so are drawn in the order given, before any later
// drawing; a clear drops those not drawn yet.
//
// Context loss: the pixels are read back by TextureCache::willLoseContext()
// (which HeadlessGLContext and the SDL window call before they destroy their
// context) or by TextureCache::reloadAllTextures() while the old context is
// still current; the framebuffer is made again on the next begin().
#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace loom {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    // A texture of exactly these pixels, drawn into with a point a pixel
    // whatever the content scale: a copy of the screen's pixels (world
    // points are the frame's pixels). Its display sprite is hidden; its
    // texture is what is shown.
    static RenderTexture* createOfPixels(int pixelsWide, int pixelsHigh);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears to a premultiplied colour (0..1), keeping nothing.
    void clear(float r, float g, float b, float a);
    // begin(), node->visit() with its own transform, end().
    void drawNode(Node* node);
    // drawNode(picture), once the picture's pixels are decoded (see above).
    void drawPictureWhenReady(Sprite* picture);
    bool hasPicturesWaiting() const { return !waiting_.empty(); }
    bool isEmpty() const;
    // Only `parts` (points, this texture's space, widened to whole pixels
    // and kept inside the texture) are shown from now on; what lies outside
    // them must stay transparent. No parts (or none inside) shows all.
    void setShownParts(const std::vector<Rect>& parts);
    // The same promise, kept by clipping instead: the whole texture is drawn
    // with the screen clipped to the bounds of `parts` and a texel around
    // them, so every pixel is the very one the whole texture gives (parts
    // drawn as quads of their own may be filtered a level apart at their
    // edges), for the fill of the bounds. No parts: no clip.
    void setShownBounds(const std::vector<Rect>& parts);

    // Draws the pictures still waiting first.
    using Node::visit;
    void visit(const AffineTransform& parentToWorld) override;

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }
    bool isDrawing() const { return drawing_; }

    // The picture's pixels (premultiplied RGBA, top row first); false
    // without a GL context.
    bool readPixels(Image& out);

private:
    RenderTexture() = default;
    bool initWithPixels(int pixelsWide, int pixelsHigh);
    bool ensureFramebuffer();
    void beginDrawing();
    // Draws the waiting pictures in order: all of them (waiting for their
    // decodes), or only up to the first whose texture is still decoding.
    void drawWaitingPictures(bool all);
    void dropWaitingPictures();
    // Storage not made yet is made unfilled when `first` (drawn next)
    // replaces every pixel anyway: nothing to fill and send for a bake.
    void leaveUnfilledUnder(const Node* first);

    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    unsigned int fbo_ = 0;
    unsigned int fboTexture_ = 0;     // the texture name the framebuffer was made for
    unsigned int fboGeneration_ = 0;
    bool drawing_ = false;
    Size drawingPoints_;  // the projection's extent when set; else the texture's points
    Rect shownBounds_;    // this node's space; empty: not clipped
    std::vector<Sprite*> waiting_;  // retained, for drawPictureWhenReady
    float savedOpacityScale_ = 1;
};

}  // namespace loom
