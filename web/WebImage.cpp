// Image (engine/services/Image.h) for the browser build: PNG through libpng,
// JPEG through libjpeg, both built from Debian's sources; no SDL. Signature
// sniffing, the size limits and the pixel helpers are those of the native
// build.
#include "engine/services/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace loom {

namespace {

// jpegFail() gets only a pointer to mgr and casts it to reach jump and message, so mgr must stay
// the first member.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The standard error_exit of libjpeg ends the process; this one keeps the text and jumps back into
// decodeJpeg(). longjmp() runs no destructors, so nothing that owns memory may live in the frames
// it skips.
void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Straight RGBA rows from a PNG (any colour type, 8 bits a channel out).
bool decodePng(const uint8_t* bytes, size_t length, std::vector<uint8_t>& out, int& w, int& h,
               bool& alpha, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        error = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > Image::maxDimension() ||
        image.height > Image::maxDimension()) {
        // A successful begin leaves libpng's reading state inside image, so giving up before the
        // finish call means freeing it.
        png_image_free(&image);
        error = "picture too large (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
        return false;
    }
    // Has to be read before format is overwritten. A palette picture counts as having alpha even
    // when all its entries are opaque.
    alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 || (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // PNG_IMAGE_SIZE works from format, width and height, so RGBA is asked for before the buffer
    // is sized: 100x50 gives 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

bool decodeJpeg(const uint8_t* bytes, size_t length, std::vector<uint8_t>& out, int& w, int& h,
                std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    // setjmp() returns 0 at first and 1 when jpegFail() jumps here, so a fatal libjpeg error in
    // the calls below ends in this branch. It comes before jpeg_create_decompress() because that
    // call can fail too.
    if (setjmp(err.jump)) {
        error = err.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    // The size is known here, before anything is allocated for the pixels.
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<unsigned>(Image::maxDimension()) ||
        cinfo.image_height > static_cast<unsigned>(Image::maxDimension())) {
        error = "picture too large (" + std::to_string(cinfo.image_width) + "x" + std::to_string(cinfo.image_height) + ")";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must follow jpeg_read_header(), which sets a default colour space, and precede
    // jpeg_start_decompress(), which sets up the conversion.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    out.resize(static_cast<size_t>(w) * h * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out[static_cast<size_t>(cinfo.output_scanline) * w * 4];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

// Goes by the leading bytes alone. Each length test stands before the reads it covers, so an empty
// buffer gives Unknown.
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

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Walks the segments after the two-byte start-of-image marker until a start-of-frame turns up,
// decoding nothing. False means that no size was found.
bool jpegSize(const uint8_t* b, size_t n, int& w, int& h) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return false;
        uint8_t marker = b[i + 1];
        if (marker == 0xFF) { ++i; continue; }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { i += 2; continue; }
        uint16_t len = be16(b + i + 2);
        if (len < 2) return false;
        // Start-of-frame markers carry the size (not DHT C4, JPG C8, DAC CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 9 > n) return false;
            h = be16(b + i + 5);
            w = be16(b + i + 7);
            return true;
        }
        // len counts its own two bytes but not the marker's: a len of 16 moves i on by 18.
        i += 2 + len;
    }
    return false;
}

// Looks in the first directory only, whose offset is at byte 4. The leading 'I' or 'M' decides the
// byte order of the numbers read.
bool tiffSize(const uint8_t* b, size_t n, int& w, int& h) {
    if (n < 8) return false;
    const bool le = b[0] == 'I';
    auto u16 = [&](size_t o) -> uint32_t { return le ? (b[o] | (b[o + 1] << 8)) : be16(b + o); };
    auto u32 = [&](size_t o) -> uint32_t {
        return le ? (uint32_t(b[o]) | (uint32_t(b[o + 1]) << 8) | (uint32_t(b[o + 2]) << 16) | (uint32_t(b[o + 3]) << 24))
                  : be32(b + o);
    };
    size_t ifd = u32(4);
    if (ifd + 2 > n) return false;
    uint32_t count = u16(ifd);
    // -1 marks a value not seen yet; both must turn up for the result to be true.
    w = h = -1;
    for (uint32_t k = 0; k < count; ++k) {
        size_t e = ifd + 2 + k * 12;
        if (e + 12 > n) return false;
        uint32_t tag = u16(e), type = u16(e + 2);
        // A 16-bit value (type 3) fills the first two bytes of the four-byte field. In a
        // big-endian file 00 64 00 00 is 100 read this way, but 6553600 read as 32 bits.
        uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
        if (tag == 256) w = static_cast<int>(std::min<uint32_t>(value, 1u << 30));
        if (tag == 257) h = static_cast<int>(std::min<uint32_t>(value, 1u << 30));
    }
    return w >= 0 && h >= 0;
}

}  // namespace

// Reads header fields only. The cap at 2^30 keeps large PNG and TIFF values positive as an int,
// where 0xFFFFFFFF could become -1; JPEG sizes have 16 bits and need no cap.
bool Image::peekSize(const uint8_t* b, size_t n, int& w, int& h) {
    switch (detectFormat(b, n)) {
        case Format::Png:
            if (n < 24) return false;
            w = static_cast<int>(std::min<uint32_t>(be32(b + 16), 1u << 30));
            h = static_cast<int>(std::min<uint32_t>(be32(b + 20), 1u << 30));
            return true;
        case Format::Jpeg: return jpegSize(b, n, w, h);
        case Format::Tiff: return tiffSize(b, n, w, h);
        default: return false;
    }
}

// Drops the earlier picture too, so a failed load leaves an empty image, not the old one. Returns
// false so that callers can return its result directly.
bool Image::fail(const std::string& why) {
    pixels_.clear();
    width_ = height_ = 0;
    error_ = why;
    return false;
}

bool Image::initWithFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!initWithData(bytes.data(), bytes.size())) {
        error_ = path + ": " + error_;
        return false;
    }
    return true;
}

bool Image::initWithData(const uint8_t* bytes, size_t length) {
    format_ = detectFormat(bytes, length);
    if (format_ == Format::Unknown) return fail("not a PNG, JPEG or TIFF picture");
    // Refuse oversized pictures before the decoder allocates for them.
    int hw = 0, hh = 0;
    // A size that peekSize() cannot find is no reason to refuse: the PNG and JPEG decoders check
    // the dimensions again themselves.
    if (peekSize(bytes, length, hw, hh) &&
        (hw <= 0 || hh <= 0 || hw > maxDimension() || hh > maxDimension()))
        return fail("picture too large or empty (" + std::to_string(hw) + "x" + std::to_string(hh) + ")");
    // The decoders fill locals, and the members change only after success. alpha stays false for a
    // JPEG, which has none.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    bool alpha = false;
    std::string why;
    bool ok = false;
    switch (format_) {
        case Format::Png: ok = decodePng(bytes, length, pixels, w, h, alpha, why); break;
        case Format::Jpeg: ok = decodeJpeg(bytes, length, pixels, w, h, why); break;
        default: why = "TIFF pictures are not read in this build"; break;
    }
    if (!ok) return fail("cannot decode: " + why);
    pixels_ = std::move(pixels);
    width_ = w;
    height_ = h;
    hasAlpha_ = alpha;
    premultiplied_ = false;
    error_.clear();
    return true;
}

// pixels must hold width * height * 4 bytes, which are copied. The picture is marked as having
// alpha without looking at them.
bool Image::initWithRawRGBA(const uint8_t* pixels, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || width > maxDimension() || height > maxDimension())
        return fail("bad picture size");
    width_ = width;
    height_ = height;
    pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    format_ = Format::Unknown;
    error_.clear();
    return true;
}

// The flag makes a second call do nothing; scaling twice would darken translucent pixels.
void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        pixels_[i] = static_cast<uint8_t>((pixels_[i] * a + 127) / 255);
        pixels_[i + 1] = static_cast<uint8_t>((pixels_[i + 1] * a + 127) / 255);
        pixels_[i + 2] = static_cast<uint8_t>((pixels_[i + 2] * a + 127) / 255);
    }
    premultiplied_ = true;
}

void Image::flipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle; with five rows, 0 and 4, then 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Works on a copy, so the picture in memory stays as it is. Without alpha, premultiplied colours
// are written as stored, which looks like the picture over black.
bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    if (pixels_.empty()) return false;
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * channels);
    uint8_t* dst = rows.data();
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4, dst += channels) {
        uint8_t r = pixels_[i], g = pixels_[i + 1], b = pixels_[i + 2], a = pixels_[i + 3];
        // Undoes the premultiplying, as PNG stores straight colours. 100 at alpha 128 gives (25500
        // + 64) / 128 = 199, so rounding can lose a step. Alpha 0 is left out to avoid dividing by
        // zero, and the cap catches colours above their alpha.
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
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

}  // namespace loom
