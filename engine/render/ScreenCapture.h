// ScreenCapture: reading pixels back from GL - the frame currently on
// screen, as pixels or as a PNG file, and a texture's pixels.
//
// Call it after the scene was drawn (after Director::drawScene / a frame's
// end): it reads what the screen framebuffer holds at that moment, with
// whatever the renderer still held drawn first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loom {

class Image;

class ScreenCapture {
public:
    // The frame's pixels, top row first; false without a GL context.
    static bool captureFrame(Image& out);
    // Writes the frame to a PNG file (opaque RGB unless withAlpha).
    static bool saveFrameToPNG(const std::string& path, bool withAlpha = false);

    // The screen's viewport, top row first, premultiplied RGBA.
    static bool readFramePixels(std::vector<uint8_t>& out, int& w, int& h);
    // The same in GL's row order (bottom row first), as read: what a caller
    // that turns it over elsewhere (on another thread) takes.
    static bool readFrameRows(std::vector<uint8_t>& out, int& w, int& h);
    // A texture's pixels (GL row order: bottom row first).
    static bool readTexturePixels(unsigned int glName, int w, int h, std::vector<uint8_t>& out);
};

}  // namespace loom
