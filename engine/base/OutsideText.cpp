#include "engine/base/OutsideText.h"

#include <cstdint>
#include <cstdio>

namespace loom {
namespace {

// The code point of the UTF-8 sequence at text[at], and its length; a
// length of 0 means the bytes there are not valid UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t decode(std::string_view text, std::size_t at, uint32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t b0 = byte(at);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n = 0;
    uint32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const uint8_t b = byte(at + i);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool isHidden(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;  // C0, DEL, C1
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string OutsideText::forLog(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size());
    char buf[16];
    for (std::size_t at = 0; at < text.size();) {
        uint32_t cp = 0;
        const std::size_t n = decode(text, at, cp);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<uint8_t>(text[at])));
            out += buf;
            ++at;
            continue;
        }
        if (cp == '\\') {
            out += "\\\\";
        } else if (cp < 0x80 && isHidden(cp)) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
            out += buf;
        } else if (isHidden(cp)) {
            std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
            out += buf;
        } else {
            out.append(text.substr(at, n));
        }
        at += n;
    }
    if (cut) out += "...";
    return out;
}

bool OutsideText::hasHiddenCharacters(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        uint32_t cp = 0;
        const std::size_t n = decode(text, at, cp);
        if (n == 0 || isHidden(cp)) return true;
        at += n;
    }
    return false;
}

}  // namespace loom
