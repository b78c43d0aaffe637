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
    if (!viewportSet_) {
        viewport_[0] = viewport_[1] = 0;
        viewport_[2] = static_cast<int>(viewSize_.width);
        viewport_[3] = static_cast<int>(viewSize_.height);
    }
    forgetGLState();
    batchProgram_ = Program::None;
    glReady_ = true;
    return true;
}

void Renderer::resetAfterContextChange() {
    vertexBuffer_ = 0;  // a name of the old context
    batch_.clear();  // meant for the old context's state
    batchProgram_ = Program::None;
    targets_.clear();
    scissors_.clear();
    forgetGLState();
    glReady_ = false;
    if (!hasContext()) return;
    ShaderCache::shared().reloadDefaultShaders();
    ensureGL();
}

void Renderer::forgetGLState() {
    boundTexture_ = 0;
    currentProgram_ = 0;
    blendKnown_ = false;
    attribsReady_ = false;
    for (auto& serial : programSerial_) serial = 0;
    ++projectionSerial_;
}

void Renderer::contextLost() {
    ++generation_;
    batch_.clear();
    batchProgram_ = Program::None;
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

void Renderer::bindTexture(unsigned int name) {
    if (boundTexture_ == name) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
}

void Renderer::textureDeleted(unsigned int name) {
    if (batchTexture_ == name && !batch_.empty()) flush();
    if (boundTexture_ == name) boundTexture_ = 0;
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
    batch_.clear();
    if (!ensureGL()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    scissors_.clear();
    targets_.clear();
}

void Renderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCalls_;
}

void Renderer::clear(const Color4F& c) {
    flush();
    if (!ensureGL()) return;
    GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissorOn) glEnable(GL_SCISSOR_TEST);
}

// ---------------------------------------------------------------------------
// Submission and batching
// ---------------------------------------------------------------------------

void Renderer::setState(unsigned int tex, Program prog, const BlendFunc& blend) {
    if (!batch_.empty() && (tex != batchTexture_ || prog != batchProgram_ || blend != batchBlend_)) flush();
    batchTexture_ = tex;
    batchProgram_ = prog;
    batchBlend_ = blend;
}

void Renderer::drawQuad(Texture2D* texture, const Quad& q, const BlendFunc& blend) {
    if (!texture || !ensureGL()) return;
    unsigned int name = texture->glName();
    if (!name) return;
    setState(name, Program::Textured, blend);
    batch_.insert(batch_.end(), {q.bl, q.br, q.tl, q.br, q.tr, q.tl});
}

void Renderer::drawColorQuad(const Quad& q, const BlendFunc& blend) {
    if (!ensureGL()) return;
    setState(0, Program::Color, blend);
    batch_.insert(batch_.end(), {q.bl, q.br, q.tl, q.br, q.tr, q.tl});
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const BlendFunc& blend) {
    if (!texture || !vertices || count <= 0 || !ensureGL()) return;
    unsigned int name = texture->glName();
    if (!name) return;
    setState(name, Program::Particle, blend);
    batch_.insert(batch_.end(), vertices, vertices + (count - count % 3));
}

void Renderer::flush() {
    if (batch_.empty() || !glReady_) {
        batch_.clear();
        return;
    }
    ShaderCache::Kind kind = batchProgram_ == Program::Color      ? ShaderCache::Color
                             : batchProgram_ == Program::Particle ? ShaderCache::Particle
                                                                  : ShaderCache::Textured;
    const ShaderCache::Program& p = ShaderCache::shared().program(kind);
    if (!p.id) {
        batch_.clear();
        return;
    }
    const float pw = targets_.empty() ? viewSize_.width : targets_.back().pointW;
    const float ph = targets_.empty() ? viewSize_.height : targets_.back().pointH;
    if (pw != projW_ || ph != projH_) applyProjection(pw, ph);
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    if (programSerial_[kind] != projectionSerial_) {
        glUniformMatrix4fv(p.uProjection, 1, GL_FALSE, projection_);
        if (kind != ShaderCache::Color) glUniform1i(p.uTexture, 0);
        programSerial_[kind] = projectionSerial_;
    }
    if (kind != ShaderCache::Color) bindTexture(batchTexture_);
    if (!blendKnown_ || currentBlend_ != batchBlend_) {
        glEnable(GL_BLEND);
        glBlendFunc(batchBlend_.src, batchBlend_.dst);
        currentBlend_ = batchBlend_;
        blendKnown_ = true;
    }

    // One vertex buffer, refilled for each batch: WebGL has no client-side
    // arrays, and one way of feeding vertices serves every platform.
    if (vertexBuffer_ == 0 || vertexBufferGeneration_ != generation_) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        vertexBuffer_ = name;
        vertexBufferGeneration_ = generation_;
        attribsReady_ = false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    if (!attribsReady_) {
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        attribsReady_ = true;
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++drawCalls_;
    batch_.clear();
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
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, pixelW, pixelH);
    // A scroll view's clip belongs to the screen, not to the offscreen picture.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::popRenderTarget() {
    flush();
    if (targets_.empty() || !glReady_) return;
    targets_.pop_back();
    if (targets_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        applyScissor();
    } else {
        const Target& t = targets_.back();
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.viewport[2], t.viewport[3]);
    }
}

void Renderer::setDefaultFramebuffer(unsigned int fbo) {
    flush();
    defaultFramebuffer_ = fbo;
    if (glReady_ && targets_.empty()) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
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
