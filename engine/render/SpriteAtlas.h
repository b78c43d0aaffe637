// SpriteAtlas: one GPU page that small pictures are copied into, so that
// sprites of different pictures draw from a single texture.
//
// Choosing among several bound textures per fragment makes a software
// rasteriser sample every one of them for every pixel (it runs all the
// branches), so a batch of sprites from five pictures costs five texture
// reads a pixel. Sprites whose pictures sit in this page need one read, and
// the batch stays one draw call in painter's order.
//
// A picture goes in whole, with a one-pixel border repeating its edge
// pixels, so linear filtering at its edges gives what clamping to the edge
// gives on the picture itself. The copy is made on the GPU
// (glCopyTexSubImage2D from a framebuffer holding the picture), since file
// textures keep no pixels on the CPU once uploaded.
//
// Pictures are placed on shelves, left to right, and never moved; a place
// dies with its texture (textureDeleted). The renderer copies a picture in
// when the texture cache uploads it (a scene being built), or else the
// first time it is drawn. When the page is full a draw that needs room
// empties it (clear) and it fills again from what is drawn next. Render
// targets, pictures with nearest filtering and pictures larger than
// kMaxSide stay out: they draw from their own texture as before.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace loom {

class SpriteAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxSide = 128;

    // Where a picture lies in the page: texture coordinate u of the picture
    // maps to u0 + u * du in the page, v likewise.
    struct Place {
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };

    // The page's GL name (0 while there is none).
    unsigned int page() const { return page_; }
    // Where the texture of that GL name lies; nullptr if it is not in the page.
    const Place* find(unsigned int texture) const;
    // True when the texture was tried and cannot be copied (its framebuffer
    // was incomplete): it keeps drawing from its own texture.
    bool refused(unsigned int texture) const;
    // Whether a w x h picture fits in what is left of the page.
    bool hasRoom(int w, int h) const;
    // Copies the w x h texture into the page (made on first use) and returns
    // its place; nullptr when it does not fit or cannot be copied. The
    // framebuffer bound before is bound again afterwards. Uses texture unit 0.
    const Place* add(unsigned int texture, int w, int h);
    // The texture is gone: its place is dead space until the page is emptied.
    // True when the page holds nothing any more.
    bool textureDeleted(unsigned int texture);
    bool empty() const { return places_.empty(); }
    // Forgets every place; the page's pixels are written over from then on.
    void clear();
    // Frees the page and the copy framebuffer on the current context.
    void release();
    // The context is gone: drops every GL name unfreed.
    void forget();
    // GPU bytes of the page (4 a pixel), 0 while there is none.
    size_t residentBytes() const;

private:
    bool ensurePage();

    unsigned int page_ = 0;
    unsigned int copyFramebuffer_ = 0;
    std::unordered_map<unsigned int, Place> places_;
    std::unordered_set<unsigned int> refused_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace loom
