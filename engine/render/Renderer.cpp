#include "engine/render/Renderer.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace loom {

Renderer& Renderer::shared() {
    // Never destroyed: textures released at exit still ask it about GL.
    static auto* r = new Renderer();
    return *r;
}

// ---------------------------------------------------------------------------
// Context and state
// ---------------------------------------------------------------------------

bool Renderer::hasContext() { return glGetString(GL_VERSION) != nullptr; }

bool Renderer::ensureGL() {
    if (glReady_) return true;
    if (!hasContext()) return false;
    if (!ShaderCache::shared().loadDefaultShaders()) return false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    maxUnits_ = std::clamp(static_cast<int>(units), 1, ShaderCache::kMaxBatchTextures);
    GLuint buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    quadIndexBuffer_ = buffers[2];
    quadIndexCapacity_ = 0;
    if (!viewportSet_) {
        viewport_[0] = viewport_[1] = 0;
        viewport_[2] = static_cast<int>(viewSize_.width);
        viewport_[3] = static_cast<int>(viewSize_.height);
    }
    forgetGLState();
    glReady_ = true;
    return true;
}

void Renderer::clearBatch() {
    batch_.clear();
    indices_.clear();
    batchTextureCount_ = 0;
    batchHasColor_ = false;
    batchPlainOnly_ = false;
    batchAllWhite_ = true;
    batchQuadsOnly_ = true;
    batchCoversFrame_ = false;
}

void Renderer::resetAfterContextChange() {
    clearBatch();  // meant for the old context's state
    screenClearPending_ = false;
    targets_.clear();
    scissors_.clear();
    forgetGLState();
    // The buffers may be names of a context that is gone: forgotten, not
    // freed (freeing them could free what the new context calls the same).
    vertexBuffer_ = indexBuffer_ = quadIndexBuffer_ = 0;
    quadIndexCapacity_ = 0;
    atlas_.forget();
    forgetAtlasLookup();
    glReady_ = false;
    if (!hasContext()) return;
    ShaderCache::shared().reloadDefaultShaders();
    ensureGL();
}

void Renderer::forgetGLState() {
    for (auto& name : boundUnits_) name = 0;
    activeUnit_ = -1;
    currentProgram_ = 0;
    blendKnown_ = false;
    attribsReady_ = false;
    framebufferKnown_ = viewportKnown_ = false;
    for (auto& serial : programSerial_) serial = 0;
    ++projectionSerial_;
    maskedUniformsKnown_ = false;
}

void Renderer::contextLost() {
    ++generation_;
    screenClearPending_ = false;
    clearBatch();
    vertexBuffer_ = indexBuffer_ = quadIndexBuffer_ = 0;  // the context's, gone with it
    quadIndexCapacity_ = 0;
    atlas_.forget();
    forgetAtlasLookup();
    targets_.clear();
    scissors_.clear();
    glReady_ = false;
    forgetGLState();
    defaultFramebuffer_ = 0;
}

void Renderer::invalidateStateCache() {
    flush();
    forgetGLState();
    if (glReady_) glEnable(GL_BLEND);
}

void Renderer::setViewSize(const Size& size) {
    flush();
    viewSize_ = size;
    if (!viewportSet_) {
        viewport_[2] = static_cast<int>(size.width);
        viewport_[3] = static_cast<int>(size.height);
    }
}

void Renderer::setViewport(int x, int y, int width, int height) {
    flush();
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    viewportSet_ = true;
}

void Renderer::bindUnit(int unit, unsigned int name) {
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        activeUnit_ = unit;
    }
    if (boundUnits_[unit] == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    boundUnits_[unit] = name;
}

void Renderer::bindTexture(unsigned int name) { bindUnit(0, name); }

void Renderer::textureDeleted(unsigned int name) {
    for (int i = 0; i < batchTextureCount_; ++i)
        if (batchTextures_[i] == name && !batch_.empty()) flush();
    for (auto& bound : boundUnits_)
        if (bound == name) bound = 0;
    if (name == lastAtlasTexture_) forgetAtlasLookup();
    // A GL name may be handed out again: its place in the atlas goes with it,
    // and the page itself once it holds no picture any more.
    if ((atlas_.find(name) || atlas_.refused(name)) && atlas_.textureDeleted(name) && atlas_.page()) {
        flush();
        atlas_.release();
    }
}

void Renderer::applyProjection(float w, float h) {
    ++projectionSerial_;
    projW_ = w;
    projH_ = h;
    // Column-major orthographic map of [0,w] x [0,h] onto clip space.
    std::memset(projection_, 0, sizeof projection_);
    projection_[0] = 2.0f / w;
    projection_[5] = 2.0f / h;
    projection_[10] = -1.0f;
    projection_[12] = -1.0f;
    projection_[13] = -1.0f;
    projection_[15] = 1.0f;
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

void Renderer::beginFrame() {
    drawCalls_ = 0;
    atlasEmptiedThisFrame_ = false;
    clearBatch();
    if (!ensureGL()) return;
    targets_.clear();
    applyTarget();
    glDisable(GL_SCISSOR_TEST);
    screenClearPending_ = true;
    scissors_.clear();
    targets_.clear();
}

void Renderer::endFrame() {
    flush();
    if (glReady_) {
        applyTarget();  // the frame ends with the screen bound
        if (targets_.empty()) settleScreenClear(false);
    }
    drawCallsLastFrame_ = drawCalls_;
}

void Renderer::settleScreenClear(bool covered) {
    if (!screenClearPending_) return;
    screenClearPending_ = false;
    if (covered) return;
    const GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissorOn) glEnable(GL_SCISSOR_TEST);
}

void Renderer::clear(const Color4F& c) {
    flush();
    if (!ensureGL()) return;
    if (targets_.empty()) screenClearPending_ = false;  // this clear stands for it
    applyTarget();
    GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissorOn) glEnable(GL_SCISSOR_TEST);
}

// ---------------------------------------------------------------------------
// Submission and batching
// ---------------------------------------------------------------------------

float Renderer::prepare(unsigned int texture, const BlendFunc& blend, size_t vertices, bool large,
                        const Texture2D* object, bool pixelExact) {
    // 16-bit indices: a batch stops short of 65,536 vertices.
    if (!batch_.empty() && (blend != batchBlend_ || batch_.size() + vertices > 65535)) flush();
    if (!batch_.empty() && (large || batchPlainOnly_)) {
        const bool plainStill = texture ? !batchHasColor_ && batchTextureCount_ == 1 && batchTextures_[0] == texture
                                        : batchTextureCount_ == 0;
        if (!plainStill) flush();
    }
    if (large) batchPlainOnly_ = true;
    batchBlend_ = blend;
    if (!texture) {
        batchHasColor_ = true;
        return static_cast<float>(ShaderCache::kMaxBatchTextures);
    }
    for (int i = 0; i < batchTextureCount_; ++i) {
        if (batchTextures_[i] != texture) continue;
        // Linear filtering shows exact quads as they are too: a texture is
        // sampled nearest only while every quad of the batch is exact.
        batchPixelExact_[i] = batchPixelExact_[i] && pixelExact;
        return static_cast<float>(i);
    }
    // A long run of one texture ends its batch rather than widening it:
    // grouped pictures then keep the plain program, and a second texture
    // is only worth its per-fragment choice where pictures interleave.
    constexpr size_t kLongRun = 16 * 4;
    if (batchTextureCount_ == 1 && !batchHasColor_ && batch_.size() >= kLongRun) {
        flush();
        batchBlend_ = blend;
    }
    if (batchTextureCount_ == maxUnits_) {
        flush();
        batchBlend_ = blend;
    }
    batchTextures_[batchTextureCount_] = texture;
    batchTextureObjects_[batchTextureCount_] = object;
    batchPixelExact_[batchTextureCount_] = pixelExact;
    return static_cast<float>(batchTextureCount_++);
}

bool Renderer::mapsTexelsToPixels(const Quad& q, int w, int h) const {
    // Pixels of the current target: pixel = origin + point * scale.
    float ox = static_cast<float>(viewport_[0]), oy = static_cast<float>(viewport_[1]);
    float sx = static_cast<float>(viewport_[2]) / viewSize_.width;
    float sy = static_cast<float>(viewport_[3]) / viewSize_.height;
    if (!targets_.empty()) {
        const Target& t = targets_.back();
        ox = oy = 0;
        sx = static_cast<float>(t.viewport[2]) / t.pointW;
        sy = static_cast<float>(t.viewport[3]) / t.pointH;
    }
    // A thousandth of a pixel off moves a linear sample by less than a
    // filter weight's step.
    constexpr float kSlack = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    auto whole = [](float a) { return std::fabs(a - std::floor(a + 0.5f)) <= kSlack; };
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float x0 = ox + q.bl.position.x * sx, x1 = ox + q.br.position.x * sx;
    const float y0 = oy + q.bl.position.y * sy, y1 = oy + q.tl.position.y * sy;
    const float s0 = q.bl.u * fw, s1 = q.br.u * fw;
    const float t0 = q.bl.v * fh, t1 = q.tl.v * fh;
    const bool upright = same(ox + q.tl.position.x * sx, x0) && same(ox + q.tr.position.x * sx, x1) &&
                         same(oy + q.br.position.y * sy, y0) && same(oy + q.tr.position.y * sy, y1) &&
                         same(q.tl.u * fw, s0) && same(q.tr.u * fw, s1) && same(q.br.v * fh, t0) &&
                         same(q.tr.v * fh, t1);
    return upright && whole(x0) && whole(y0) && whole(s0) && whole(t0) && same(std::fabs(s1 - s0), std::fabs(x1 - x0)) &&
           same(std::fabs(t1 - t0), std::fabs(y1 - y0));
}

float Renderer::prepareQuad(unsigned int texture, const Quad& q, const BlendFunc& blend, const Texture2D* object,
                            bool pixelExact) {
    // Large: its bounding box covers more than 128 x 128 points.
    constexpr float kLargeArea = 128.0f * 128.0f;
    const float x0 = std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
    const float x1 = std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
    const float y0 = std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
    const float y1 = std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
    const float slot = prepare(texture, blend, 4, (x1 - x0) * (y1 - y0) > kLargeArea, object, pixelExact);
    // Over the whole screen without blending, unclipped: nothing drawn
    // before it in the frame shows. The viewport is the whole framebuffer
    // where it starts at its corner (each platform sizes it so).
    const bool upright = q.bl.position.x == q.tl.position.x && q.br.position.x == q.tr.position.x &&
                         q.bl.position.y == q.br.position.y && q.tl.position.y == q.tr.position.y;
    if (blend == BlendFunc::disabled() && targets_.empty() && scissors_.empty() && upright && viewport_[0] == 0 &&
        viewport_[1] == 0 && x0 <= 0 && y0 <= 0 && x1 >= viewSize_.width && y1 >= viewSize_.height)
        batchCoversFrame_ = true;
    return slot;
}

void Renderer::append(const Vertex& v, float slot) {
    batchAllWhite_ = batchAllWhite_ && v.color.r == 255 && v.color.g == 255 && v.color.b == 255 && v.color.a == 255;
    batch_.push_back(BatchVertex{v.position.x, v.position.y, v.color, v.u, v.v, slot});
}

void Renderer::forgetAtlasLookup() {
    lastAtlasTexture_ = 0;
    lastAtlasPlace_ = nullptr;
}

void Renderer::setSpriteAtlasEnabled(bool on) {
    if (on == atlasEnabled_) return;
    flush();
    atlasEnabled_ = on;
}

bool Renderer::atlasTakes(const Texture2D& texture) {
    return !texture.isRenderTarget() && texture.linearFiltering() && texture.pixelsWide() <= SpriteAtlas::kMaxSide &&
           texture.pixelsHigh() <= SpriteAtlas::kMaxSide;
}

const SpriteAtlas::Place* Renderer::copyIntoAtlas(unsigned int name, int w, int h) {
    const SpriteAtlas::Place* place = atlas_.add(name, w, h);
    if (!place && atlas_.refused(name) && atlas_.empty() && atlas_.page()) atlas_.release();
    return place;
}

void Renderer::placeInSpriteAtlas(const Texture2D& texture) {
    if (!atlasEnabled_ || !atlasTakes(texture) || !texture.nameIsCurrent()) return;
    const unsigned int name = texture.glName();
    if (atlas_.find(name) || atlas_.refused(name)) return;
    // Places already taken are never written over, so a batch being built
    // that reads them needs no flush. A full page is left as it is: the
    // draws that need room empty it.
    copyIntoAtlas(name, texture.pixelsWide(), texture.pixelsHigh());
}

bool Renderer::isInSpriteAtlas(const Texture2D& texture) const {
    return texture.nameIsCurrent() && atlas_.find(texture.glName()) != nullptr;
}

const SpriteAtlas::Place* Renderer::atlasPlace(const Texture2D& texture, unsigned int name, const Quad& q) {
    // Only coordinates inside the picture: beyond them the border would not
    // stand in for clamping to the edge.
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        if (v->u < 0 || v->u > 1 || v->v < 0 || v->v > 1) return nullptr;
    if (!atlasTakes(texture)) return nullptr;
    if (name == lastAtlasTexture_) return lastAtlasPlace_;
    const int w = texture.pixelsWide(), h = texture.pixelsHigh();
    const SpriteAtlas::Place* place = atlas_.find(name);
    if (!place && !atlas_.refused(name)) {
        if (!atlas_.hasRoom(w, h) && !atlasEmptiedThisFrame_) {
            flush();  // the batch may read places about to be written over
            atlas_.clear();
            forgetAtlasLookup();
            atlasEmptiedThisFrame_ = true;
        }
        place = copyIntoAtlas(name, w, h);
    }
    if (place) {
        lastAtlasTexture_ = name;
        lastAtlasPlace_ = place;
    }
    return place;
}

void Renderer::appendQuad(const Quad& q, float slot) {
    const auto first = static_cast<uint16_t>(batch_.size());
    append(q.bl, slot);
    append(q.br, slot);
    append(q.tl, slot);
    append(q.tr, slot);
    indices_.insert(indices_.end(), {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                     static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 3),
                                     static_cast<uint16_t>(first + 2)});
}

void Renderer::drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend) {
    if (!texture || !ensureGL()) return;
    unsigned int name = texture->glName();
    if (!name) return;
    Quad q = quad;
    if (atlasEnabled_) {
        if (const SpriteAtlas::Place* at = atlasPlace(*texture, name, quad)) {
            for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->u = at->u0 + v->u * at->du;
                v->v = at->v0 + v->v * at->dv;
            }
            appendQuad(q, prepareQuad(atlas_.page(), q, blend));
            return;
        }
    }
    const bool exact = texture->linearFiltering() && mapsTexelsToPixels(q, texture->pixelsWide(), texture->pixelsHigh());
    const float slot = prepareQuad(name, q, blend, texture, exact);
    appendQuad(q, slot);
}

void Renderer::drawColorQuad(const Quad& q, const BlendFunc& blend) {
    if (!ensureGL()) return;
    const float slot = prepareQuad(0, q, blend);
    appendQuad(q, slot);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const BlendFunc& blend) {
    if (!texture || !vertices || count <= 0 || !ensureGL()) return;
    unsigned int name = texture->glName();
    if (!name) return;
    count -= count % 3;
    // A batch holds at most 65,535 vertices: a larger system goes in parts.
    for (int done = 0; done < count;) {
        const int part = std::min(count - done, 65535 - 65535 % 3);
        const float slot = prepare(name, blend, static_cast<size_t>(part), false, texture);
        batchQuadsOnly_ = false;
        const auto first = static_cast<uint16_t>(batch_.size());
        for (int i = 0; i < part; ++i) {
            append(vertices[done + i], slot);
            indices_.push_back(static_cast<uint16_t>(first + i));
        }
        done += part;
    }
}

void Renderer::applyAttributes() {
    // The attribute pointers name the bound vertex buffer, not its storage:
    // they are set once.
    if (attribsReady_) return;
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<const void*>(offsetof(BatchVertex, slot)));
    attribsReady_ = true;
}

void Renderer::useProgram(const ShaderCache::Program& p, int serialIndex) {
    const float pw = targets_.empty() ? viewSize_.width : targets_.back().pointW;
    const float ph = targets_.empty() ? viewSize_.height : targets_.back().pointH;
    if (pw != projW_ || ph != projH_) applyProjection(pw, ph);
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    if (programSerial_[serialIndex] != projectionSerial_) {
        glUniformMatrix4fv(p.uProjection, 1, GL_FALSE, projection_);
        if (p.uTexture >= 0) glUniform1i(p.uTexture, 0);
        if (p.uPicture >= 0) glUniform1i(p.uPicture, 1);
        for (int i = 0; i < ShaderCache::kMaxBatchTextures; ++i)
            if (p.uTextures[i] >= 0) glUniform1i(p.uTextures[i], i);
        programSerial_[serialIndex] = projectionSerial_;
    }
}

void Renderer::applyBlend(const BlendFunc& blend) {
    if (blendKnown_ && currentBlend_ == blend) return;
    // (GL_ONE, GL_ZERO) is no blending: the source replaces the target
    // without the target being read.
    if (blend == BlendFunc::disabled()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    glBlendFunc(blend.src, blend.dst);
    currentBlend_ = blend;
    blendKnown_ = true;
}

void Renderer::drawPictureThroughMask(Texture2D* picture, const AffineTransform& toPicture, Texture2D* mask,
                                      const Quad& maskQuad, float layings, const BlendFunc& blend) {
    if (!picture || !mask || !ensureGL()) return;
    const unsigned int pictureName = picture->glName(), maskName = mask->glName();
    if (!pictureName || !maskName) return;
    const ShaderCache::Program& p = ShaderCache::shared().program(ShaderCache::MaskedPicture);
    if (!p.id) return;
    flush();
    useProgram(p, 3 + ShaderCache::kMaxBatchTextures);
    // Strokes lay one picture move after move: its map is sent once.
    const float sent[7] = {toPicture.a, toPicture.c, toPicture.tx, toPicture.b, toPicture.d, toPicture.ty, layings};
    if (!maskedUniformsKnown_ || !std::equal(sent, sent + 7, maskedUniforms_)) {
        glUniform3f(p.uPictureMapU, sent[0], sent[1], sent[2]);
        glUniform3f(p.uPictureMapV, sent[3], sent[4], sent[5]);
        glUniform1f(p.uLayings, sent[6]);
        std::copy(sent, sent + 7, maskedUniforms_);
        maskedUniformsKnown_ = true;
    }
    // Both are sampled between their texels: each by its own filter.
    mask->sampleFor(false);
    picture->sampleFor(false);
    bindUnit(0, maskName);
    bindUnit(1, pictureName);
    applyBlend(blend);
    const BatchVertex vertices[4] = {
        {maskQuad.bl.position.x, maskQuad.bl.position.y, maskQuad.bl.color, maskQuad.bl.u, maskQuad.bl.v, 0},
        {maskQuad.br.position.x, maskQuad.br.position.y, maskQuad.br.color, maskQuad.br.u, maskQuad.br.v, 0},
        {maskQuad.tl.position.x, maskQuad.tl.position.y, maskQuad.tl.color, maskQuad.tl.u, maskQuad.tl.v, 0},
        {maskQuad.tr.position.x, maskQuad.tr.position.y, maskQuad.tr.color, maskQuad.tr.u, maskQuad.tr.v, 0}};
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    applyAttributes();
    bindQuadIndices(1);
    applyTarget();
    if (targets_.empty()) settleScreenClear(false);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
}

void Renderer::flush() {
    if (batch_.empty() || !glReady_) {
        clearBatch();
        return;
    }
    // The plainest program that draws the batch: colour only, one texture,
    // or the batch program for as many textures as it holds.
    ShaderCache& shaders = ShaderCache::shared();
    int serialIndex;
    const ShaderCache::Program* p;
    if (batchTextureCount_ == 0) {
        p = &shaders.program(ShaderCache::Color);
        serialIndex = 1;
    } else if (batchTextureCount_ == 1 && !batchHasColor_ && batchAllWhite_) {
        p = &shaders.program(ShaderCache::PlainTextured);
        serialIndex = 2 + ShaderCache::kMaxBatchTextures;
    } else if (batchTextureCount_ == 1 && !batchHasColor_) {
        p = &shaders.program(ShaderCache::Textured);
        serialIndex = 0;
    } else {
        p = &shaders.batchProgram(batchTextureCount_);
        serialIndex = 1 + batchTextureCount_;
    }
    if (!p->id) {
        clearBatch();
        return;
    }
    useProgram(*p, serialIndex);
    // The filters first: setting one binds its texture on unit 0.
    for (int i = 0; i < batchTextureCount_; ++i)
        if (batchTextureObjects_[i]) batchTextureObjects_[i]->sampleFor(batchPixelExact_[i]);
    for (int i = 0; i < batchTextureCount_; ++i) bindUnit(i, batchTextures_[i]);
    applyBlend(batchBlend_);

    // Fresh vertex storage every batch (the driver orphans the old one,
    // which may still be in use by a draw in flight).
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(BatchVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    applyAttributes();
    if (batchQuadsOnly_) {
        bindQuadIndices(batch_.size() / 4);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                     indices_.data(), GL_STREAM_DRAW);
    }
    applyTarget();
    if (targets_.empty()) settleScreenClear(batchCoversFrame_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    clearBatch();
}

// ---------------------------------------------------------------------------
// Scissor
// ---------------------------------------------------------------------------

Rect Renderer::currentScissorPixels() const {
    const Rect& r = scissors_.back();
    float vx, vy, vw, vh, pw, ph;
    if (targets_.empty()) {
        vx = viewport_[0]; vy = viewport_[1]; vw = viewport_[2]; vh = viewport_[3];
        pw = viewSize_.width; ph = viewSize_.height;
    } else {
        const Target& t = targets_.back();
        vx = 0; vy = 0; vw = t.viewport[2]; vh = t.viewport[3];
        pw = t.pointW; ph = t.pointH;
    }
    float sx = vw / pw, sy = vh / ph;
    float x0 = std::floor(vx + r.minX() * sx), y0 = std::floor(vy + r.minY() * sy);
    float x1 = std::ceil(vx + r.maxX() * sx), y1 = std::ceil(vy + r.maxY() * sy);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Renderer::applyScissor() {
    if (!glReady_) return;
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Rect px = currentScissorPixels();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(px.origin.x), static_cast<GLint>(px.origin.y),
              static_cast<GLsizei>(px.size.width), static_cast<GLsizei>(px.size.height));
}

void Renderer::pushScissor(const Rect& worldRect) {
    flush();
    Rect r = worldRect;
    if (!scissors_.empty()) {
        const Rect& o = scissors_.back();
        float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
        float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    scissors_.push_back(r);
    applyScissor();
}

void Renderer::popScissor() {
    flush();
    if (!scissors_.empty()) scissors_.pop_back();
    applyScissor();
}

// ---------------------------------------------------------------------------
// Render targets
// ---------------------------------------------------------------------------

void Renderer::pushRenderTarget(unsigned int fbo, int pixelW, int pixelH, float pointW, float pointH) {
    flush();
    if (!ensureGL()) return;
    Target t{fbo, {0, 0, pixelW, pixelH}, pointW, pointH};
    targets_.push_back(t);
    // A scroll view's clip belongs to the screen, not to the offscreen picture.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::popRenderTarget() {
    flush();
    if (targets_.empty() || !glReady_) return;
    targets_.pop_back();
    if (targets_.empty()) applyScissor();
}

void Renderer::bindQuadIndices(size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    if (quads <= quadIndexCapacity_) return;
    // Grows by doubling, up to the most quads 16-bit indices reach.
    size_t capacity = std::max<size_t>(quadIndexCapacity_ * 2, 256);
    capacity = std::min<size_t>(std::max(capacity, quads), 65536 / 4);
    std::vector<uint16_t> pattern(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto first = static_cast<uint16_t>(q * 4);
        const uint16_t six[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                 static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 3),
                                 static_cast<uint16_t>(first + 2)};
        std::copy(six, six + 6, &pattern[q * 6]);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)), pattern.data(),
                 GL_STATIC_DRAW);
    quadIndexCapacity_ = capacity;
}

void Renderer::applyTarget() {
    unsigned int fbo = defaultFramebuffer_;
    const int* vp = viewport_;
    if (!targets_.empty()) {
        fbo = targets_.back().fbo;
        vp = targets_.back().viewport;
    }
    if (!framebufferKnown_ || boundFramebuffer_ != fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        boundFramebuffer_ = fbo;
        framebufferKnown_ = true;
    }
    if (!viewportKnown_ || !std::equal(vp, vp + 4, boundViewport_)) {
        glViewport(vp[0], vp[1], vp[2], vp[3]);
        std::copy(vp, vp + 4, boundViewport_);
        viewportKnown_ = true;
    }
}

void Renderer::setDefaultFramebuffer(unsigned int fbo) {
    flush();
    defaultFramebuffer_ = fbo;
    if (glReady_ && targets_.empty()) {
        // Always bound: the platform may have bound another behind our back.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        boundFramebuffer_ = fbo;
        framebufferKnown_ = true;
    }
}

// ---------------------------------------------------------------------------
// Read-back
// ---------------------------------------------------------------------------

bool Renderer::readTexturePixels(unsigned int glName, int w, int h, std::vector<uint8_t>& out) {
    flush();
    if (!ensureGL() || !glName) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        out.resize(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

bool Renderer::readFramePixels(std::vector<uint8_t>& out, int& w, int& h) {
    flush();
    if (!ensureGL()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    settleScreenClear(false);  // read before the frame drew anything
    w = viewport_[2];
    h = viewport_[3];
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport_[0], viewport_[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    out.resize(raw.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&out[y * row], &raw[(h - 1 - y) * row], row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace loom
