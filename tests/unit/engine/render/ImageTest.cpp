#include "engine/services/Image.h"

#include <gtest/gtest.h>

#include <cstdio>  // before jpeglib.h, which needs FILE
#include <jpeglib.h>

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using loom::Image;

namespace {

std::string tmp(const std::string& name) { return std::string(SILKORA_BINARY_DIR) + "/image-test-" + name; }

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 2 x 2 picture: red, green / blue, half-transparent white.
std::vector<uint8_t> quadPixels() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
}

// A plain-colour baseline JPEG written with libjpeg.
std::vector<uint8_t> jpegFile(int w, int h, uint8_t r, uint8_t g, uint8_t b, int quality) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    free(out);
    return bytes;
}

// A baseline uncompressed little-endian RGBA TIFF, enough for the decoder.
std::vector<uint8_t> tiffFile(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto u16 = [&](uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    const uint32_t entries = 11;
    const uint32_t bitsOffset = 8 + 2 + entries * 12 + 4;
    const uint32_t dataOffset = bitsOffset + 8;
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag); u16(type); u32(count);
        if (type == 3 && count == 1) { u16(value); u16(0); } else u32(value);
    };
    u16(entries);
    entry(256, 4, 1, w);                      // width
    entry(257, 4, 1, h);                      // height
    entry(258, 3, 4, bitsOffset);             // 8 bits per sample, four samples
    entry(259, 3, 1, 1);                      // no compression
    entry(262, 3, 1, 2);                      // RGB
    entry(273, 4, 1, dataOffset);             // strip offset
    entry(277, 3, 1, 4);                      // samples per pixel
    entry(278, 4, 1, h);                      // rows per strip
    entry(279, 4, 1, static_cast<uint32_t>(rgba.size()));
    entry(284, 3, 1, 1);                      // chunky
    entry(338, 3, 1, 2);                      // extra sample: straight alpha
    u32(0);
    for (int i = 0; i < 4; ++i) u16(8);
    b.insert(b.end(), rgba.begin(), rgba.end());
    return b;
}

TEST(ImageTest, DecodesEachFormatBySignatureNotByName) {
    const auto px = quadPixels();
    Image src;
    ASSERT_TRUE(src.initWithRawRGBA(px.data(), 2, 2, false));
    // The names lie on purpose: the signature decides.
    ASSERT_TRUE(src.saveToPNG(tmp("png.jpg"), true));
    writeFile(tmp("tiff.png"), tiffFile(2, 2, px));
    writeFile(tmp("jpeg.tif"), jpegFile(16, 16, 200, 100, 50, 95));
    struct Case {
        std::string file;
        Image::Format format;
        int w, h;
        int x, y;                   // a pixel to look at
        std::vector<int> rgba;      // premultiplied
        int tolerance;
    } cases[] = {
        {"png.jpg", Image::Format::Png, 2, 2, 1, 1, {128, 128, 128, 128}, 0},
        {"png.jpg", Image::Format::Png, 2, 2, 1, 0, {0, 255, 0, 255}, 0},
        {"tiff.png", Image::Format::Tiff, 2, 2, 0, 1, {0, 0, 255, 255}, 0},
        {"tiff.png", Image::Format::Tiff, 2, 2, 1, 1, {128, 128, 128, 128}, 0},
        {"jpeg.tif", Image::Format::Jpeg, 16, 16, 8, 8, {200, 100, 50, 255}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image img;
        ASSERT_TRUE(img.initWithFile(tmp(c.file))) << img.lastError();
        EXPECT_EQ(img.format(), c.format);
        EXPECT_EQ(img.width(), c.w);
        EXPECT_EQ(img.height(), c.h);
        img.premultiplyAlpha();  // formats differ in what they hand back; compare as textures hold them
        const uint8_t* p = img.data() + (c.y * img.width() + c.x) * 4;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k], c.rgba[k], c.tolerance) << "channel " << k;
    }
}

TEST(ImageTest, RefusesBadInputWithAReason) {
    std::vector<uint8_t> hugePng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x23, 0x28 /* 9000 */, 0, 0, 0, 16, 8, 6, 0, 0, 0, 0x7b, 0xa9, 0xd4, 0x7b /* CRC */};
    std::vector<uint8_t> truncatedPng(hugePng.begin(), hugePng.begin() + 20);
    truncatedPng[19] = 0;
    std::vector<uint8_t> notAPicture = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    std::vector<uint8_t> hugeTiff = tiffFile(9000, 2, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> brokenJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0xFF, 0xD9};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"wider than 8192", hugePng, "too large"},
        {"tiff wider than 8192", hugeTiff, "too large"},
        {"jpeg wider than 8192", jpegFile(9000, 1, 0, 0, 0, 50), "too large"},
        {"unknown signature", notAPicture, "not a PNG"},
        {"empty", {}, "not a PNG"},
        {"truncated png", truncatedPng, "decode"},
        {"broken jpeg", brokenJpeg, "decode"},
    };
    for (const Case& c : cases) {
        Image img;
        EXPECT_FALSE(img.initWithData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_NE(img.lastError().find(c.reason), std::string::npos) << c.name << ": " << img.lastError();
        EXPECT_EQ(img.width(), 0) << c.name;
    }
    Image missing;
    EXPECT_FALSE(missing.initWithFile(tmp("does-not-exist.png")));
    EXPECT_NE(missing.lastError().find("cannot open"), std::string::npos);
}

TEST(ImageTest, PremultipliesAndWritesPngWithOrWithoutAlpha) {
    const auto px = quadPixels();
    Image img;
    ASSERT_TRUE(img.initWithRawRGBA(px.data(), 2, 2, false));
    img.premultiplyAlpha();
    const uint8_t* white = img.data() + 12;
    EXPECT_EQ(white[0], 128);
    EXPECT_EQ(white[3], 128);

    // With alpha, premultiplied pixels are divided back out: the file holds straight colour.
    ASSERT_TRUE(img.saveToPNG(tmp("alpha.png"), true));
    Image back;
    ASSERT_TRUE(back.initWithFile(tmp("alpha.png")));
    EXPECT_TRUE(back.hasAlpha());
    EXPECT_EQ(back.data()[12], 255);
    EXPECT_EQ(back.data()[15], 128);

    ASSERT_TRUE(img.saveToPNG(tmp("opaque.png"), false));
    auto bytes = readFile(tmp("opaque.png"));
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    Image opaque;
    ASSERT_TRUE(opaque.initWithFile(tmp("opaque.png")));
    EXPECT_EQ(opaque.data()[15], 255);
    EXPECT_EQ(opaque.data()[0], 255);
}

}  // namespace

namespace {

// Damaged files (bytes flipped, cut short) must fail with a reason or decode
// to a sane picture: the header reading and the decoders see hostile bytes.
TEST(ImageTest, DamagedPicturesFailCleanly) {
    const auto px = quadPixels();
    Image src;
    ASSERT_TRUE(src.initWithRawRGBA(px.data(), 2, 2, false));
    ASSERT_TRUE(src.saveToPNG(tmp("seed.png"), true));
    const std::vector<std::vector<uint8_t>> seeds = {readFile(tmp("seed.png")), jpegFile(16, 16, 0, 0, 0, 90),
                                                     tiffFile(2, 2, px)};
    std::mt19937 rng(20261223);
    for (int i = 0; i < 600; ++i) {
        std::vector<uint8_t> b = seeds[i % seeds.size()];
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < flips; ++k) b[4 + rng() % (b.size() - 4)] = static_cast<uint8_t>(rng());
        if (rng() % 4 == 0) b.resize(4 + rng() % (b.size() - 4));
        Image img;
        if (img.initWithData(b.data(), b.size())) {
            EXPECT_GT(img.width(), 0);
            EXPECT_LE(img.width(), Image::maxDimension());
            EXPECT_LE(img.height(), Image::maxDimension());
            EXPECT_EQ(img.dataLength(), static_cast<size_t>(img.width()) * img.height() * 4);
        } else {
            EXPECT_FALSE(img.lastError().empty());
            EXPECT_EQ(img.dataLength(), 0u);
        }
    }
}

}  // namespace

namespace {

// The rise of this process's peak resident size while `work` runs, in MB.
// The peak is started again from the current size first (Linux 4.0 on), so
// each case of a table is measured on its own.
double peakRiseMB(const std::function<void()>& work) {
    std::FILE* reset = std::fopen("/proc/self/clear_refs", "w");
    if (!reset || std::fputs("5", reset) < 0 || std::fclose(reset) != 0) {
        ADD_FAILURE() << "cannot start the peak resident size again (/proc/self/clear_refs)";
        return 0;
    }
    auto field = [](const char* name) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name, 0) == 0) return std::stod(line.substr(std::strlen(name))) / 1024;
        return 0.0;
    };
    const double before = field("VmRSS:");
    work();
    return field("VmHWM:") - before;
}

// What "a few MB" means here: every path around a picture may cost this much
// beyond the picture's own pixels (and the bytes it was handed).
constexpr double kFewMB = 8;

// Files that once hung the decoder for good, made it allocate gigabytes or
// claim more than they hold: each is refused with its reason, or (a TIFF tag
// past the end is dropped) decodes, and neither the decoder nor the header
// read costs more than a few MB (the replay test of the fuzz target runs
// them all under a time and memory limit too).
TEST(ImageTest, HostileFilesAreRefusedCheaply) {
    const std::string dir = std::string(SILKORA_SOURCE_DIR) + "/fuzz/regressions/pictures/";
    struct Case {
        std::string file;
        const char* reason;  // nullptr: decodes
    };
    std::vector<Case> cases = {
        {"png-trns-past-end-depth8.png", "chunk tRNS claims 2147483647 bytes, only 1 are left"},
        {"png-trns-past-end-depth1.png", "chunk tRNS claims 1048576 bytes"},
        {"png-trns-past-end-depth4.png", "chunk tRNS claims 300 bytes"},
        {"jpeg-stray-byte-before-frame.jpg", "too large or empty (60000x60000)"},
        {"jpeg-app1-claims-past-end.jpg", "end of data"},
        {"jpeg-comment-claims-past-end.jpg", "end of data"},
        {"tiff-size-listed-twice.tif", "too large or empty (50000x50000)"},
        {"tiff-strip-lists-claim-2gb.tif", "StripOffsets"},
        {"tiff-two-billion-strips-listed-once.tif", "StripOffsets"},
        {"tiff-private-tag-claims-4gb.tif", nullptr},
        {"tiff-xmp-claims-2gb.tif", nullptr},
        {"tiff-icc-profile-claims-2gb.tif", nullptr},
        {"tiff-colour-map-claims-1gb.tif", nullptr},
        {"png-huge-juNK-unsafe-to-copy.png", "chunk juNK claims 1073741824 bytes, only 16 are left"},
        {"png-huge-juNk-safe-to-copy.png", "chunk juNk claims 1073741824 bytes"},
    };
    // A 44-byte file whose text, palette, calibration or Exif chunk claims 2 GB
    // (libpng allocated and cleared it all before finding the data short), and
    // every chunk libpng knows claiming 1 GB in 57 bytes.
    for (const char* kind : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "eXIf"})
        cases.push_back({std::string("png-") + kind + "-claims-2gb.png", "claims 2147483647 bytes, only 3 are left"});
    for (const char* kind : {"IDAT", "bKGD", "cHRM", "eXIf", "gAMA", "hIST", "iCCP", "iTXt", "pCAL", "pHYs", "sBIT",
                             "sCAL", "sPLT", "sRGB", "sTER", "tEXt", "tIME", "tRNS", "zTXt"})
        cases.push_back({std::string("png-huge-") + kind + "-chunk.png", "claims 1073741824 bytes, only 16 are left"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = readFile(dir + c.file);
        ASSERT_FALSE(bytes.empty());
        Image img;
        bool decoded = false, peeked = false;
        int w = 0, h = 0;
        const double rise = peakRiseMB([&] {
            decoded = img.initWithData(bytes.data(), bytes.size());
            peeked = Image::peekSize(bytes.data(), bytes.size(), w, h);
        });
        EXPECT_LE(rise, kFewMB);
        if (!c.reason) {
            EXPECT_TRUE(decoded) << img.lastError();
            EXPECT_TRUE(peeked && w == 2 && h == 2);
            continue;
        }
        EXPECT_FALSE(decoded);
        EXPECT_NE(img.lastError().find(c.reason), std::string::npos) << img.lastError();
        EXPECT_EQ(img.dataLength(), 0u);
        if (bytes.size() < 60) {
            EXPECT_FALSE(peeked) << "the header read takes the same rule";
        }
    }
}

// A PNG chunk as libpng reads it: length, type, data, CRC.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(n >> shift));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uint32_t crc = static_cast<uint32_t>(::crc32(0, png.data() + typeAt, static_cast<uInt>(4 + data.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(crc >> shift));
}

// A 1 x 1 opaque orange PNG with `extra` before its pixels.
std::vector<uint8_t> orangePixelWith(const char* type, const std::vector<uint8_t>& extra) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    appendChunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0});
    appendChunk(png, type, extra);
    const uint8_t row[] = {0, 255, 128, 0};
    std::vector<uint8_t> packed(compressBound(sizeof row));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, row, sizeof row);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// The decoder stops once the last row is in, before libpng would read the
// CRC of the image data it stopped in or of any after it: those are checked
// beforehand, and a damaged one refuses the picture as libpng would.
TEST(ImageTest, ImageDataWithADamagedCrcIsRefused) {
    const std::vector<uint8_t> good = orangePixelWith("tEXt", {'a', 0, 'b'});
    auto crcOfLastIdatFlipped = [](std::vector<uint8_t> png) {
        png[png.size() - 12 - 1] ^= 0x01;  // IEND is the last 12 bytes
        return png;
    };
    std::vector<uint8_t> emptyIdatAfter(good.begin(), good.end() - 12);
    appendChunk(emptyIdatAfter, "IDAT", {});
    emptyIdatAfter.back() ^= 0x80;
    appendChunk(emptyIdatAfter, "IEND", {});
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
    } cases[] = {
        {"the image data the rows end in", crcOfLastIdatFlipped(good)},
        {"an empty image data chunk after the rows", emptyIdatAfter},
    };
    Image intact;
    ASSERT_TRUE(intact.initWithData(good.data(), good.size())) << intact.lastError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        EXPECT_FALSE(img.initWithData(c.png.data(), c.png.size()));
        EXPECT_NE(img.lastError().find("IDAT: CRC error"), std::string::npos) << img.lastError();
    }
}

// Honest chunks the game has no use for, as large as a file may hold: they
// are skipped unread (libpng would read each into a buffer of its size).
TEST(ImageTest, LargeChunksTheGameDoesNotUseAreSkippedUnread) {
    constexpr size_t kBig = 32u << 20;
    auto text = [](const std::string& head) {
        std::vector<uint8_t> data(head.begin(), head.end());
        data.resize(kBig, 'x');
        return data;
    };
    // A suggested palette of 8-bit entries: its name, the depth, then 6 bytes an entry.
    auto sixBytesAnEntry = [](std::vector<uint8_t> data) {
        data.resize(9 + (data.size() - 9) / 6 * 6);
        return data;
    };
    struct Case {
        const char* type;
        std::vector<uint8_t> data;
    } cases[] = {
        {"tEXt", text(std::string("Comment\0", 8))},
        {"iTXt", text(std::string("Comment\0\0\0\0\0", 12))},
        {"eXIf", text(std::string("MM\0*", 4))},
        {"sPLT", sixBytesAnEntry(text(std::string("colours\0\x08", 9)))},
        {"prVt", text("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<uint8_t> png = orangePixelWith(c.type, c.data);
        Image img;
        bool decoded = false, peeked = false;
        int w = 0, h = 0;
        const double rise = peakRiseMB([&] {
            decoded = img.initWithData(png.data(), png.size());
            peeked = Image::peekSize(png.data(), png.size(), w, h);
        });
        EXPECT_LE(rise, kFewMB);
        ASSERT_TRUE(decoded) << img.lastError();
        EXPECT_TRUE(peeked && w == 1 && h == 1);
        EXPECT_EQ(std::vector<uint8_t>(img.data(), img.data() + 4), (std::vector<uint8_t>{255, 128, 0, 255}));
    }
}

// Writing a picture makes no second copy of it: a row at a time.
TEST(ImageTest, WritingAPngCostsARowNotAPicture) {
    constexpr int kW = 4096, kH = 2048;  // 32 MB of pixels
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 / 5);
    Image img;
    ASSERT_TRUE(img.initWithRawRGBA(px.data(), kW, kH, true));
    std::vector<uint8_t>().swap(px);
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "with alpha" : "without");
        bool saved = false;
        const double rise = peakRiseMB([&] { saved = img.saveToPNG(tmp("large.png"), withAlpha); });
        ASSERT_TRUE(saved);
        EXPECT_LE(rise, kFewMB);
        Image back;
        ASSERT_TRUE(back.initWithFile(tmp("large.png"))) << back.lastError();
        EXPECT_EQ(back.width(), kW);
        EXPECT_EQ(back.height(), kH);
        EXPECT_EQ(back.hasAlpha(), withAlpha);
    }
    std::remove(tmp("large.png").c_str());
}

}  // namespace
