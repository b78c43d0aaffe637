// Texture2D: a GL texture made from a decoded picture (or the colour buffer
// of a render texture). Pixels are premultiplied. The content size in points
// is the pixel size divided by the director's content scale factor.
//
// The texture keeps what it needs to rebuild itself after the GL context was
// lost (its source path, or a pixel copy for render textures); see
// TextureCache::reloadAllTextures.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <string>

namespace loom {

class Texture2D : public Ref {
public:
    int pixelsWide() const { return pixelsWide_; }
    int pixelsHigh() const { return pixelsHigh_; }
    Size contentSize() const;            // in points
    unsigned int glName() const { return glName_; }
    const std::string& path() const { return path_; }  // empty for generated textures

    void setAntiAliasTexParameters();    // linear filtering
    void setAliasTexParameters();        // nearest filtering
    bool linearFiltering() const { return linear_; }

protected:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    unsigned int glName_ = 0;
    std::string path_;
    bool linear_ = true;
};

}  // namespace loom
