// BlendFunc: a pair of OpenGL ES blend factors (source, destination).
//
// The renderer works with premultiplied alpha throughout: textures are
// premultiplied when they are loaded, render textures hold premultiplied
// pixels, and the normal blend is (GL_ONE, GL_ONE_MINUS_SRC_ALPHA). The
// erase pair (GL_ZERO, GL_ONE_MINUS_SRC_ALPHA) then scales each stored pixel
// by one minus the brush's alpha, and the mask pair (GL_DST_ALPHA, GL_ZERO)
// keeps the image only where the target already holds alpha.
#pragma once

namespace loom {

struct BlendFunc {
    unsigned int src = 1;      // GL_ONE
    unsigned int dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA

    static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302 /*GL_SRC_ALPHA*/, 1}; }
    static constexpr BlendFunc disabled() { return {1, 0}; }

    // Whether a transparent black source leaves the target as it is.
    constexpr bool transparentLeavesTarget() const {
        return dst == 1 /*GL_ONE*/ || dst == 0x0303 /*GL_ONE_MINUS_SRC_ALPHA*/ ||
               dst == 0x0301 /*GL_ONE_MINUS_SRC_COLOR*/;
    }

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

}  // namespace loom
