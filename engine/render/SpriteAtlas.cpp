#include "engine/render/SpriteAtlas.h"

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace loom {

const SpriteAtlas::Place* SpriteAtlas::find(unsigned int texture) const {
    auto it = places_.find(texture);
    return it == places_.end() ? nullptr : &it->second;
}

bool SpriteAtlas::refused(unsigned int texture) const { return refused_.count(texture) != 0; }

bool SpriteAtlas::hasRoom(int w, int h) const {
    const int fw = w + 2, fh = h + 2;  // with the border
    if (fw > kPageSize || fh > kPageSize) return false;
    if (shelfX_ + fw <= kPageSize && shelfY_ + std::max(shelfHeight_, fh) <= kPageSize) return true;
    return shelfY_ + shelfHeight_ + fh <= kPageSize;  // on a new shelf
}

bool SpriteAtlas::ensurePage() {
    if (page_ && copyFramebuffer_) return true;
    if (!page_) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (!name) return false;
        Renderer::shared().bindTexture(name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        page_ = name;
    }
    if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
    return copyFramebuffer_ != 0;
}

const SpriteAtlas::Place* SpriteAtlas::add(unsigned int texture, int w, int h) {
    if (!texture || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !hasRoom(w, h)) return nullptr;
    if (!ensurePage()) return nullptr;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const auto framebuffer = static_cast<GLuint>(bound);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        refused_.insert(texture);
        return nullptr;
    }
    const int fw = w + 2, fh = h + 2;
    if (shelfX_ + fw > kPageSize || shelfY_ + std::max(shelfHeight_, fh) > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const int x = shelfX_ + 1, y = shelfY_ + 1;  // the picture, inside its border
    shelfX_ += fw;
    shelfHeight_ = std::max(shelfHeight_, fh);

    Renderer::shared().bindTexture(page_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 0, 0, w, h);
    // The border: each edge row and column once more outside, then the corners.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y, 0, 0, 1, h);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y, w - 1, 0, 1, h);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y - 1, 0, 0, w, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y + h, 0, h - 1, w, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, 0, 0, 1, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y - 1, w - 1, 0, 1, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y + h, 0, h - 1, 1, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y + h, w - 1, h - 1, 1, 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    constexpr float kPage = static_cast<float>(kPageSize);
    Place p{x / kPage, y / kPage, w / kPage, h / kPage};
    return &(places_[texture] = p);
}

bool SpriteAtlas::textureDeleted(unsigned int texture) {
    places_.erase(texture);
    refused_.erase(texture);
    return places_.empty();
}

void SpriteAtlas::clear() {
    places_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

void SpriteAtlas::release() {
    if (page_) {
        GLuint name = page_;
        Renderer::shared().textureDeleted(name);
        glDeleteTextures(1, &name);
    }
    if (copyFramebuffer_) {
        GLuint fbo = copyFramebuffer_;
        glDeleteFramebuffers(1, &fbo);
    }
    forget();
}

void SpriteAtlas::forget() {
    page_ = copyFramebuffer_ = 0;
    places_.clear();
    refused_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

size_t SpriteAtlas::residentBytes() const {
    return page_ ? static_cast<size_t>(kPageSize) * kPageSize * 4 : 0;
}

}  // namespace loom
