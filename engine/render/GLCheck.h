// glCheck: wraps a GL call; in debug builds the call is followed by
// glGetError, and an error is logged with the call, file and line. Release
// builds make the call alone (glGetError waits for the GPU on some drivers).
//
//     glCheck(glBindTexture(GL_TEXTURE_2D, name));
#pragma once

namespace loom {

// Logs every error GL has queued since the last look, naming `call`.
void reportGLErrors(const char* call, const char* file, int line);

}  // namespace loom

#ifdef NDEBUG
#define glCheck(call) (call)
#else
#define glCheck(call)                                        \
    do {                                                     \
        call;                                                \
        ::loom::reportGLErrors(#call, __FILE__, __LINE__);   \
    } while (0)
#endif
