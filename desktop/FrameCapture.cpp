#include "desktop/FrameCapture.h"

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/services/Image.h"

namespace silkora::desktop {

bool saveFrameToPNG(const std::string& path, std::string& error) {
    auto& renderer = loom::Renderer::shared();
    if (!renderer.hasContext()) {
        error = "no GL context to capture";
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!renderer.readFramePixels(pixels, w, h) || w <= 0 || h <= 0) {
        error = "cannot read the frame's pixels";
        return false;
    }
    loom::Image image;
    if (!image.initWithRawRGBA(pixels.data(), w, h, true)) {
        error = "cannot hold the frame: " + image.lastError();
        return false;
    }
    if (!image.saveToPNG(path, false)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace silkora::desktop
