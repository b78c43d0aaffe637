#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace loom {

namespace {

bool opaqueWhite(const Vertex& v) {
    return v.color.r == 255 && v.color.g == 255 && v.color.b == 255 && v.color.a == 255;
}

}  // namespace

void QuadBatch::Box::grow(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

QuadBatch::Part& QuadBatch::partFor(unsigned int texture, const BlendFunc& blend, const Box& box, size_t vertices) {
    for (int i = used_ - 1, looked = 0; i >= 0 && looked < kLookBack; --i, ++looked) {
        Part& p = parts_[static_cast<size_t>(i)];
        if (p.texture == texture && p.blend == blend && p.vertices.size() + vertices <= kMaxVertices) {
            p.bounds.grow(box);
            return p;
        }
        // Passing this part would draw over it, or under it, out of order.
        if (p.bounds.touches(box)) break;
    }
    if (static_cast<size_t>(used_) == parts_.size()) parts_.emplace_back();
    Part& p = parts_[static_cast<size_t>(used_++)];
    p.texture = texture;
    p.object = nullptr;
    p.blend = blend;
    p.pixelExact = true;
    p.allWhite = true;
    p.quadsOnly = true;
    p.coversFrame = false;
    p.bounds = box;
    p.vertices.clear();
    p.indices.clear();
    return p;
}

void QuadBatch::addQuad(const Quad& q, unsigned int texture, const Texture2D* object, const BlendFunc& blend,
                        bool exact, bool coversFrame) {
    const Box box{std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
                  std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y}),
                  std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
                  std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y})};
    Part& p = partFor(texture, blend, box, 4);
    p.object = object;
    p.pixelExact = p.pixelExact && exact;
    p.allWhite = p.allWhite && opaqueWhite(q.bl) && opaqueWhite(q.br) && opaqueWhite(q.tl) && opaqueWhite(q.tr);
    p.coversFrame = p.coversFrame || coversFrame;
    if (!p.quadsOnly) {
        const auto first = static_cast<uint16_t>(p.vertices.size());
        p.indices.insert(p.indices.end(), {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                           static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 3),
                                           static_cast<uint16_t>(first + 2)});
    }
    p.vertices.insert(p.vertices.end(), {q.bl, q.br, q.tl, q.tr});
}

void QuadBatch::addTriangles(const Vertex* vertices, int count, unsigned int texture, const Texture2D* object,
                             const BlendFunc& blend) {
    if (count < 3) return;
    Box box{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x, vertices[0].position.y};
    bool white = true;
    for (int i = 0; i < count; ++i) {
        box.grow(Box{vertices[i].position.x, vertices[i].position.y, vertices[i].position.x, vertices[i].position.y});
        white = white && opaqueWhite(vertices[i]);
    }
    Part& p = partFor(texture, blend, box, static_cast<size_t>(count));
    p.object = object;
    p.pixelExact = false;
    p.allWhite = p.allWhite && white;
    if (p.quadsOnly) {
        // The quads so far get their indices written out.
        p.quadsOnly = false;
        for (size_t q = 0; q < p.vertices.size(); q += 4) {
            const auto first = static_cast<uint16_t>(q);
            p.indices.insert(p.indices.end(),
                             {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                              static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 3),
                              static_cast<uint16_t>(first + 2)});
        }
    }
    const auto first = static_cast<uint16_t>(p.vertices.size());
    for (int i = 0; i < count; ++i) p.indices.push_back(static_cast<uint16_t>(first + i));
    p.vertices.insert(p.vertices.end(), vertices, vertices + count);
}

size_t QuadBatch::vertexCount() const {
    size_t n = 0;
    for (int i = 0; i < used_; ++i) n += parts_[static_cast<size_t>(i)].vertices.size();
    return n;
}

bool QuadBatch::uses(unsigned int texture) const {
    for (int i = 0; i < used_; ++i)
        if (parts_[static_cast<size_t>(i)].texture == texture) return true;
    return false;
}

bool QuadBatch::coversFrame() const {
    for (int i = 0; i < used_; ++i)
        if (parts_[static_cast<size_t>(i)].coversFrame) return true;
    return false;
}

void QuadBatch::clear() { used_ = 0; }

ShaderCache::Kind QuadBatch::programFor(const Part& part) {
    if (!part.texture) return ShaderCache::Color;
    return part.allWhite ? ShaderCache::PlainTextured : ShaderCache::Textured;
}

}  // namespace loom
