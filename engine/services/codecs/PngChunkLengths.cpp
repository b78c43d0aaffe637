/*
 * Steps from chunk header to chunk header without looking at chunk data, and stops at the first
 * length that cannot fit, at IEND, or when fewer than eight bytes remain.
 */
#include "engine/services/codecs/PngChunkLengths.h"

namespace loom::detail {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kHeaderBytes = 8;  // length, type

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

}  // namespace

bool PngChunkLengths::check(const uint8_t* bytes, size_t length, std::string& error) {
    size_t pos = kSignatureBytes;
    // The first test guards the subtraction: a last chunk with its CRC cut off leaves pos up to 4
    // past length. With 44 bytes and a 13-byte IHDR, the second chunk starts at 33 and may claim
    // at most 3.
    while (length >= pos && length - pos >= kHeaderBytes) {
        const uint8_t* chunk = bytes + pos;
        const uint32_t claimed = bigEndian(chunk);
        const size_t left = length - pos - kHeaderBytes;
        if (claimed > left) {
            error = "chunk " + typeName(chunk + 4) + " claims " + std::to_string(claimed) + " bytes, only " +
                    std::to_string(left) + " are left";
            return false;
        }
        if (typeName(chunk + 4) == "IEND") break;
        pos += kHeaderBytes + claimed + 4;  // and its CRC
    }
    return true;
}

}  // namespace loom::detail
