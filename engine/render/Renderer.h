// Renderer: the one place that draws a frame through OpenGL ES 2.0.
//
// Nodes submit quads and triangles in world space (points); the renderer
// gathers them in a QuadBatch, whose parts each go to GL as one draw call
// from one texture with one blend pair, and draws what it holds on a
// scissor change, a render-target change, or at the end of the frame. A
// draw that does not touch the draws after a part of its texture joins that
// part, so draws are grouped by texture where the order allows it and every
// pixel is as in painter's order. Pictures small enough go through the
// sprite atlas's pages (SpriteAtlas), so sprites of different pictures share
// one texture and one draw. A batch goes to GL through one vertex buffer and
// index buffers (no client-side arrays, so the same code runs where they do
// not exist, as in WebGL); GLStateCache keeps what GL was last told.
//
// The screen's clear at the start of a frame waits for the first draw to
// the screen: a batch holding an opaque quad over the whole frame (a
// background drawn without blending) hides it, and it is left out.
// A quad that lays its picture's texels one to one on whole pixels (a
// background, a layer, a render texture shown as it is) samples its texture
// nearest (mapsTexelsToPixels): linear filtering there gives the very
// texels, and on a software rasteriser it costs about twice as much per
// pixel.
//
// The renderer counts the pixels it shades each frame: every quad's and
// triangle's area in pixels, clipped to its target and scissor, in every
// target. overdrawLastFrame() gives them in screens (the screen's pixels).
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
#include "engine/render/GLStateCache.h"
#include "engine/render/PixelExact.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <vector>

namespace loom {

class Texture2D;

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
    // Pixels shaded in the last frame, in every target.
    double shadedPixelsLastFrame() const { return shadedLastFrame_; }
    // The same in screens: over the screen's pixels (its viewport).
    double overdrawLastFrame() const;
    // Between beginFrame and endFrame: pixels shaded so far in the frame,
    // and which frame it is (counted from 1): what a drawing node takes
    // from this tells where the frame's pixels go.
    bool drawingFrame() const { return inFrame_; }
    double shadedPixelsSoFar() const { return shaded_; }
    unsigned long frameNumber() const { return frames_; }
    // Small pictures drawn by quads are copied into the atlas pages and drawn
    // from there (on unless turned off; off, each draws from its own texture).
    void setSpriteAtlasEnabled(bool on);
    bool spriteAtlasEnabled() const { return atlasEnabled_; }
    // GPU bytes of the atlas pages (0 while there is none).
    size_t atlasResidentBytes() const { return atlas_.residentBytes(); }
    // A picture just uploaded (the texture cache calls this) is copied into
    // a page now if it is one the pages take and there is room, so that the
    // frame that first draws it does not pay for the copy. One left out is
    // copied when first drawn, as every generated picture is.
    void placeInSpriteAtlas(const Texture2D& texture);
    // Whether the picture is in a page now.
    bool isInSpriteAtlas(const Texture2D& texture) const;

    // --- Set-up --------------------------------------------------------------
    // The frame size in points (= pixels); the projection's extent.
    void setViewSize(const Size& size);
    Size viewSize() const { return viewSize_; }
    // Whether a screen point is one of the screen's pixels (the viewport
    // is the frame's size, at the framebuffer's corner).
    bool screenPointsArePixels() const;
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

    // --- Helpers for textures and read-back ----------------------------------
    void bindTexture(unsigned int glName);
    void textureDeleted(unsigned int glName);
    // Draws what is pending, so that GL can be read; false without a context.
    bool prepareReadBack();
    // The same, with the screen's framebuffer bound and the frame's pending
    // clear done; `viewport` gets where the frame lies in it.
    bool prepareScreenReadBack(int viewport[4]);

private:
    Renderer() = default;

    struct Target {
        unsigned int fbo;
        int viewport[4];
        float pointW, pointH;
    };

    bool ensureGL();
    // What context loss and a context change both drop: pending work, the
    // stacks, cached GL state and every GL name of the context.
    void dropContextState();
    // Where points of the current target land in its pixels.
    PixelMapping pixelMapping() const;
    // Counts the shaded pixels of a convex polygon in points (corners in order).
    void countShaded(const Point* corners, int count);
    void countShaded(const Quad& q);
    // Whether the quad is opaque over the whole screen, unclipped.
    bool coversFrame(const Quad& q, const BlendFunc& blend) const;
    // Binds the framebuffer and viewport of the current target (the last
    // pushed, or the screen) if GL holds others. Pushing and popping a
    // target only records it; what draws or clears binds it, so a tip drawn
    // into a render texture again and again rebinds nothing.
    void applyTarget();
    // The frame's clear of the screen, if it is still to come; `covered`
    // when what is about to be drawn hides all of it. The screen is bound.
    void settleScreenClear(bool covered);
    void applyProjection(float w, float h);
    void applyScissor();
    Rect currentScissorPixels() const;
    // The projection's extent for the current target, uploaded to the
    // program of that kind if it has not seen it yet.
    void useProgram(const ShaderCache::Program& p, ShaderCache::Kind kind);
    // Binds the index buffer of quads (two triangles each, four vertices
    // apart), made once for as many quads as the largest part held.
    void bindQuadIndices(size_t quads);
    void drawPart(const QuadBatch::Part& part, size_t firstVertex);
    // The cached state that is not GL's bindings: projections sent, the
    // masked picture's uniforms.
    void forgetGLState();

    QuadBatch batch_;
    std::vector<Vertex> staging_;  // the parts' vertices in one run, when there are several
    GLStateCache gl_;
    SpriteAtlas atlas_;
    bool atlasEnabled_ = true;
    bool screenClearPending_ = false;
    unsigned int vertexBuffer_ = 0, indexBuffer_ = 0, quadIndexBuffer_ = 0;
    size_t quadIndexCapacity_ = 0;

    unsigned int projectionSerial_ = 1;
    float projW_ = 0, projH_ = 0;
    unsigned int programSerial_[ShaderCache::KindCount] = {};
    // The masked picture program's picture map and layings, as last sent.
    float maskedUniforms_[7] = {};
    bool maskedUniformsKnown_ = false;
    unsigned int defaultFramebuffer_ = 0;
    bool glReady_ = false;

    Size viewSize_{600, 800};
    int viewport_[4] = {0, 0, 600, 800};
    bool viewportSet_ = false;
    Color4F clearColor_{0, 0, 0, 1};
    float projection_[4] = {};  // x, y scale; x, y offset
    std::vector<Target> targets_;
    std::vector<Rect> scissors_;  // world rects, already intersected

    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    double shaded_ = 0;
    double shadedLastFrame_ = 0;
    unsigned long frames_ = 0;
    bool inFrame_ = false;
    unsigned int generation_ = 1;
};

}  // namespace loom
