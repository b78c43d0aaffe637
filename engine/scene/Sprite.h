// Sprite: a picture (or a rect of one) drawn as a textured quad.
//
// The content size is the texture rect's size in points (pixel size divided
// by the content scale factor). Vertex colours carry the displayed colour
// times the displayed opacity (premultiplied). A sprite made from a missing
// file has no texture and zero size and draws nothing; the texture cache
// has logged the file.
//
// A sprite can be told where its pixels are (`setDrawnParts`): it then
// draws only those parts, as long as its blend leaves the target as it is
// under a transparent pixel; under another (a mask) it draws the whole quad.
//
// A picture the art tool stored trimmed (PictureTrims) makes a sprite of
// the whole picture's size whose texture holds only the stored part: it
// draws its parts (the stored part, or the parts the trim lists) at their
// place, so what shows is the whole picture's. Its whole quad samples the
// margin from the stored part's transparent edge.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace loom {

class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // Never nullptr: a missing file gives an empty sprite.
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Shows the whole texture and takes its size.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The part of the texture shown, in points, its origin measured from the
    // picture's top-left corner; the content size follows.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Where the pixels may be, in local points, not overlapping: only these
    // parts are drawn (see above). Empty: the whole content. A new texture
    // rect forgets them.
    void setDrawnParts(std::vector<Rect> parts) { parts_ = std::move(parts); }
    const std::vector<Rect>& drawnParts() const { return parts_; }
    bool isTrimmed() const { return trimmed_; }
    // Replaces the picture with another file (nothing changes if it is missing).
    bool setImageFile(const std::string& path);

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The quad in local space (points) with texture coordinates (v = 0 at
    // the top row) and white vertex colours.
    Quad localQuad() const;
    // The quad as draw() submits it: in the visit's world space, coloured.
    Quad worldQuad() const;
    Color4B vertexColor() const;
    // Where a point of the parent's space falls in the texture, as texture
    // coordinates of the local quad's kind (v = 0 at the top row).
    AffineTransform parentToTextureCoords() const;

    // Whether drawing it into a render target (visited in its parent's
    // space) replaces every pixel of `area` (the parent's points) whatever
    // lay there: a visible, upright, untrimmed picture, opaque in every
    // pixel, drawn whole at full opacity under a blend that then keeps
    // nothing of the target, over all of the area. Waits for its decode.
    bool replacesAll(const Rect& area) const;

    void draw() override;
    // Its pixels are on the screen already in the frame being drawn (a
    // StillBackdrop drew a copy of them): its own draw leaves them.
    void shownByCopyThisFrame();

protected:
    Sprite() = default;
    // Shows a whole texture that holds the part `stored` (points, from the
    // bottom left) of a picture of `whole` size, drawn as `parts`.
    void setTrimmedTexture(Texture2D* texture, const Size& whole, const Rect& stored, std::vector<Rect> parts);
    // The local quad's part over `part` (local points), texture
    // coordinates following.
    Quad partOf(const Quad& local, const Rect& part) const;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool trimmed_ = false;
    Rect stored_;  // when trimmed: where the texture's pixels sit in the content
    std::vector<Rect> parts_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    unsigned long shownByCopyFrame_ = 0;
};

}  // namespace loom
