#include "engine/services/Image.h"

#include "engine/services/codecs/JpegCodec.h"
#include "engine/services/codecs/PngCodec.h"
#include "engine/services/codecs/TiffCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace loom {

Image::Format Image::detectFormat(const uint8_t* b, size_t n) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(b, png, 8) == 0) return Format::Png;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    if (n >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                   (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return Format::Tiff;
    return Format::Unknown;
}

namespace {

detail::PictureLimits pictureLimits() { return {Image::maxDimension(), Image::maxPixels()}; }

}  // namespace

bool Image::accepts(int width, int height) {
    return width > 0 && height > 0 && pictureLimits().accepts(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
}

bool Image::peekSize(const uint8_t* b, size_t n, int& w, int& h) {
    std::string ignored;
    switch (detectFormat(b, n)) {
        case Format::Png: return detail::PngCodec::readSize(b, n, w, h, ignored);
        case Format::Jpeg: return detail::JpegCodec::readSize(b, n, w, h, ignored);
        case Format::Tiff: return detail::TiffCodec::readSize(b, n, w, h, ignored);
        default: return false;
    }
}

bool Image::fail(const std::string& why) {
    pixels_.clear();
    width_ = height_ = 0;
    error_ = why;
    return false;
}

bool Image::initWithFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open " + path);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxFileBytes()) return fail(path + ": file too large for a picture");
    in.seekg(0);
    // Read at its size, not grown as it comes (which would hold up to twice the file).
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("cannot read " + path);
    if (!initWithData(bytes.data(), bytes.size())) {
        error_ = path + ": " + error_;
        return false;
    }
    return true;
}

bool Image::initWithData(const uint8_t* bytes, size_t length) {
    format_ = detectFormat(bytes, length);
    if (format_ == Format::Unknown) return fail("not a PNG, JPEG or TIFF picture");
    // Each decoder reads its header, checks the size against the bound and
    // only then allocates pixels; running out of data is an error.
    detail::DecodedPicture picture;
    std::string why;
    bool ok = false;
    switch (format_) {
        case Format::Png: ok = detail::PngCodec::decode(bytes, length, pictureLimits(), picture, why); break;
        case Format::Jpeg: ok = detail::JpegCodec::decode(bytes, length, pictureLimits(), picture, why); break;
        case Format::Tiff: ok = detail::TiffCodec::decode(bytes, length, pictureLimits(), picture, why); break;
        default: break;
    }
    if (!ok) return fail(why.find("too large") != std::string::npos ? why : "cannot decode: " + why);
    pixels_ = std::move(picture.rgba);
    width_ = picture.width;
    height_ = picture.height;
    hasAlpha_ = picture.hasAlpha;
    premultiplied_ = picture.premultiplied;
    error_.clear();
    return true;
}

bool Image::initWithRawRGBA(const uint8_t* pixels, int width, int height, bool premultiplied) {
    if (!accepts(width, height)) return fail(detail::PictureLimits::refusal(std::max(width, 0), std::max(height, 0)));
    width_ = width;
    height_ = height;
    pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    format_ = Format::Unknown;
    error_.clear();
    return true;
}

void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        pixels_[i] = static_cast<uint8_t>((pixels_[i] * a + 127) / 255);
        pixels_[i + 1] = static_cast<uint8_t>((pixels_[i + 1] * a + 127) / 255);
        pixels_[i + 2] = static_cast<uint8_t>((pixels_[i + 2] * a + 127) / 255);
    }
    premultiplied_ = true;
}

void Image::flipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    if (pixels_.empty() || !accepts(width_, height_)) return false;
    const int channels = withAlpha ? 4 : 3;
    auto fillRow = [this, withAlpha, channels](int y, uint8_t* dst) {
        const uint8_t* src = pixels_.data() + static_cast<size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x, src += 4, dst += channels) {
            uint8_t r = src[0], g = src[1], b = src[2], a = src[3];
            if (withAlpha && premultiplied_ && a != 0 && a != 255) {
                r = static_cast<uint8_t>(std::min(255u, (r * 255u + a / 2) / a));
                g = static_cast<uint8_t>(std::min(255u, (g * 255u + a / 2) / a));
                b = static_cast<uint8_t>(std::min(255u, (b * 255u + a / 2) / a));
            }
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            if (withAlpha) dst[3] = a;
        }
    };
    std::string ignored;
    return detail::PngCodec::write(path, width_, height_, channels, fillRow, ignored);
}

}  // namespace loom
