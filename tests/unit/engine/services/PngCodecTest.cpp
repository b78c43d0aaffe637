// The PNG decoder reads a picture's rows and stops there: image data that
// runs on after the last row (a small file that would inflate to a
// gigabyte) is never read, let alone inflated.
#include "engine/services/codecs/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Image.h"
#include "../../../support/PngBomb.h"

namespace {

using loom::detail::DecodedPicture;
using loom::detail::PictureLimits;
using loom::detail::PngCodec;

// Write callback for libpng, which hands over the file in pieces; each is appended to the vector
// registered as the io pointer.
void collect(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// A w x h RGB picture written by libpng, each pixel (x, y, x ^ y).
std::vector<uint8_t> writtenPng(int w, int h, bool interlaced) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failed write ends as an empty vector,
    // which the caller must check for.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, collect, nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
            // Values wrap at 256, which matters in the 700-row case: pixel (2, 300) is stored as
            // (2, 44, 46). The check after decoding applies the same casts.
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
        }
        rows[y] = &pixels[static_cast<size_t>(y) * w * 3];
    }
    // Takes pointers to all the rows at once, since interlacing goes over the picture in several
    // passes. The pixel buffer must therefore not be resized after the pointers are taken.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The limits come from Image, so the decoder is tested under the bounds that class sets.
const PictureLimits kLimits{static_cast<uint32_t>(loom::Image::maxDimension()), loom::Image::maxPixels()};

TEST(PngCodec, ImageDataAfterTheLastRowIsNeverRead) {
    // 64 x 64 whose image data goes on for 256 MiB of zeros (a 270 KB file).
    const std::vector<uint8_t> bomb = test_support::pngBomb(64, 256);
    // Guards the check on bytesRead below: that bound of 32 KiB proves an early stop only if the
    // file is far larger.
    ASSERT_GT(bomb.size(), 200u * 1024);
    DecodedPicture picture;
    std::string error;
    ASSERT_TRUE(PngCodec::decode(bomb.data(), bomb.size(), kLimits, picture, error)) << error;
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 64);
    ASSERT_EQ(picture.rgba.size(), 64u * 64 * 4);
    // Offset 64 * 64 * 4 - 4 = 16380, the last pixel. Its colour shows that stopping early did not
    // cost the end of the picture.
    const size_t last = picture.rgba.size() - 4;
    EXPECT_EQ(picture.rgba[last], 0x40);
    EXPECT_EQ(picture.rgba[last + 1], 0x80);
    EXPECT_EQ(picture.rgba[last + 2], 0xC0);
    // libpng reads its image data 8 KiB at a time: one piece past the rows.
    EXPECT_LT(picture.bytesRead, 32u * 1024) << "read on after the rows";
}

struct WrittenCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int width, height;
    bool interlaced;
};

class PngCodecWritten : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(PngCodecWritten, DecodesEveryRow) {
    const WrittenCase& c = GetParam();
    const std::vector<uint8_t> file = writtenPng(c.width, c.height, c.interlaced);
    ASSERT_FALSE(file.empty());
    DecodedPicture picture;
    std::string error;
    ASSERT_TRUE(PngCodec::decode(file.data(), file.size(), kLimits, picture, error)) << error;
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    EXPECT_LE(picture.bytesRead, file.size());
    // Since the channels hold x, y and x ^ y, a swapped channel, shifted row or misplaced
    // interlace pass shows up. ASSERT stops at the first wrong pixel instead of reporting up to 37
    // * 23 = 851 of them.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * c.width + x) * 4];
            ASSERT_EQ(p[0], static_cast<uint8_t>(x)) << x << "," << y;
            ASSERT_EQ(p[1], static_cast<uint8_t>(y)) << x << "," << y;
            ASSERT_EQ(p[2], static_cast<uint8_t>(x ^ y)) << x << "," << y;
            // The file has no alpha channel, so the decoder must fill in opaque.
            ASSERT_EQ(p[3], 255);
        }
    }
}

// The thin interlaced pictures leave some of the seven Adam7 passes empty: a single row has
// nothing for passes 3, 5 and 7, and a single column nothing for 2, 4 and 6. A decoder that
// expects rows from every pass would fail there.
INSTANTIATE_TEST_SUITE_P(Layouts, PngCodecWritten,
                         ::testing::Values(WrittenCase{"Plain", 37, 23, false}, WrittenCase{"Interlaced", 37, 23, true},
                                           WrittenCase{"InterlacedOneRow", 9, 1, true},
                                           WrittenCase{"InterlacedOneColumn", 1, 9, true},
                                           WrittenCase{"OnePixel", 1, 1, false},
                                           WrittenCase{"Tall", 3, 700, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
