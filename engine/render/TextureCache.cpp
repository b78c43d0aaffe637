#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Image.h"

#include <algorithm>
#include <fstream>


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
    if (deferDepth_ > 0) return startLoad(path);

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
    Renderer::shared().placeInSpriteAtlas(*tex);  // uploaded when a context is current
    return tex;
}

Texture2D* TextureCache::startLoad(const std::string& path) {
    // The file is read and its header parsed here, so the size is known and
    // a missing or unreadable file is known at once; only decoding waits.
    std::string full = resolve(path);
    if (full.empty()) return nullptr;  // FileUtils has reported it
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || static_cast<uint64_t>(size) > Image::maxFileBytes()) {
        log("cannot load texture %s: cannot read %s", path.c_str(), full.c_str());
        return nullptr;
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));  // at its size, not grown as it comes
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        log("cannot load texture %s: cannot read %s", path.c_str(), full.c_str());
        return nullptr;
    }
    int w = 0, h = 0;
    if (!Image::peekSize(bytes.data(), bytes.size(), w, h) || !Image::accepts(w, h)) {
        log("cannot load texture %s: not a picture it can decode", path.c_str());
        return nullptr;
    }
    Texture2D* tex =
        Texture2D::createWithPendingDecode(PictureDecoder::shared().submit(path, std::move(bytes)), w, h, full);
    if (!tex) return nullptr;
    tex->setCacheKey(path);
    tex->retain();  // the cache's reference
    textures_[path] = tex;
    tex->retain();  // the pending load's
    PendingLoad load;
    load.texture = tex;
    pending_.push_back(std::move(load));
    return tex;
}

void TextureCache::addImageAsync(const std::string& path, LoadedCallback done) {
    for (PendingLoad& load : pending_) {
        if (load.texture && load.texture->cacheKey() == path) {
            if (done) load.callbacks.push_back(std::move(done));
            return;
        }
    }
    PendingLoad answer;
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        answer.texture = it->second;
        answer.texture->retain();
    } else if (!path.empty()) {
        if (startLoad(path)) {
            if (done) pending_.back().callbacks.push_back(std::move(done));
            return;
        }
    }
    // Known already, or failed at once: answered on the next frame.
    if (done) answer.callbacks.push_back(std::move(done));
    pending_.push_back(std::move(answer));
}

bool TextureCache::whenUploaded(Texture2D* texture, LoadedCallback done) {
    if (!texture) return false;
    for (PendingLoad& load : pending_) {
        if (load.texture == texture) {
            if (done) load.callbacks.push_back(std::move(done));
            return true;
        }
    }
    return false;
}

namespace {

// What copying a picture into the atlas costs beyond its pixels, in pixels:
// the copy is a small render pass of its own.
constexpr long kAtlasCopyPixels = 128L * 1024;

long pixelsOf(const Texture2D& t) { return static_cast<long>(t.pixelsWide()) * t.pixelsHigh(); }

}  // namespace

bool TextureCache::advance(PendingLoad& load, long& budget) {
    Texture2D* tex = load.texture;
    if (tex && !load.uploading && tex->isDecodePending()) {
        if (!tex->decodeIsReady()) return false;
        load.uploading = true;
        if (!tex->finishDecode()) {
            removeTexture(tex);  // a bad picture is not kept under its name
            tex->release();
            load.texture = tex = nullptr;
        }
    }
    if (tex && load.uploading && !load.placed) {
        if (budget <= 0) return false;
        if (Renderer::shared().hasContext()) {
            const long rowPixels = std::max(1, tex->pixelsWide());
            const int rows = static_cast<int>(std::max(1L, budget / rowPixels));
            const int left = tex->uploadRows(rows);
            budget -= static_cast<long>(std::min(rows, tex->pixelsHigh())) * rowPixels;
            if (left > 0) return false;
            if (SpriteAtlas::takes(*tex)) {
                if (budget <= 0) return false;  // copied in on a later frame
                budget -= kAtlasCopyPixels + pixelsOf(*tex);
            }
            if (tex->glName()) Renderer::shared().placeInSpriteAtlas(*tex);
        }
        load.placed = true;
    }
    if (tex && load.placed && !load.callbacks.empty()) {
        // A callback may draw the picture into a render texture, which may
        // get its storage then: counted twice.
        if (budget <= 0) return false;
        budget -= 2 * pixelsOf(*tex);
    }
    return true;
}

void TextureCache::processAsyncLoads() {
    if (pending_.empty()) return;
    // Taken out first: callbacks may start new loads.
    std::vector<PendingLoad> ready;
    int uploads = 0;
    long budget = uploadBudgetPixels();
    for (auto it = pending_.begin(); it != pending_.end();) {
        Texture2D* tex = it->texture;
        const bool starting = tex && !it->uploading && tex->isDecodePending();
        if (starting && (uploads >= maxUploadsPerFrame() || budget <= 0 || !tex->decodeIsReady())) {
            ++it;
            continue;
        }
        if (starting) ++uploads;
        if (!advance(*it, budget)) {
            ++it;
            continue;
        }
        ready.push_back(std::move(*it));
        it = pending_.erase(it);
    }
    for (PendingLoad& load : ready) {
        for (LoadedCallback& cb : load.callbacks) cb(load.texture);
        if (load.texture) load.texture->release();
    }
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
        if (it->second->referenceCount() == 1 && !it->second->isDecodePending()) {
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
