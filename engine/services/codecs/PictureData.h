// What the picture codecs share: the size bound every decoder checks right
// after reading its header (before any pixel buffer exists), and the decoded
// result, 8-bit RGBA rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace loom::detail {

struct PictureLimits {
    uint32_t maxSide;
    uint64_t maxPixels;

    bool accepts(uint64_t width, uint64_t height) const {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
    }
    static std::string refusal(uint64_t width, uint64_t height) {
        return "picture too large or empty (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    }
};

struct DecodedPicture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool premultiplied = false;
    // How far into the data the decoder read (PNG): it stops once the rows
    // its header promises are read, whatever follows them.
    size_t bytesRead = 0;
};

// The header's size, clamped into int for callers that only compare it.
inline int clampedSide(uint64_t side) { return static_cast<int>(side > (1u << 30) ? (1u << 30) : side); }

}  // namespace loom::detail
