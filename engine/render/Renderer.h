// Renderer: the one place that talks to OpenGL ES 2.0 while a frame is drawn.
//
// Nodes submit quads and triangles in world space (points); the renderer
// batches consecutive submissions that share the blend state, textured or
// not, across up to eight textures bound at once (each vertex names its
// texture's slot), and flushes on a blend change, a ninth texture, a scissor
// change, a render-target change, or at the end of the frame. A long run of
// one texture keeps a batch of its own as well. A large quad
// (a background, a full-size layer) is drawn in a batch of its own texture
// only: choosing a texture per fragment costs a software rasteriser dearly
// over a large area, while for small sprites the saved draw calls win. A batch goes
// to GL through a vertex buffer object and an index buffer (no client-side
// arrays, so the same code runs where they do not exist, as in WebGL).
// The screen's clear at the start of a frame waits for the first draw to
// the screen: a batch holding an opaque quad over the whole frame (a
// background drawn without blending) hides it, and it is left out.
// A quad that lays its picture's texels one to one on whole pixels (a
// background, a layer, a render texture shown as it is) samples its texture
// nearest: linear filtering there gives the very texels, and on a software
// rasteriser it costs about twice as much per pixel.
//
// World points map to the viewport through an orthographic projection of
// the view size (the frame size: window points are frame pixels). A window
// smaller than the frame gets a smaller viewport and the same projection, so
// the picture scales down. While a render target is bound, the projection
// covers the target's size in points and the viewport its pixels.
//
// GL calls are only made while a context is current (hasContext()); without
// one, submissions are dropped, so logic tests can draw nothing at all.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <vector>

namespace loom {

class Texture2D;

// One vertex: position in world points, premultiplied colour, texture coords.
struct Vertex {
    Point position;
    Color4B color;
    float u = 0, v = 0;
};

// A quad: bottom left, bottom right, top left, top right.
struct Quad {
    Vertex bl, br, tl, tr;
};

class Renderer {
public:
    static Renderer& shared();

    // Textured quad (sprites, labels, render-texture display sprites).
    void drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend);
    // Untextured quad (colour layers, the message box frame).
    void drawColorQuad(const Quad& quad, const BlendFunc& blend);
    // Textured triangles, three vertices each (particles).
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const BlendFunc& blend);

    // A picture shown through a mask, in one draw: `mask` is drawn as
    // `maskQuad` (its positions, texture coordinates and vertex alpha), and
    // what it covers gets the picture sampled at the same place
    // (`toPicture` maps a world point to the picture's texture coordinates,
    // v = 0 at its top row), with the mask's alpha times the picture's,
    // thickened as if laid `layings` times over itself. Nothing outside the
    // picture. Premultiplied colours, as everywhere.
    void drawPictureThroughMask(Texture2D* picture, const AffineTransform& toPicture, Texture2D* mask,
                                const Quad& maskQuad, float layings, const BlendFunc& blend);

    // Clip drawing to a rect in world points (scroll views); nests.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    void flush();
    void beginFrame();
    void endFrame();
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    int maxBatchTextures() const { return maxUnits_; }
    int drawCallsThisFrame() const { return drawCalls_; }
    // Small pictures drawn by quads are copied into one atlas page and drawn
    // from there (on unless turned off; off, each draws from its own texture).
    void setSpriteAtlasEnabled(bool on);
    bool spriteAtlasEnabled() const { return atlasEnabled_; }
    // GPU bytes of the atlas page (0 while there is none).
    size_t atlasResidentBytes() const { return atlas_.residentBytes(); }
    // A picture just uploaded (the texture cache calls this) is copied into
    // the atlas page now if it is one the page takes and there is room, so
    // that the frame that first draws it does not pay for the copy. One
    // left out is copied when first drawn, as every generated picture is.
    void placeInSpriteAtlas(const Texture2D& texture);
    // Whether the picture is in the atlas page now.
    bool isInSpriteAtlas(const Texture2D& texture) const;

    // --- Set-up --------------------------------------------------------------
    // The frame size in points (= pixels); the projection's extent.
    void setViewSize(const Size& size);
    Size viewSize() const { return viewSize_; }
    // Where the frame lands in the default framebuffer, in pixels.
    void setViewport(int x, int y, int width, int height);
    // Clear colour used by beginFrame (premultiplied, 0..1).
    void setClearColor(const Color4F& c) { clearColor_ = c; }
    void clear(const Color4F& c);

    // True when a GL context is current on this thread.
    bool hasContext();
    // Call after a new context was made current (the second renderer init;
    // it re-initialises the drawing primitives): recompiles shaders and
    // forgets cached GL state.
    void resetAfterContextChange();
    // The context is about to go or has gone: drop pending work and GL names.
    // Platforms call it when they destroy a context; it starts a new context
    // generation, so GL names from before are known to be stale. A host that
    // learns only afterwards that its context was recreated (Android's
    // second renderer init) calls it before resetAfterContextChange().
    void contextLost();
    unsigned int contextGeneration() const { return generation_; }
    // Forget what GL state we believe is bound (someone else touched GL).
    void invalidateStateCache();

    // --- Render targets (render textures) ------------------------------------
    // Draws go to fbo with a viewport of pixelW x pixelH and a projection
    // covering pointW x pointH; pops back to what was bound before. GL gets
    // the binding when something is drawn or cleared (or the frame ends).
    void pushRenderTarget(unsigned int fbo, int pixelW, int pixelH, float pointW, float pointH);
    void popRenderTarget();
    bool renderingToTarget() const { return !targets_.empty(); }
    // The framebuffer that stands for the screen (0, or the headless
    // context's own FBO when the surface has none).
    void setDefaultFramebuffer(unsigned int fbo);
    unsigned int defaultFramebuffer() const { return defaultFramebuffer_; }

    // --- Helpers for textures and capture ------------------------------------
    void bindTexture(unsigned int glName);
    void textureDeleted(unsigned int glName);
    // Reads a texture's pixels (GL row order: bottom row first).
    bool readTexturePixels(unsigned int glName, int w, int h, std::vector<uint8_t>& out);
    // Reads the default framebuffer's viewport after flushing, top row first.
    bool readFramePixels(std::vector<uint8_t>& out, int& w, int& h);

private:
    Renderer() = default;

    struct Target {
        unsigned int fbo;
        int viewport[4];
        float pointW, pointH;
    };
    // A vertex as the batch programs read it: the slot of its texture in the
    // batch, or a slot past the last texture for an untextured one.
    struct BatchVertex {
        float x, y;
        Color4B color;
        float u, v;
        float slot;
    };

    bool ensureGL();
    // Makes room for a submission with `texture` (0: none) and `blend`,
    // flushing first when they do not fit the batch; the texture's slot.
    // `object` is the texture's own (nullptr for the atlas page, whose
    // sampling never changes) and `pixelExact` whether this submission may
    // sample it nearest.
    float prepare(unsigned int texture, const BlendFunc& blend, size_t vertices, bool large,
                  const Texture2D* object = nullptr, bool pixelExact = false);
    float prepareQuad(unsigned int texture, const Quad& q, const BlendFunc& blend,
                      const Texture2D* object = nullptr, bool pixelExact = false);
    // Whether the quad, drawn into the current target, is an upright
    // rectangle on whole pixels whose texels (of a w x h texture) fall one to
    // one on its pixels, flipped or not.
    bool mapsTexelsToPixels(const Quad& q, int w, int h) const;
    // An empty batch, with none of its texture, colour or shape flags.
    void clearBatch();
    void append(const Vertex& v, float slot);
    // Two triangles, bl-br-tl and br-tr-tl, of one texture slot.
    void appendQuad(const Quad& q, float slot);
    // Where the quad's picture lies in the atlas page, copying it in first;
    // nullptr when it draws from its own texture.
    const SpriteAtlas::Place* atlasPlace(const Texture2D& texture, unsigned int name, const Quad& q);
    // Small, linearly filtered pictures go in the page; render targets never.
    static bool atlasTakes(const Texture2D& texture);
    // Copies the picture of that GL name into the page; nullptr when it has
    // no room or the copy is refused (a page left holding nothing is freed).
    const SpriteAtlas::Place* copyIntoAtlas(unsigned int name, int w, int h);
    // Binds the framebuffer and viewport of the current target (the last
    // pushed, or the screen) if GL holds others. Pushing and popping a
    // target only records it; what draws or clears binds it, so a tip drawn
    // into a render texture again and again rebinds nothing.
    void applyTarget();
    // The frame's clear of the screen, if it is still to come; `covered`
    // when what is about to be drawn hides all of it. The screen is bound.
    void settleScreenClear(bool covered);
    void forgetAtlasLookup();
    void bindUnit(int unit, unsigned int name);
    void applyProjection(float w, float h);
    void applyScissor();
    Rect currentScissorPixels() const;
    void applyBlend(const BlendFunc& blend);
    void applyAttributes();
    // The projection's extent for the current target, uploaded to program
    // `p` (its serial slot `serialIndex`) if it has not seen it yet.
    void useProgram(const ShaderCache::Program& p, int serialIndex);

    std::vector<BatchVertex> batch_;
    std::vector<uint16_t> indices_;
    unsigned int batchTextures_[8] = {};
    const Texture2D* batchTextureObjects_[8] = {};
    bool batchPixelExact_[8] = {};
    int batchTextureCount_ = 0;
    bool batchHasColor_ = false;
    bool batchPlainOnly_ = false;  // holds a large quad: one texture, or colour only
    bool batchAllWhite_ = true;    // every vertex opaque white: the texel needs no colour multiply
    bool batchQuadsOnly_ = true;   // no triangles from drawTriangles: the shared quad indices serve
    bool batchCoversFrame_ = false;  // holds an opaque quad over the whole screen
    bool screenClearPending_ = false;
    BlendFunc batchBlend_;
    int maxUnits_ = 8;
    unsigned int vertexBuffer_ = 0, indexBuffer_ = 0;
    // Indices of quads (two triangles each, four vertices apart), made once
    // for as many quads as the largest batch held: a batch of quads only
    // uploads no indices.
    unsigned int quadIndexBuffer_ = 0;
    size_t quadIndexCapacity_ = 0;
    void bindQuadIndices(size_t quads);
    SpriteAtlas atlas_;
    bool atlasEnabled_ = true;
    bool atlasEmptiedThisFrame_ = false;  // emptied at most once a frame, so a full page cannot thrash
    unsigned int lastAtlasTexture_ = 0;   // the last picture looked up and its place
    const SpriteAtlas::Place* lastAtlasPlace_ = nullptr;

    // What we last told GL, so unchanged state is not sent again.
    void forgetGLState();
    unsigned int boundUnits_[8] = {};
    int activeUnit_ = -1;
    unsigned int currentProgram_ = 0;
    bool blendKnown_ = false;
    BlendFunc currentBlend_;
    bool attribsReady_ = false;
    bool framebufferKnown_ = false, viewportKnown_ = false;
    unsigned int boundFramebuffer_ = 0;
    int boundViewport_[4] = {};
    unsigned int projectionSerial_ = 1;
    float projW_ = 0, projH_ = 0;
    // Projection uploaded per program: the textured, colour, batch, plain
    // textured and masked picture ones.
    unsigned int programSerial_[4 + 8] = {};
    // The masked picture program's picture map and layings, as last sent.
    float maskedUniforms_[7] = {};
    bool maskedUniformsKnown_ = false;
    unsigned int defaultFramebuffer_ = 0;
    bool glReady_ = false;

    Size viewSize_{600, 800};
    int viewport_[4] = {0, 0, 600, 800};
    bool viewportSet_ = false;
    Color4F clearColor_{0, 0, 0, 1};
    float projection_[16] = {};
    std::vector<Target> targets_;
    std::vector<Rect> scissors_;  // world rects, already intersected

    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    unsigned int generation_ = 1;
};

}  // namespace loom
