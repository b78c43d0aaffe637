// QuadBatch: the frame's pending draws, grouped into parts that each go to
// GL as one draw call from one texture with one blend pair. CPU only: it
// makes no GL call, so where batches break and which program draws them is
// tested without a context.
//
// A draw joins the part of its texture and blend if no part after that one
// overlaps it on screen (boxes in points, touching counts as overlapping):
// a draw moves only ahead of draws it does not touch, so every pixel comes
// out as in painter's order. Otherwise it starts a part at the end. The
// search looks back over the last kLookBack parts. A part holds at most
// kMaxVertices vertices (16-bit indices).
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/ShaderCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace loom {

class Texture2D;

class QuadBatch {
public:
    static constexpr size_t kMaxVertices = 65535;
    static constexpr int kLookBack = 16;

    // A box in points: the smallest upright rectangle around a draw.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
        void grow(const Box& o);
    };

    // What one draw call draws: one texture (0: colours only), one blend.
    struct Part {
        unsigned int texture = 0;
        // The texture's object, whose filter the draw sets (nullptr for an
        // atlas page, whose filter the atlas sets). Never read here.
        const Texture2D* object = nullptr;
        BlendFunc blend;
        bool pixelExact = true;  // every quad lays its texels one to one on pixels
        bool allWhite = true;    // every vertex opaque white: the texel needs no colour multiply
        bool quadsOnly = true;   // no triangles: the shared quad indices serve
        bool coversFrame = false;  // holds an opaque quad over the whole frame
        Box bounds;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;  // triangles' own, from the part's first vertex; empty while quadsOnly
    };

    // A quad of `texture` (0: colour only). `exact` whether it may sample its
    // texture nearest, `coversFrame` whether it is opaque over the whole frame.
    void addQuad(const Quad& quad, unsigned int texture, const Texture2D* object, const BlendFunc& blend, bool exact,
                 bool coversFrame);
    // Textured triangles, three vertices each (count a multiple of 3, at most
    // kMaxVertices).
    void addTriangles(const Vertex* vertices, int count, unsigned int texture, const Texture2D* object,
                      const BlendFunc& blend);

    bool empty() const { return used_ == 0; }
    int partCount() const { return used_; }
    const Part& part(int i) const { return parts_[static_cast<size_t>(i)]; }
    size_t vertexCount() const;
    // Whether a pending part draws from that texture.
    bool uses(unsigned int texture) const;
    // Whether a pending part holds an opaque quad over the whole frame.
    bool coversFrame() const;
    // Empties the batch (the parts' storage is kept for the next frame).
    void clear();

    // The plainest program that draws the part.
    static ShaderCache::Kind programFor(const Part& part);

private:
    Part& partFor(unsigned int texture, const BlendFunc& blend, const Box& box, size_t vertices);

    std::vector<Part> parts_;
    int used_ = 0;
};

}  // namespace loom
