// A promoted game's icon from the server, the whole way: the bounds read
// from its header (PromotedIcon::fits), the decode, the PNG the game saves
// of it, the readiness check of that file and a second decode of it. What
// must hold for any bytes: an icon that fits and decodes saves, the saved
// file is ready, and it reads back at the same size with the same colours
// (saved without alpha, so opaque).
//
// With libFuzzer the inputs are mutated as PNGs, chunk by chunk (a chunk's
// data, its length, chunks added, dropped, repeated or swapped, the image
// data inflated, changed and deflated again), with every CRC mended after,
// so mutations get past libpng's checks to the code behind them. Anything
// that is not a PNG is mutated as bytes.
#include "FuzzSupport.h"

#include "engine/services/Image.h"
#include "server/PromotedIcon.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#ifdef SILKORA_LIBFUZZER
namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Chunk {
    uint32_t length;  // as written: may differ from data.size() after a mutation
    char type[4];
    std::vector<uint8_t> data;
};

uint32_t readBE(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void writeBE(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The chunks of a PNG; false if it is not one (or a chunk runs past the end).
bool split(const uint8_t* data, size_t size, std::vector<Chunk>& chunks) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    size_t pos = 8;
    while (size - pos >= 12) {
        Chunk c;
        c.length = readBE(data + pos);
        std::memcpy(c.type, data + pos + 4, 4);
        if (c.length > size - pos - 12) return false;
        c.data.assign(data + pos + 8, data + pos + 8 + c.length);
        chunks.push_back(std::move(c));
        pos += 12 + c.length;
    }
    return !chunks.empty();
}

// Written back with every CRC mended (over the data that is there).
std::vector<uint8_t> join(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    for (const Chunk& c : chunks) {
        writeBE(out, c.length);
        const size_t typeAt = out.size();
        out.insert(out.end(), c.type, c.type + 4);
        out.insert(out.end(), c.data.begin(), c.data.end());
        writeBE(out, static_cast<uint32_t>(::crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
    }
    return out;
}

// The rows behind the image data chunks, inflated up to a bound.
bool inflateImageData(const std::vector<Chunk>& chunks, std::vector<uint8_t>& rows) {
    std::vector<uint8_t> packed;
    for (const Chunk& c : chunks)
        if (std::memcmp(c.type, "IDAT", 4) == 0) packed.insert(packed.end(), c.data.begin(), c.data.end());
    if (packed.empty()) return false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    rows.resize(1u << 20);
    z.next_in = packed.data();
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = rows.data();
    z.avail_out = static_cast<uInt>(rows.size());
    const int status = inflate(&z, Z_FINISH);
    rows.resize(z.total_out);
    inflateEnd(&z);
    return status == Z_STREAM_END || status == Z_BUF_ERROR;
}

// The image data chunks replaced by one holding `rows` deflated.
void replaceImageData(std::vector<Chunk>& chunks, const std::vector<uint8_t>& rows) {
    Chunk idat;
    std::memcpy(idat.type, "IDAT", 4);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    idat.data.resize(packedSize);
    if (compress2(idat.data.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6) != Z_OK) return;
    idat.data.resize(packedSize);
    idat.length = static_cast<uint32_t>(packedSize);
    size_t first = chunks.size();
    for (size_t i = chunks.size(); i-- > 0;) {
        if (std::memcmp(chunks[i].type, "IDAT", 4) == 0) {
            chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(i));
            first = i;
        }
    }
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(std::min(first, chunks.size())), std::move(idat));
}

// Kinds a mutation may add: what libpng reads and what it skips.
const char* const kKinds[] = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT",
                              "tEXt", "zTXt", "iTXt", "bKGD", "hIST", "pHYs", "sPLT", "tIME", "eXIf", "pCAL",
                              "sCAL", "oFFs", "sTER", "juNk", "CgBI"};

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::vector<Chunk> chunks;
    if (!split(data, size, chunks)) return LLVMFuzzerMutate(data, size, maxSize);
    std::minstd_rand rng(seed);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    Chunk& some = chunks[pick(chunks.size())];
    switch (pick(7)) {
        case 0: {  // the data of one chunk
            std::vector<uint8_t>& d = some.data;
            const size_t room = d.size() + 64;
            d.resize(room);
            d.resize(LLVMFuzzerMutate(d.data(), room - 64, room));
            some.length = static_cast<uint32_t>(d.size());
            break;
        }
        case 1: {  // a length that lies: a little, or up to 2 GB
            const uint32_t lies[] = {some.length + 1, some.length ? some.length - 1 : 1, 0x7FFFFFFF, 0x40000000,
                                     static_cast<uint32_t>(rng())};
            some.length = lies[pick(5)];
            break;
        }
        case 2: {  // a chunk of a kind libpng knows, or one it does not
            Chunk c;
            std::memcpy(c.type, kKinds[pick(sizeof kKinds / sizeof *kKinds)], 4);
            c.data.resize(pick(48));
            for (uint8_t& b : c.data) b = static_cast<uint8_t>(rng());
            c.length = static_cast<uint32_t>(c.data.size());
            chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(1 + pick(chunks.size())), std::move(c));
            break;
        }
        case 3:  // one dropped
            if (chunks.size() > 1) chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(pick(chunks.size())));
            break;
        case 4: {  // one repeated, or two swapped
            const size_t a = pick(chunks.size()), b = pick(chunks.size());
            if (rng() % 2) chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(b), chunks[a]);
            else std::swap(chunks[a], chunks[b]);
            break;
        }
        case 5: {  // the header's fields: size, depth, colour type, interlacing
            for (Chunk& c : chunks) {
                if (std::memcmp(c.type, "IHDR", 4) != 0 || c.data.size() < 13) continue;
                const size_t field = pick(5);
                if (field < 2) {
                    const uint32_t sides[] = {1, 2, 3, 7, 16, 511, 512, 513, 4096, static_cast<uint32_t>(rng())};
                    const uint32_t v = sides[pick(10)];
                    for (int k = 0; k < 4; ++k) c.data[field * 4 + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
                } else {
                    const uint8_t values[][6] = {{1, 2, 4, 8, 16, 3}, {0, 2, 3, 4, 6, 5}, {0, 1, 0, 1, 2, 0}};
                    c.data[8 + (field - 2) * (field == 4 ? 2 : 1)] = values[field - 2][pick(6)];
                }
                c.length = 13;
            }
            break;
        }
        default: {  // the rows themselves, deflated again
            std::vector<uint8_t> rows;
            if (!inflateImageData(chunks, rows) || rows.empty()) return LLVMFuzzerMutate(data, size, maxSize);
            const size_t n = rows.size();
            rows.resize(n + 16);
            rows.resize(LLVMFuzzerMutate(rows.data(), n, n + 16));
            replaceImageData(chunks, rows);
            break;
        }
    }
    const std::vector<uint8_t> out = join(chunks);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silkora::fuzz::quietLog();
    static const std::string path = silkora::fuzz::privateWritableFolder() + "icon.png";
    if (!PromotedIcon::fits(data, size)) return 0;
    loom::Image icon;
    if (!icon.initWithData(data, size)) {
        if (icon.lastError().empty()) std::abort();
        return 0;
    }
    // What the game keeps: the straight colours, without alpha.
    if (!icon.saveToPNG(path, false)) std::abort();
    if (!PromotedIcon::isReady(path)) std::abort();
    loom::Image back;
    if (!back.initWithFile(path)) std::abort();
    if (back.width() != icon.width() || back.height() != icon.height()) std::abort();
    const uint8_t* a = icon.data();
    const uint8_t* b = back.data();
    for (size_t i = 0; i < icon.dataLength(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || b[i + 3] != 255) std::abort();
    }
    return 0;
}
