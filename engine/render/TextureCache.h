// TextureCache: textures by path, shared by every sprite that shows them.
//
// addImage decodes the picture at once (so sizes are known even before a GL
// context exists, as in logic tests) and uploads it to GL when a context is
// current, or on first draw. A missing or undecodable file gives nullptr and
// a log line, never a crash.
//
// Context loss: before a platform destroys its context it calls
// willLoseContext(), which copies every render texture's pixels to memory;
// after a new context is current, reloadAllTextures() rebuilds every live
// texture (cached or not) and restores render textures from that copy.
#pragma once

#include <map>
#include <string>

namespace loom {

class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();

    // Relative paths resolve below the resource directory.
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;

    void willLoseContext();
    // After the GL context was lost: rebuild every texture, render textures
    // included, with the pixels they held.
    void reloadAllTextures();
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    void removeTexture(Texture2D* texture);
    size_t cachedCount() const { return textures_.size(); }

private:
    std::string resolve(const std::string& path) const;
    std::map<std::string, Texture2D*> textures_;  // retained, keyed by the path asked for
};

}  // namespace loom
