#include "engine/render/GLStateCache.h"

#include "engine/render/GLCheck.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

namespace loom {

void GLStateCache::bindTexture(int unit, unsigned int name) {
    if (activeUnit_ != unit) {
        glCheck(glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit)));
        activeUnit_ = unit;
    }
    if (units_[unit] == name) return;
    glCheck(glBindTexture(GL_TEXTURE_2D, name));
    units_[unit] = name;
}

void GLStateCache::textureDeleted(unsigned int name) {
    for (auto& bound : units_)
        if (bound == name) bound = 0;
}

bool GLStateCache::useProgram(unsigned int program) {
    if (program_ == program) return false;
    glCheck(glUseProgram(program));
    program_ = program;
    return true;
}

void GLStateCache::blend(const BlendFunc& blend) {
    if (blendKnown_ && blend_ == blend) return;
    // (GL_ONE, GL_ZERO) is no blending: the source replaces the target
    // without the target being read.
    if (blend == BlendFunc::disabled()) {
        glCheck(glDisable(GL_BLEND));
    } else {
        glCheck(glEnable(GL_BLEND));
    }
    glCheck(glBlendFunc(blend.src, blend.dst));
    blend_ = blend;
    blendKnown_ = true;
}

void GLStateCache::bindFramebuffer(unsigned int fbo) {
    if (framebufferKnown_ && framebuffer_ == fbo) return;
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    framebuffer_ = fbo;
    framebufferKnown_ = true;
}

void GLStateCache::viewport(const int rect[4]) {
    if (viewportKnown_ && std::equal(rect, rect + 4, viewport_)) return;
    glCheck(glViewport(rect[0], rect[1], rect[2], rect[3]));
    std::copy(rect, rect + 4, viewport_);
    viewportKnown_ = true;
}

void GLStateCache::vertexLayout(int stride, int positionOffset, int colorOffset, int texCoordOffset) {
    vertexLayoutAt(stride, positionOffset, colorOffset, texCoordOffset, 0);
}

void GLStateCache::vertexLayoutAt(int stride, int positionOffset, int colorOffset, int texCoordOffset, int offset) {
    if (!attributesEnabled_) {
        glCheck(glEnableVertexAttribArray(0));
        glCheck(glEnableVertexAttribArray(1));
        glCheck(glEnableVertexAttribArray(2));
        attributesEnabled_ = true;
    }
    if (layoutOffset_ == offset) return;
    const auto at = [offset](int field) {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset + field));
    };
    glCheck(glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(positionOffset)));
    glCheck(glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(colorOffset)));
    glCheck(glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(texCoordOffset)));
    layoutOffset_ = offset;
}

void GLStateCache::forget() {
    for (auto& name : units_) name = 0;
    activeUnit_ = -1;
    program_ = 0;
    blendKnown_ = false;
    attributesEnabled_ = false;
    layoutOffset_ = -1;
    framebufferKnown_ = viewportKnown_ = false;
}

}  // namespace loom
