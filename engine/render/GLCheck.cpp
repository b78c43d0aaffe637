#include "engine/render/GLCheck.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

namespace loom {

void reportGLErrors(const char* call, const char* file, int line) {
    // A lost context reports GL_CONTEXT_LOST-like errors forever: a few at most.
    for (int i = 0; i < 4; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        log("GL error 0x%04x after %s (%s:%d)", static_cast<unsigned>(error), call, file, line);
    }
}

}  // namespace loom
