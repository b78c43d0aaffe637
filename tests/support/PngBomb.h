// PngBomb: a PNG whose header promises a small picture but whose image data
// runs on, after the last row, into a long stream of zeros: a file of about
// 1 KB per MiB it inflates to. With tailMiB = 1000 it is the 1 MB icon that
// inflates to a gigabyte. Built by hand from one compressed MiB of zeros,
// repeated, so making it takes a moment whatever its size.
//
//     std::vector<uint8_t> bomb = test_support::pngBomb(64, 1000);
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

inline void appendBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void appendChunk(std::vector<uint8_t>& out, const char* kind, const std::vector<uint8_t>& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// side x side, 8-bit RGB of one colour (0x40, 0x80, 0xC0), then tailMiB MiB
// of zeros inside the same image data stream.
inline std::vector<uint8_t> pngBomb(int side, std::size_t tailMiB) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < side; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) rows.insert(rows.end(), {0x40, 0x80, 0xC0});
    }
    const std::vector<uint8_t> zeros(1u << 20, 0);

    z_stream z{};
    deflateInit(&z, 9);
    std::vector<uint8_t> head(compressBound(static_cast<uLong>(rows.size())) + 64);
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = head.data();
    z.avail_out = static_cast<uInt>(head.size());
    deflate(&z, Z_FULL_FLUSH);  // a fresh start: what follows refers to nothing before
    head.resize(head.size() - z.avail_out);
    std::vector<uint8_t> block(compressBound(static_cast<uLong>(zeros.size())) + 64);
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = block.data();
    z.avail_out = static_cast<uInt>(block.size());
    deflate(&z, Z_FULL_FLUSH);
    block.resize(block.size() - z.avail_out);
    deflateEnd(&z);

    std::vector<uint8_t> stream = head;
    uLong adler = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
    const uLong zerosAdler = adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
    for (std::size_t i = 0; i < tailMiB; ++i) {
        stream.insert(stream.end(), block.begin(), block.end());
        adler = adler32_combine(adler, zerosAdler, static_cast<z_off_t>(zeros.size()));
    }
    stream.insert(stream.end(), {0x03, 0x00});  // an empty final block
    appendBigEndian(stream, static_cast<uint32_t>(adler));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(side));
    appendBigEndian(header, static_cast<uint32_t>(side));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace test_support
