#include "engine/render/Renderer.h"

#include "engine/render/GLCheck.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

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
    glCheck(glDisable(GL_DEPTH_TEST));
    glCheck(glDisable(GL_CULL_FACE));
    glCheck(glEnable(GL_BLEND));
    GLuint buffers[3] = {0, 0, 0};
    glCheck(glGenBuffers(3, buffers));
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    quadIndexBuffer_ = buffers[2];
    quadIndexCapacity_ = 0;
    if (!viewportSet_) {
        viewport_[0] = viewport_[1] = 0;
        viewport_[2] = static_cast<int>(viewSize_.width);
        viewport_[3] = static_cast<int>(viewSize_.height);
    }
    gl_.forget();
    forgetGLState();
    glReady_ = true;
    return true;
}

void Renderer::dropContextState() {
    batch_.clear();  // meant for the old context
    screenClearPending_ = false;
    targets_.clear();
    scissors_.clear();
    gl_.forget();
    forgetGLState();
    // The buffers may be names of a context that is gone: forgotten, not
    // freed (freeing them could free what a new context calls the same).
    vertexBuffer_ = indexBuffer_ = quadIndexBuffer_ = 0;
    quadIndexCapacity_ = 0;
    atlas_.forget();
    glReady_ = false;
}

void Renderer::resetAfterContextChange() {
    dropContextState();
    if (!hasContext()) return;
    ShaderCache::shared().reloadDefaultShaders();
    ensureGL();
}

void Renderer::contextLost() {
    ++generation_;
    dropContextState();
    defaultFramebuffer_ = 0;
}

void Renderer::forgetGLState() {
    for (auto& serial : programSerial_) serial = 0;
    ++projectionSerial_;
    maskedUniformsKnown_ = false;
}

void Renderer::invalidateStateCache() {
    flush();
    gl_.forget();
    forgetGLState();
    if (glReady_) glCheck(glEnable(GL_BLEND));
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

void Renderer::bindTexture(unsigned int name) { gl_.bindTexture(0, name); }

void Renderer::textureDeleted(unsigned int name) {
    if (batch_.uses(name)) flush();
    gl_.textureDeleted(name);
    // A GL name may be handed out again: its place in the atlas goes with it
    // (and a page left empty is freed, which comes back here for the page).
    atlas_.textureDeleted(name);
}

void Renderer::applyProjection(float w, float h) {
    ++projectionSerial_;
    projW_ = w;
    projH_ = h;
    // The orthographic map of [0,w] x [0,h] onto clip space: scale, offset.
    projection_[0] = 2.0f / w;
    projection_[1] = 2.0f / h;
    projection_[2] = -1.0f;
    projection_[3] = -1.0f;
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

void Renderer::beginFrame() {
    drawCalls_ = 0;
    shaded_ = 0;
    ++frames_;
    inFrame_ = true;
    atlas_.newFrame();
    batch_.clear();
    if (!ensureGL()) return;
    targets_.clear();
    scissors_.clear();
    applyTarget();
    glCheck(glDisable(GL_SCISSOR_TEST));
    screenClearPending_ = true;
}

void Renderer::endFrame() {
    flush();
    if (glReady_) {
        applyTarget();  // the frame ends with the screen bound
        if (targets_.empty()) settleScreenClear(false);
    }
    drawCallsLastFrame_ = drawCalls_;
    shadedLastFrame_ = shaded_;
    inFrame_ = false;
}

double Renderer::overdrawLastFrame() const {
    const double screen = static_cast<double>(viewport_[2]) * viewport_[3];
    return screen > 0 ? shadedLastFrame_ / screen : 0;
}

void Renderer::settleScreenClear(bool covered) {
    if (!screenClearPending_) return;
    screenClearPending_ = false;
    if (covered) return;
    const GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glCheck(glDisable(GL_SCISSOR_TEST));
    glCheck(glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a));
    glCheck(glClear(GL_COLOR_BUFFER_BIT));
    if (scissorOn) glCheck(glEnable(GL_SCISSOR_TEST));
}

void Renderer::clear(const Color4F& c) {
    flush();
    if (!ensureGL()) return;
    if (targets_.empty()) screenClearPending_ = false;  // this clear stands for it
    applyTarget();
    const GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glCheck(glDisable(GL_SCISSOR_TEST));
    glCheck(glClearColor(c.r, c.g, c.b, c.a));
    glCheck(glClear(GL_COLOR_BUFFER_BIT));
    if (scissorOn) glCheck(glEnable(GL_SCISSOR_TEST));
}

// ---------------------------------------------------------------------------
// Submission
// ---------------------------------------------------------------------------

PixelMapping Renderer::pixelMapping() const {
    if (!targets_.empty()) {
        const Target& t = targets_.back();
        return PixelMapping{0, 0, static_cast<float>(t.viewport[2]) / t.pointW,
                            static_cast<float>(t.viewport[3]) / t.pointH};
    }
    return PixelMapping{static_cast<float>(viewport_[0]), static_cast<float>(viewport_[1]),
                        static_cast<float>(viewport_[2]) / viewSize_.width,
                        static_cast<float>(viewport_[3]) / viewSize_.height};
}

bool Renderer::screenPointsArePixels() const {
    return viewport_[0] == 0 && viewport_[1] == 0 && static_cast<float>(viewport_[2]) == viewSize_.width &&
           static_cast<float>(viewport_[3]) == viewSize_.height;
}

void Renderer::countShaded(const Point* corners, int count) {
    const PixelMapping m = pixelMapping();
    const int* vp = targets_.empty() ? viewport_ : targets_.back().viewport;
    Rect clip(static_cast<float>(vp[0]), static_cast<float>(vp[1]), static_cast<float>(vp[2]),
              static_cast<float>(vp[3]));
    if (!scissors_.empty()) {
        const Rect s = currentScissorPixels();
        const float x0 = std::max(clip.minX(), s.minX()), y0 = std::max(clip.minY(), s.minY());
        const float x1 = std::min(clip.maxX(), s.maxX()), y1 = std::min(clip.maxY(), s.maxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    Point px[4];
    for (int i = 0; i < count; ++i)
        px[i] = Point(m.originX + corners[i].x * m.scaleX, m.originY + corners[i].y * m.scaleY);
    shaded_ += shadedArea(px, count, clip);
}

void Renderer::countShaded(const Quad& q) {
    const Point corners[4] = {q.bl.position, q.br.position, q.tr.position, q.tl.position};
    countShaded(corners, 4);
}

bool Renderer::coversFrame(const Quad& q, const BlendFunc& blend) const {
    // Over the whole screen without blending, unclipped: nothing drawn
    // before it in the frame shows. The viewport is the whole framebuffer
    // where it starts at its corner (each platform sizes it so).
    const bool upright = q.bl.position.x == q.tl.position.x && q.br.position.x == q.tr.position.x &&
                         q.bl.position.y == q.br.position.y && q.tl.position.y == q.tr.position.y;
    if (blend != BlendFunc::disabled() || !targets_.empty() || !scissors_.empty() || !upright || viewport_[0] != 0 ||
        viewport_[1] != 0)
        return false;
    const float x0 = std::min(q.bl.position.x, q.br.position.x), x1 = std::max(q.bl.position.x, q.br.position.x);
    const float y0 = std::min(q.bl.position.y, q.tl.position.y), y1 = std::max(q.bl.position.y, q.tl.position.y);
    return x0 <= 0 && y0 <= 0 && x1 >= viewSize_.width && y1 >= viewSize_.height;
}

void Renderer::drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend) {
    if (!texture || !ensureGL()) return;
    const unsigned int name = texture->glName();
    if (!name) return;
    countShaded(quad);
    const bool covers = coversFrame(quad, blend);
    // Exact in its own texture is exact in an atlas page too: the page
    // holds the picture's texels at the same scale.
    const bool exact = texture->linearFiltering() &&
                       mapsTexelsToPixels(quad, texture->pixelsWide(), texture->pixelsHigh(), pixelMapping());
    if (atlasEnabled_) {
        if (const SpriteAtlas::Place* at = atlas_.route(*texture, name, quad, [this] { flush(); })) {
            Quad q = quad;
            for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->u = at->u0 + v->u * at->du;
                v->v = at->v0 + v->v * at->dv;
            }
            batch_.addQuad(q, at->page, nullptr, blend, exact, covers);
            return;
        }
    }
    batch_.addQuad(quad, name, texture, blend, exact, covers);
}

void Renderer::drawColorQuad(const Quad& q, const BlendFunc& blend) {
    if (!ensureGL()) return;
    countShaded(q);
    batch_.addQuad(q, 0, nullptr, blend, false, coversFrame(q, blend));
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const BlendFunc& blend) {
    if (!texture || !vertices || count <= 0 || !ensureGL()) return;
    const unsigned int name = texture->glName();
    if (!name) return;
    count -= count % 3;
    for (int i = 0; i < count; i += 3) {
        const Point corners[3] = {vertices[i].position, vertices[i + 1].position, vertices[i + 2].position};
        countShaded(corners, 3);
    }
    // A part holds at most 65,535 vertices: a larger system goes in parts.
    constexpr int kMaxPart = static_cast<int>(QuadBatch::kMaxVertices - QuadBatch::kMaxVertices % 3);
    for (int done = 0; done < count; done += kMaxPart)
        batch_.addTriangles(vertices + done, std::min(count - done, kMaxPart), name, texture, blend);
}

void Renderer::placeInSpriteAtlas(const Texture2D& texture) {
    if (atlasEnabled_) atlas_.placeUploaded(texture);
}

bool Renderer::isInSpriteAtlas(const Texture2D& texture) const {
    return texture.nameIsCurrent() && atlas_.find(texture.glName()) != nullptr;
}

void Renderer::setSpriteAtlasEnabled(bool on) {
    if (on == atlasEnabled_) return;
    flush();
    atlasEnabled_ = on;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void Renderer::useProgram(const ShaderCache::Program& p, ShaderCache::Kind kind) {
    const float pw = targets_.empty() ? viewSize_.width : targets_.back().pointW;
    const float ph = targets_.empty() ? viewSize_.height : targets_.back().pointH;
    if (pw != projW_ || ph != projH_) applyProjection(pw, ph);
    gl_.useProgram(p.id);
    if (programSerial_[kind] != projectionSerial_) {
        glCheck(glUniform4fv(p.uProjection, 1, projection_));
        if (p.uTexture >= 0) glCheck(glUniform1i(p.uTexture, 0));
        if (p.uPicture >= 0) glCheck(glUniform1i(p.uPicture, 1));
        programSerial_[kind] = projectionSerial_;
    }
}

void Renderer::drawPictureThroughMask(Texture2D* picture, const AffineTransform& toPicture, Texture2D* mask,
                                      const Quad& maskQuad, float layings, const BlendFunc& blend) {
    if (!picture || !mask || !ensureGL()) return;
    const unsigned int pictureName = picture->glName(), maskName = mask->glName();
    if (!pictureName || !maskName) return;
    const ShaderCache::Program& p = ShaderCache::shared().program(ShaderCache::MaskedPicture);
    if (!p.id) return;
    flush();
    countShaded(maskQuad);
    useProgram(p, ShaderCache::MaskedPicture);
    // Strokes lay one picture move after move: its map is sent once.
    const float sent[7] = {toPicture.a, toPicture.c, toPicture.tx, toPicture.b, toPicture.d, toPicture.ty, layings};
    if (!maskedUniformsKnown_ || !std::equal(sent, sent + 7, maskedUniforms_)) {
        glCheck(glUniform3f(p.uPictureMapU, sent[0], sent[1], sent[2]));
        glCheck(glUniform3f(p.uPictureMapV, sent[3], sent[4], sent[5]));
        glCheck(glUniform1f(p.uLayings, sent[6]));
        std::copy(sent, sent + 7, maskedUniforms_);
        maskedUniformsKnown_ = true;
    }
    // Both are sampled between their texels: each by its own filter.
    mask->sampleFor(false);
    picture->sampleFor(false);
    gl_.bindTexture(0, maskName);
    gl_.bindTexture(1, pictureName);
    gl_.blend(blend);
    const Vertex vertices[4] = {maskQuad.bl, maskQuad.br, maskQuad.tl, maskQuad.tr};
    glCheck(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_));
    glCheck(glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW));
    gl_.vertexLayoutAt(sizeof(Vertex), offsetof(Vertex, position), offsetof(Vertex, color), offsetof(Vertex, u), 0);
    bindQuadIndices(1);
    applyTarget();
    if (targets_.empty()) settleScreenClear(false);
    glCheck(glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr));
    ++drawCalls_;
}

void Renderer::flush() {
    if (batch_.empty() || !glReady_) {
        batch_.clear();
        return;
    }
    applyTarget();
    if (targets_.empty()) settleScreenClear(batch_.coversFrame());
    // Fresh vertex storage every flush (the driver orphans the old one,
    // which may still be in use by a draw in flight), all parts in one.
    const Vertex* data = batch_.part(0).vertices.data();
    size_t count = batch_.part(0).vertices.size();
    if (batch_.partCount() > 1) {
        staging_.clear();
        staging_.reserve(batch_.vertexCount());
        for (int i = 0; i < batch_.partCount(); ++i) {
            const std::vector<Vertex>& v = batch_.part(i).vertices;
            staging_.insert(staging_.end(), v.begin(), v.end());
        }
        data = staging_.data();
        count = staging_.size();
    }
    glCheck(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_));
    glCheck(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), data, GL_STREAM_DRAW));
    size_t first = 0;
    for (int i = 0; i < batch_.partCount(); ++i) {
        drawPart(batch_.part(i), first);
        first += batch_.part(i).vertices.size();
    }
    batch_.clear();
}

void Renderer::drawPart(const QuadBatch::Part& part, size_t firstVertex) {
    const ShaderCache::Kind kind = QuadBatch::programFor(part);
    const ShaderCache::Program& p = ShaderCache::shared().program(kind);
    if (!p.id || part.vertices.empty()) return;
    useProgram(p, kind);
    if (part.texture) {
        // The filter first: setting one binds its texture on unit 0.
        if (part.object)
            part.object->sampleFor(part.pixelExact);
        else
            atlas_.samplePage(part.texture, part.pixelExact);
        gl_.bindTexture(0, part.texture);
    }
    gl_.blend(part.blend);
    gl_.vertexLayoutAt(sizeof(Vertex), offsetof(Vertex, position), offsetof(Vertex, color), offsetof(Vertex, u),
                       static_cast<int>(firstVertex * sizeof(Vertex)));
    GLsizei indices;
    if (part.quadsOnly) {
        bindQuadIndices(part.vertices.size() / 4);
        indices = static_cast<GLsizei>(part.vertices.size() / 4 * 6);
    } else {
        glCheck(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
        glCheck(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.indices.size() * sizeof(uint16_t)),
                             part.indices.data(), GL_STREAM_DRAW));
        indices = static_cast<GLsizei>(part.indices.size());
    }
    glCheck(glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, nullptr));
    ++drawCalls_;
}

void Renderer::bindQuadIndices(size_t quads) {
    glCheck(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_));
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
    glCheck(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)),
                         pattern.data(), GL_STATIC_DRAW));
    quadIndexCapacity_ = capacity;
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
        glCheck(glDisable(GL_SCISSOR_TEST));
        return;
    }
    Rect px = currentScissorPixels();
    glCheck(glEnable(GL_SCISSOR_TEST));
    glCheck(glScissor(static_cast<GLint>(px.origin.x), static_cast<GLint>(px.origin.y),
                      static_cast<GLsizei>(px.size.width), static_cast<GLsizei>(px.size.height)));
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
    glCheck(glDisable(GL_SCISSOR_TEST));
}

void Renderer::popRenderTarget() {
    flush();
    if (targets_.empty() || !glReady_) return;
    targets_.pop_back();
    if (targets_.empty()) applyScissor();
}

void Renderer::applyTarget() {
    if (targets_.empty()) {
        gl_.bindFramebuffer(defaultFramebuffer_);
        gl_.viewport(viewport_);
    } else {
        gl_.bindFramebuffer(targets_.back().fbo);
        gl_.viewport(targets_.back().viewport);
    }
}

void Renderer::setDefaultFramebuffer(unsigned int fbo) {
    flush();
    defaultFramebuffer_ = fbo;
    if (glReady_ && targets_.empty()) {
        // Always bound: the platform may have bound another behind our back.
        gl_.forget();
        forgetGLState();
        gl_.bindFramebuffer(fbo);
    }
}

// ---------------------------------------------------------------------------
// Read-back
// ---------------------------------------------------------------------------

bool Renderer::prepareReadBack() {
    flush();
    return ensureGL();
}

bool Renderer::prepareScreenReadBack(int viewport[4]) {
    if (!prepareReadBack()) return false;
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_));
    settleScreenClear(false);  // read before the frame drew anything
    std::copy(viewport_, viewport_ + 4, viewport);
    return true;
}

}  // namespace loom
