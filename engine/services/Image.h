// Image: a decoded picture in memory, 8-bit RGBA, rows top to bottom.
//
// Decoding picks the codec from the file's signature (PNG, JPEG, TIFF), not
// from its name, and uses libpng, libjpeg-turbo and libtiff directly on every
// platform. Pictures larger than maxDimension() on either side or than
// maxPixels() in all are refused from the decoder's own header read, before
// any pixel buffer is allocated, so a hostile or broken file cannot ask for
// gigabytes; data that ends early is an error, never a wait. The same bound
// holds for raw pixels handed in and for the PNG writer. Failures return
// false and leave a reason in lastError(); nothing throws.
//
//     loom::Image img;
//     if (img.initWithFile(path)) { img.premultiplyAlpha(); use(img.data()); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace loom {

class Image {
public:
    enum class Format { Unknown, Png, Jpeg, Tiff };

    static constexpr int maxDimension() { return 8192; }
    static constexpr uint64_t maxPixels() { return 4096u * 4096u; }
    // Files above this are not read at all (the game's largest is far below).
    static constexpr size_t maxFileBytes() { return 64u << 20; }
    static bool accepts(int width, int height);
    static Format detectFormat(const uint8_t* bytes, size_t length);
    // Reads the picture's size with the decoder's own header parse, without
    // decoding pixels; false if the header cannot be read.
    static bool peekSize(const uint8_t* bytes, size_t length, int& width, int& height);

    bool initWithFile(const std::string& path);
    bool initWithData(const uint8_t* bytes, size_t length);
    // Takes straight RGBA pixels as they are (width * height * 4 bytes).
    bool initWithRawRGBA(const uint8_t* pixels, int width, int height, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultiplied() const { return premultiplied_; }
    Format format() const { return format_; }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t dataLength() const { return pixels_.size(); }
    // Hands the pixels over (no copy); the picture is empty afterwards.
    std::vector<uint8_t> takePixels() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }
    const std::string& lastError() const { return error_; }

    void premultiplyAlpha();
    // Flips rows in place (GL reads back bottom row first).
    void flipVertically();

    // Writes PNG; without alpha the picture is stored as RGB (premultiplied
    // pixels are divided back out first when alpha is kept).
    bool saveToPNG(const std::string& path, bool withAlpha) const;

private:
    bool fail(const std::string& why);

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    Format format_ = Format::Unknown;
    std::string error_;
};

}  // namespace loom
