#include "engine/render/SpriteAtlas.h"

#include "engine/render/GLCheck.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace loom {

bool SpriteAtlas::takes(const Texture2D& texture) {
    return !texture.isRenderTarget() && texture.linearFiltering() && texture.pixelsWide() <= kMaxSide &&
           texture.pixelsHigh() <= kMaxSide;
}

const SpriteAtlas::Place* SpriteAtlas::route(const Texture2D& texture, unsigned int name, const Quad& q,
                                             const std::function<void()>& beforeEmptying) {
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        if (v->u < 0 || v->u > 1 || v->v < 0 || v->v > 1) return nullptr;
    if (!takes(texture)) return nullptr;
    for (const Recent& r : recent_)
        if (r.texture == name) return r.place;
    const int w = texture.pixelsWide(), h = texture.pixelsHigh();
    const Place* place = find(name);
    if (!place && !refused(name)) {
        if (!pageWithRoom(w + 2, h + 2) && static_cast<int>(pages_.size()) >= kMaxPages && !emptiedThisFrame_) {
            beforeEmptying();
            clear();
            emptiedThisFrame_ = true;
        }
        place = add(name, w, h);
    }
    if (place) {
        recent_[next_] = Recent{name, place};
        next_ = (next_ + 1) % kRecent;
    }
    return place;
}

void SpriteAtlas::placeUploaded(const Texture2D& texture) {
    if (!takes(texture) || !texture.nameIsCurrent()) return;
    const unsigned int name = texture.glName();
    if (find(name) || refused(name)) return;
    // Places already taken are never written over, so a batch being built
    // that reads them needs no flush.
    add(name, texture.pixelsWide(), texture.pixelsHigh());
}

const SpriteAtlas::Place* SpriteAtlas::find(unsigned int texture) const {
    auto it = places_.find(texture);
    return it == places_.end() ? nullptr : &it->second;
}

bool SpriteAtlas::refused(unsigned int texture) const { return refused_.count(texture) != 0; }

bool SpriteAtlas::isPage(unsigned int name) const {
    return name && std::any_of(pages_.begin(), pages_.end(), [name](const Page& p) { return p.texture == name; });
}

void SpriteAtlas::samplePage(unsigned int page, bool pixelExact) {
    for (Page& p : pages_) {
        if (p.texture != page || p.nearest == pixelExact) continue;
        Renderer::shared().bindTexture(page);
        const GLint f = pixelExact ? GL_NEAREST : GL_LINEAR;
        glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f));
        glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f));
        p.nearest = pixelExact;
    }
}

bool SpriteAtlas::Page::hasRoom(int fw, int fh) const {
    if (fw > kPageSize || fh > kPageSize) return false;
    if (shelfX + fw <= kPageSize && shelfY + std::max(shelfHeight, fh) <= kPageSize) return true;
    return shelfY + shelfHeight + fh <= kPageSize;  // on a new shelf
}

SpriteAtlas::Page* SpriteAtlas::pageWithRoom(int fw, int fh) {
    for (Page& p : pages_)
        if (p.hasRoom(fw, fh)) return &p;
    return nullptr;
}

namespace {

// A page's storage (its pixels are undefined until pictures are copied in).
GLuint makePageTexture() {
    GLuint name = 0;
    glCheck(glGenTextures(1, &name));
    if (!name) return 0;
    Renderer::shared().bindTexture(name);
    glCheck(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SpriteAtlas::kPageSize, SpriteAtlas::kPageSize, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    return name;
}

}  // namespace

const SpriteAtlas::Place* SpriteAtlas::add(unsigned int texture, int w, int h) {
    if (!texture || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    const int fw = w + 2, fh = h + 2;  // with the border
    Page* page = pageWithRoom(fw, fh);
    if (!page && static_cast<int>(pages_.size()) >= kMaxPages) return nullptr;
    if (!copyFramebuffer_) glCheck(glGenFramebuffers(1, &copyFramebuffer_));
    if (!copyFramebuffer_) return nullptr;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const auto framebuffer = static_cast<GLuint>(bound);
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_));
    glCheck(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && !page && spare_.texture) {
        // Its old places died with their pictures; every new one is written
        // whole, border included, before it is drawn from.
        pages_.push_back(spare_);
        spare_ = Page{};
        page = &pages_.back();
    }
    if (complete && !page) {
        if (const GLuint name = makePageTexture()) {
            pages_.push_back(Page{name});
            page = &pages_.back();
            // The first page comes with the launch (or a new context), whose
            // frame is long anyway: the second is made then too, as the spare.
            if (pages_.size() == 1 && !spare_.texture) spare_.texture = makePageTexture();
        }
    }
    if (!complete || !page) {
        glCheck(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0));
        glCheck(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
        if (!complete) refused_.insert(texture);
        return nullptr;
    }
    if (page->shelfX + fw > kPageSize || page->shelfY + std::max(page->shelfHeight, fh) > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    const int x = page->shelfX + 1, y = page->shelfY + 1;  // the picture, inside its border
    page->shelfX += fw;
    page->shelfHeight = std::max(page->shelfHeight, fh);
    ++page->pictures;

    Renderer::shared().bindTexture(page->texture);
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 0, 0, w, h));
    // The border: each edge row and column once more outside, then the corners.
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y, 0, 0, 1, h));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y, w - 1, 0, 1, h));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y - 1, 0, 0, w, 1));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y + h, 0, h - 1, w, 1));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, 0, 0, 1, 1));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y - 1, w - 1, 0, 1, 1));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y + h, 0, h - 1, 1, 1));
    glCheck(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y + h, w - 1, h - 1, 1, 1));
    glCheck(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0));
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));

    constexpr float kPage = static_cast<float>(kPageSize);
    Place p{page->texture, x / kPage, y / kPage, w / kPage, h / kPage};
    return &(places_[texture] = p);
}

void SpriteAtlas::textureDeleted(unsigned int texture) {
    for (const Recent& r : recent_)
        if (r.texture == texture) forgetLookup();
    refused_.erase(texture);
    auto it = places_.find(texture);
    if (it == places_.end()) return;
    const unsigned int page = it->second.page;
    places_.erase(it);
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].texture == page && --pages_[i].pictures <= 0) releasePage(i);
}

void SpriteAtlas::releasePage(size_t index) {
    const Page freed = pages_[index];
    const GLuint name = freed.texture;
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    forgetLookup();
    Renderer::shared().textureDeleted(name);  // pending draws from it go out first
    if (!spare_.texture) {
        spare_ = Page{};
        spare_.texture = name;
        spare_.nearest = freed.nearest;
    } else {
        glCheck(glDeleteTextures(1, &name));
    }
    if (pages_.empty() && copyFramebuffer_) {
        glCheck(glDeleteFramebuffers(1, &copyFramebuffer_));
        copyFramebuffer_ = 0;
    }
}

void SpriteAtlas::forgetLookup() {
    for (Recent& r : recent_) r = Recent{};
    next_ = 0;
}

void SpriteAtlas::clear() {
    places_.clear();
    forgetLookup();
    for (Page& p : pages_) p = Page{p.texture, 0, 0, 0, 0, p.nearest};
}

void SpriteAtlas::release() {
    while (!pages_.empty()) releasePage(pages_.size() - 1);
    if (spare_.texture) {
        const GLuint name = spare_.texture;
        spare_ = Page{};
        Renderer::shared().textureDeleted(name);
        glCheck(glDeleteTextures(1, &name));
    }
    if (copyFramebuffer_) {
        glCheck(glDeleteFramebuffers(1, &copyFramebuffer_));
        copyFramebuffer_ = 0;
    }
    forget();
}

void SpriteAtlas::forget() {
    pages_.clear();
    spare_ = Page{};
    copyFramebuffer_ = 0;
    places_.clear();
    refused_.clear();
    forgetLookup();
}

size_t SpriteAtlas::residentBytes() const {
    const size_t pages = pages_.size() + (spare_.texture ? 1 : 0);
    return pages * static_cast<size_t>(kPageSize) * kPageSize * 4;
}

}  // namespace loom
