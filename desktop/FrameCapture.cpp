#include "desktop/FrameCapture.h"

#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

namespace silkora::desktop {

bool saveFrameToPNG(const std::string& path, std::string& error) {
    if (!loom::Renderer::shared().hasContext()) {
        error = "no GL context to capture";
        return false;
    }
    if (!loom::ScreenCapture::saveFrameToPNG(path, false)) {
        error = "cannot write the frame to '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace silkora::desktop
