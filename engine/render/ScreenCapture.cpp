#include "engine/render/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/Renderer.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

namespace loom {

bool ScreenCapture::captureFrame(Image& out) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!readFramePixels(pixels, w, h) || w <= 0 || h <= 0) return false;
    // The screen holds premultiplied colour, like every texture here.
    return out.initWithRawRGBA(pixels.data(), w, h, true);
}

bool ScreenCapture::saveFrameToPNG(const std::string& path, bool withAlpha) {
    Image img;
    if (!captureFrame(img)) {
        log("screen capture failed: no frame to read");
        return false;
    }
    if (!img.saveToPNG(path, withAlpha)) {
        log("screen capture failed: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool ScreenCapture::readFramePixels(std::vector<uint8_t>& out, int& w, int& h) {
    std::vector<uint8_t> raw;
    const bool ok = readFrameRows(raw, w, h);
    if (raw.empty()) return false;
    out.resize(raw.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&out[y * row], &raw[(h - 1 - y) * row], row);
    return ok;
}

bool ScreenCapture::readFrameRows(std::vector<uint8_t>& raw, int& w, int& h) {
    if (!Renderer::shared().prepareReadBack()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    int viewport[4] = {};
    if (!Renderer::shared().prepareScreenReadBack(viewport)) return false;
    w = viewport[2];
    h = viewport[3];
    raw.resize(static_cast<size_t>(w) * h * 4);
    glCheck(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)));
    return ok;
}

bool ScreenCapture::readTexturePixels(unsigned int glName, int w, int h, std::vector<uint8_t>& out) {
    if (!Renderer::shared().prepareReadBack() || !glName) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glCheck(glGenFramebuffers(1, &fbo));
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    glCheck(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName, 0));
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        out.resize(static_cast<size_t>(w) * h * 4);
        glCheck(glPixelStorei(GL_PACK_ALIGNMENT, 1));
        glCheck(glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data()));
    }
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)));
    glCheck(glDeleteFramebuffers(1, &fbo));
    return ok;
}

}  // namespace loom
