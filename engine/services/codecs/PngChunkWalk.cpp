/*
 * Walks the chunks by their claimed lengths and computes the CRC of each IDAT met on the way. The
 * length test comes first in each round, because the CRC is taken over the claimed bytes and must
 * not run past the data.
 */
#include "engine/services/codecs/PngChunkWalk.h"

#include <zlib.h>

#include <cstring>

namespace loom::detail {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kHeaderBytes = 8;  // length, type
constexpr size_t kCrcBytes = 4;

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The type as text for a message; bytes that are not letters show as '?'.
std::string typeName(const uint8_t* p) {
    std::string name(reinterpret_cast<const char*>(p), 4);
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c = '?';
    return name;
}

// The CRC of type and data, given in pieces zlib's counter can take.
uint32_t crcOf(const uint8_t* typeAndData, size_t length) {
    // zlib counts in uInt, which may be narrower than size_t; feeding each result into the next
    // call gives the same CRC as one pass.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (length > 0) {
        const uInt piece = static_cast<uInt>(length < (1u << 30) ? length : (1u << 30));
        crc = ::crc32(crc, typeAndData, piece);
        typeAndData += piece;
        length -= piece;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace

bool PngChunkWalk::check(const uint8_t* bytes, size_t length, std::string& error) {
    size_t pos = kSignatureBytes;
    while (length >= pos && length - pos >= kHeaderBytes) {
        const uint8_t* chunk = bytes + pos;
        const uint32_t claimed = bigEndian(chunk);
        const size_t left = length - pos - kHeaderBytes;
        if (claimed > left) {
            error = "chunk " + typeName(chunk + 4) + " claims " + std::to_string(claimed) + " bytes, only " +
                    std::to_string(left) + " are left";
            return false;
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) break;
        // The CRC covers the four type bytes plus the data, hence 4 + claimed. The stored value is
        // read only if all four of its bytes are present; claimed <= left holds here, so the
        // subtraction cannot wrap.
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0 && left - claimed >= kCrcBytes &&
            crcOf(chunk + 4, 4 + size_t{claimed}) != bigEndian(chunk + kHeaderBytes + claimed)) {
            error = "IDAT: CRC error";
            return false;
        }
        pos += kHeaderBytes + claimed + kCrcBytes;
    }
    return true;
}

}  // namespace loom::detail
