#include "engine/render/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Image.h"

#include <vector>

namespace loom {

bool ScreenCapture::captureFrame(Image& out) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!Renderer::shared().readFramePixels(pixels, w, h) || w <= 0 || h <= 0) return false;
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

}  // namespace loom
