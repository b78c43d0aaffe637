// ShaderCache: the renderer's GLSL ES programs, compiled on the current
// context. After a context loss reloadDefaultShaders() compiles them again;
// the old names are forgotten.
//
// The programs: a textured one (one texture, colour times texel), a colour
// one (no texture), and a plain textured one for a batch whose vertices are
// all opaque white (the texel as is: the colour multiply would change
// nothing, and a software rasteriser pays for it on every pixel). Each
// batch draws from one texture: a fragment never chooses among several,
// which a GPU without real branching pays for by sampling all. The masked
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
    enum Kind { Textured, Color, PlainTextured, MaskedPicture, KindCount };

    // Attribute locations, the same in every program.
    enum Attribute { Position = 0, VertexColor = 1, TexCoord = 2 };

    struct Program {
        unsigned int id = 0;
        int uProjection = -1, uTexture = -1;
        // The masked picture program's: the picture, the map from target
        // points to its texture coordinates (two rows), the layings.
        int uPicture = -1, uPictureMapU = -1, uPictureMapV = -1, uLayings = -1;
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
    const Program& program(Kind k) const { return programs_[k]; }

private:
    ShaderCache() = default;
    Program programs_[KindCount];
    unsigned int generation_ = 0;  // the renderer's context generation they were made on
};

}  // namespace loom
