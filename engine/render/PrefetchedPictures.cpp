#include "engine/render/PrefetchedPictures.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace loom {

PrefetchedPictures::~PrefetchedPictures() { clear(); }

void PrefetchedPictures::add(const std::string& path) {
    TextureCache& cache = TextureCache::shared();
    Texture2D* known = cache.textureForKey(path);
    if (known && std::find(held_.begin(), held_.end(), known) != held_.end()) return;
    if (!known) cache.addImageAsync(path);
    Texture2D* texture = cache.textureForKey(path);
    if (!texture) return;
    texture->retain();
    held_.push_back(texture);
}

void PrefetchedPictures::clear() {
    for (Texture2D* texture : held_) texture->release();
    held_.clear();
}

}  // namespace loom
