// SpriteAtlas: GPU pages that pictures are copied into, so that sprites of
// different pictures draw from one texture, in one draw call.
//
// The renderer draws each batch from one texture (choosing among several per
// fragment makes a GPU without real branching sample every one of them for
// every pixel). Sprites whose pictures sit in one page share that texture,
// and the batch stays one draw call in painter's order.
//
// A picture goes in whole, with a one-pixel border repeating its edge
// pixels, so linear filtering at its edges gives what clamping to the edge
// gives on the picture itself. The copy is made on the GPU
// (glCopyTexSubImage2D from a framebuffer holding the picture), since file
// textures keep no pixels on the CPU once uploaded.
//
// Pages are kPageSize square (what every GLES 2 phone takes), made as they
// are needed, at most kMaxPages. Pictures are placed on shelves, left to
// right, and never moved; a place dies with its texture (textureDeleted),
// and a page that holds no picture any more is freed (one empty page is
// kept, within kMaxPages, as the next new page; the second page is made
// with the first). The renderer copies a
// picture in when the texture cache uploads it (a scene being built), or
// else the first time it is drawn (route). When every page is full, a draw
// that needs room empties them all, at most once a frame (so full pages
// cannot thrash), and they fill again from what is drawn next. Render
// targets, pictures with nearest filtering and pictures larger than kMaxSide
// stay out: they draw from their own texture.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace loom {

class Texture2D;
struct Quad;

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 512;
    static constexpr int kMaxPages = 2;

    // Where a picture lies: in the page of GL name `page`, texture coordinate
    // u of the picture maps to u0 + u * du there, v likewise.
    struct Place {
        unsigned int page = 0;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };

    // Whether the texture is one the pages take: small, linearly filtered,
    // not a render target.
    static bool takes(const Texture2D& texture);

    // Where the quad's picture lies in a page, copying it in first (emptying
    // the pages once this frame if none has room: `beforeEmptying` runs
    // first, since pending draws may read places about to be written over);
    // nullptr when it draws from its own texture. Only quads whose texture
    // coordinates stay inside the picture go through a page: beyond them the
    // border would not stand in for clamping to the edge.
    const Place* route(const Texture2D& texture, unsigned int name, const Quad& quad,
                       const std::function<void()>& beforeEmptying);
    // Copies a just-uploaded picture in if the pages take it and have room
    // (a full page is left as it is: the draws that need room empty it).
    void placeUploaded(const Texture2D& texture);
    // A new frame: the pages may be emptied once more.
    void newFrame() { emptiedThisFrame_ = false; }

    // Where the texture of that GL name lies; nullptr if it is in no page.
    const Place* find(unsigned int texture) const;
    // True when the texture was tried and cannot be copied (its framebuffer
    // was incomplete): it keeps drawing from its own texture.
    bool refused(unsigned int texture) const;
    // Whether the name is one of the pages.
    bool isPage(unsigned int name) const;
    // Sets the page's filter for a draw: nearest when every quad of it lays
    // its picture's texels one to one on pixels (the very texels linear
    // filtering gives there, for less), else linear. Binds it on unit 0.
    void samplePage(unsigned int page, bool pixelExact);
    // Copies the w x h texture into a page (made if none has room) and
    // returns its place; nullptr when it does not fit or cannot be copied.
    // The framebuffer bound before is bound again afterwards. Uses texture
    // unit 0.
    const Place* add(unsigned int texture, int w, int h);
    // The texture is gone: its place is dead space, and a page left holding
    // nothing is freed.
    void textureDeleted(unsigned int texture);
    bool empty() const { return places_.empty(); }
    // Forgets every place; the pages' pixels are written over from then on.
    void clear();
    // Frees the pages and the copy framebuffer on the current context.
    void release();
    // The context is gone: drops every GL name unfreed.
    void forget();
    // GPU bytes of the pages (4 a pixel), 0 while there is none.
    size_t residentBytes() const;

private:
    struct Page {
        unsigned int texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        int pictures = 0;
        bool nearest = false;
        bool hasRoom(int fw, int fh) const;
    };
    void forgetLookup();
    Page* pageWithRoom(int fw, int fh);
    void releasePage(size_t index);
    // An empty page kept to become the next new one: making a page's
    // storage costs a software rasteriser a long frame (16 MB to clear),
    // which a scene change that needs a page cannot pay. Made with the
    // first page, and kept again when a page is freed; the pages and the
    // spare together stay within kMaxPages.
    Page spare_{};

    std::vector<Page> pages_;
    unsigned int copyFramebuffer_ = 0;
    std::unordered_map<unsigned int, Place> places_;
    std::unordered_set<unsigned int> refused_;
    bool emptiedThisFrame_ = false;
    // The last pictures routed and their places, newest at next_ - 1:
    // sprites of a few pictures interleaved find theirs without a hash.
    struct Recent {
        unsigned int texture = 0;
        const Place* place = nullptr;
    };
    static constexpr int kRecent = 8;
    Recent recent_[kRecent];
    int next_ = 0;
};

}  // namespace loom
