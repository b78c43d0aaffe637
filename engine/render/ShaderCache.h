// ShaderCache: the renderer's GLSL ES programs, compiled on the current
// context. After a context loss reloadDefaultShaders() compiles them again;
// the old names are forgotten.
//
// The programs: a textured one (one texture, colour times texel), a colour
// one (no texture), and the batch programs, one per count of textures bound
// at once (1 to kMaxBatchTextures): each vertex carries the slot of its
// texture, and a slot past the last bound one stands for no texture (the
// vertex colour as is), so sprites from several pictures and colour quads
// go out in one draw call. Particles draw with the textured program. A
// one-texture batch whose vertices are all opaque white draws with the
// plain textured program (the texel as is: the colour multiply would change
// nothing, and a software rasteriser pays for it on every pixel). The masked
// picture program draws a mask's quad and shows a second picture through it,
// sampled where the fragment lies in that picture (see
// Renderer::drawPictureThroughMask).
//
// Precisions: narrow ones (lowp colours, mediump coordinates) on a GPU; on a
// software rasteriser the fragment stage's highp, which it computes anyway.
#pragma once

namespace loom {

class ShaderCache {
public:
    enum Kind { Textured = 0, Color = 1, Particle = 2, PlainTextured = 3, MaskedPicture = 4, KindCount = 5 };
    // GLES 2.0 guarantees eight texture units to a fragment shader.
    static constexpr int kMaxBatchTextures = 8;

    struct Program {
        unsigned int id = 0;
        int aPosition = -1, aColor = -1, aTexCoord = -1, aSlot = -1;
        int uProjection = -1, uTexture = -1;
        // The masked picture program's: the picture, the map from target
        // points to its texture coordinates (two rows), the layings.
        int uPicture = -1, uPictureMapU = -1, uPictureMapV = -1, uLayings = -1;
        int uTextures[kMaxBatchTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
    };

    static ShaderCache& shared();

    // Compiles any program not built yet; false if one failed to compile.
    bool loadDefaultShaders();
    // Compiles every program again. The old ones are freed if they belong to
    // the current context, else only forgotten (a lost context's names
    // belong to no one).
    void reloadDefaultShaders();
    void forgetPrograms();
    void deletePrograms();  // frees them on the current context
    const Program& program(Kind k) const { return programs_[k == Particle ? Textured : k]; }
    // The batch program that samples `textures` textures (1..kMaxBatchTextures).
    const Program& batchProgram(int textures) const { return batch_[textures - 1]; }

private:
    ShaderCache() = default;
    Program programs_[KindCount];
    Program batch_[kMaxBatchTextures];
    unsigned int generation_ = 0;  // the renderer's context generation they were made on
};

}  // namespace loom
