// ScreenCapture: the frame currently on screen, as pixels or as a PNG file.
//
// Call it after the scene was drawn (after Director::drawScene / a frame's
// end): it reads what the screen framebuffer holds at that moment.
#pragma once

#include <string>

namespace loom {

class Image;

class ScreenCapture {
public:
    // The frame's pixels, top row first; false without a GL context.
    static bool captureFrame(Image& out);
    // Writes the frame to a PNG file (opaque RGB unless withAlpha).
    static bool saveFrameToPNG(const std::string& path, bool withAlpha = false);
};

}  // namespace loom
