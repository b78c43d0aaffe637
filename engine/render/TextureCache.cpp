#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Image.h"


namespace loom {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::resolve(const std::string& path) const { return resolveResourcePath(path, true); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;

    std::string full = resolve(path);
    if (full.empty()) return nullptr;  // FileUtils has reported it
    Image img;
    if (!img.initWithFile(full)) {
        log("cannot load texture %s: %s", path.c_str(), img.lastError().c_str());
        return nullptr;
    }
    Texture2D* tex = Texture2D::createWithImage(img, full);
    if (!tex) return nullptr;
    tex->retain();
    tex->setCacheKey(path);
    textures_[path] = tex;
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::willLoseContext() {
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->isRenderTarget()) t->saveRenderTargetPixels();
}

void TextureCache::reloadAllTextures() {
    // Names made on the current context (the platform reports a reload
    // without losing the context) are read back and freed; names from a lost
    // context mean nothing now and are only forgotten.
    willLoseContext();
    for (Texture2D* t : Texture2D::liveTextures()) {
        if (t->nameIsCurrent())
            t->deleteGLName();
        else
            t->forgetGLName();
    }
    for (Texture2D* t : Texture2D::liveTextures()) t->reload();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

}  // namespace loom
