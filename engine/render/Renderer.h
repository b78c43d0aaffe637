// Renderer: the one place that talks to OpenGL ES 2.0 while a frame is drawn.
//
// Nodes submit quads and triangles in world space (points); the renderer
// batches consecutive submissions that share texture, shader and blend
// state, and flushes on a state change, a scissor change, a render-target
// change, or at the end of the frame.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"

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

    // Clip drawing to a rect in world points (scroll views); nests.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    void flush();
    void beginFrame();
    void endFrame();
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }

private:
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
};

}  // namespace loom
