// ShaderCache: the renderer's GLSL ES programs (textured quads, colour
// quads, particles), compiled on the current context. After a context loss
// reloadDefaultShaders() compiles them again; the old names are forgotten.
#pragma once

namespace loom {

class ShaderCache {
public:
    enum Kind { Textured = 0, Color = 1, Particle = 2, KindCount = 3 };

    struct Program {
        unsigned int id = 0;
        int aPosition = -1, aColor = -1, aTexCoord = -1;
        int uProjection = -1, uTexture = -1;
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
