// FrameCapture: writes what the screen shows now (the last drawn frame, as
// the renderer's screen framebuffer holds it) to a PNG file.
#pragma once

#include <string>

namespace silkora::desktop {

// False with a reason when there is no GL context or the file cannot be
// written. The picture is stored opaque, as a screenshot is.
bool saveFrameToPNG(const std::string& path, std::string& error);

}  // namespace silkora::desktop
