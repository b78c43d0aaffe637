// GLStateCache: what the renderer last told GL - the textures bound on the
// units it uses, the program, the blend pair, the vertex attributes, the
// framebuffer and the viewport - so that unchanged state is not sent again.
//
// forget() says GL's state is unknown (a new context, or someone else drew
// through GL): the next call of each kind sends its state whatever it is.
#pragma once

#include "engine/render/BlendFunc.h"

namespace loom {

class GLStateCache {
public:
    // The units the renderer binds: the batch's texture on 0, the masked
    // picture's picture on 1.
    static constexpr int kUnits = 2;

    void bindTexture(int unit, unsigned int name);
    // A texture is gone: a unit holding its name holds nothing known.
    void textureDeleted(unsigned int name);
    // True when the program changed.
    bool useProgram(unsigned int program);
    void blend(const BlendFunc& blend);
    void bindFramebuffer(unsigned int fbo);
    void viewport(const int rect[4]);
    // The renderer's vertex layout on the bound vertex buffer, set up once
    // (the pointers name the buffer, not its storage); `stride` bytes apart,
    // the position, colour and texture coordinates at those offsets.
    void vertexLayout(int stride, int positionOffset, int colorOffset, int texCoordOffset);
    // Points the layout at `offset` bytes into the bound buffer (a batch's
    // part that starts there).
    void vertexLayoutAt(int stride, int positionOffset, int colorOffset, int texCoordOffset, int offset);
    void forget();

private:
    unsigned int units_[kUnits] = {};
    int activeUnit_ = -1;
    unsigned int program_ = 0;
    bool blendKnown_ = false;
    BlendFunc blend_;
    bool attributesEnabled_ = false;
    int layoutOffset_ = -1;
    bool framebufferKnown_ = false;
    unsigned int framebuffer_ = 0;
    bool viewportKnown_ = false;
    int viewport_[4] = {};
};

}  // namespace loom
