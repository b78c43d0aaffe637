#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <fstream>


namespace loom {

namespace {

const char* kSystemFaces[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool fileExists(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return static_cast<bool>(f);
}


bool endsWithFontExtension(const std::string& n) {
    auto ends = [&](const char* e) {
        std::string s(e);
        if (n.size() < s.size()) return false;
        std::string tail = n.substr(n.size() - s.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), ::tolower);
        return tail == s;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 30) { cp = c & 0x07; extra = 3; }
        else { ++i; out.push_back(0xFFFD); continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) { out += static_cast<char>(0xC0 | (c >> 6)); out += static_cast<char>(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Advance of a run of characters in 26.6 units, kerning included.
long runWidth(FT_Face face, const std::u32string& run) {
    long w = 0;
    FT_UInt prev = 0;
    for (char32_t c : run) {
        FT_UInt gi = FT_Get_Char_Index(face, c);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k) == 0) w += k.x;
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x;
        prev = gi;
    }
    return w;
}

// Splits at '\n', then wraps each paragraph to maxWidth (26.6; 0 = no wrap).
std::vector<std::u32string> layoutLines(FT_Face face, const std::u32string& text, long maxWidth) {
    std::vector<std::u32string> lines;
    std::u32string para;
    auto wrap = [&](const std::u32string& p) {
        if (maxWidth <= 0) {
            lines.push_back(p);
            return;
        }
        std::u32string line;
        size_t i = 0;
        while (i <= p.size()) {
            size_t j = p.find(U' ', i);
            if (j == std::u32string::npos) j = p.size();
            std::u32string word = p.substr(i, j - i);
            std::u32string candidate = line.empty() ? word : line + U" " + word;
            if (runWidth(face, candidate) <= maxWidth || (line.empty() && word.empty())) {
                line = candidate;
            } else {
                if (!line.empty()) lines.push_back(line);
                line.clear();
                // A word wider than the box breaks between characters.
                while (!word.empty() && runWidth(face, word) > maxWidth) {
                    size_t n = 1;
                    while (n < word.size() && runWidth(face, word.substr(0, n + 1)) <= maxWidth) ++n;
                    lines.push_back(word.substr(0, n));
                    word = word.substr(n);
                }
                line = word;
            }
            i = j + 1;
        }
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            wrap(para);
            para.clear();
        } else if (c != U'\r') {
            para.push_back(c);
        }
    }
    wrap(para);
    return lines;
}

}  // namespace

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer r;
    return r;
}

TextRasterizer::TextRasterizer() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log("FreeType cannot start");
        lib = nullptr;
    }
    library_ = lib;
}

TextRasterizer::~TextRasterizer() {
    for (auto& f : faces_) FT_Done_Face(static_cast<FT_Face>(f.second));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string TextRasterizer::resolveFont(const std::string& fontName) const {
    if (endsWithFontExtension(fontName)) {
        // A named font file that is missing is reported, then stood in for.
        std::string p = resolveResourcePath(fontName, true);
        if (!p.empty()) return p;
    } else if (!fontName.empty()) {
        // A system font name: the app's own copy first, quietly.
        for (const char* dir : {"fonts/", "Fonts/"}) {
            std::string p = resolveResourcePath(dir + fontName + ".ttf", false);
            if (!p.empty()) return p;
        }
    }
    for (const char* f : kSystemFaces)
        if (fileExists(f)) return f;
    return {};
}

void* TextRasterizer::faceFor(const std::string& path) {
    for (auto& f : faces_)
        if (f.first == path) return f.second;
    if (!library_) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) {
        log("cannot load font %s", path.c_str());
        return nullptr;
    }
    faces_.emplace_back(path, face);
    return face;
}

bool TextRasterizer::render(const TextLayoutRequest& req, TextPicture& out) {
    std::string key = resolveFont(req.fontName);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "|%a|%a|%a|%d|%d|", static_cast<double>(req.fontSize),
                  static_cast<double>(req.dimensions.width), static_cast<double>(req.dimensions.height),
                  static_cast<int>(req.hAlign), static_cast<int>(req.vAlign));
    key += numbers;
    key += req.fontName;
    key += '|';
    key += req.text;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->key != key) continue;
        out = it->picture;
        if (std::next(it) != kept_.end()) {
            Kept again = std::move(*it);
            kept_.erase(it);
            kept_.push_back(std::move(again));
        }
        return true;
    }
    if (!renderWithFont(req, out)) return false;
    const size_t bytes = out.rgba.size();
    if (bytes > kKeptBytes / 4) return true;  // a large one is not kept
    kept_.push_back(Kept{std::move(key), out});
    keptBytes_ += bytes;
    while (kept_.size() > kKeptPictures || keptBytes_ > kKeptBytes) {
        keptBytes_ -= kept_.front().picture.rgba.size();
        kept_.pop_front();
    }
    return true;
}

bool TextRasterizer::renderWithFont(const TextLayoutRequest& req, TextPicture& out) {
    out = TextPicture{};
    std::string path = resolveFont(req.fontName);
    FT_Face face = path.empty() ? nullptr : static_cast<FT_Face>(faceFor(path));
    if (!face) {
        // The named font is broken: try the system face before giving up.
        for (const char* f : kSystemFaces) {
            if (fileExists(f) && (face = static_cast<FT_Face>(faceFor(f)))) break;
        }
    }
    if (!face) {
        log("no font for \"%s\"", req.fontName.c_str());
        return false;
    }
    const float size = std::max(1.0f, std::min(req.fontSize, 1024.0f));
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);

    const long boxW = req.dimensions.width > 0 ? std::lround(req.dimensions.width) : 0;
    const long boxH = req.dimensions.height > 0 ? std::lround(req.dimensions.height) : 0;
    std::vector<std::u32string> lines = layoutLines(face, decodeUtf8(req.text), boxW * 64);

    const long ascender = (face->size->metrics.ascender + 63) >> 6;
    const long descender = (-face->size->metrics.descender + 63) >> 6;
    long lineHeight = (face->size->metrics.height + 63) >> 6;
    if (lineHeight <= 0) lineHeight = ascender + descender;

    std::vector<long> widths;
    long textW = 0;
    for (auto& l : lines) {
        widths.push_back((runWidth(face, l) + 63) >> 6);
        textW = std::max(textW, widths.back());
    }
    const long textH = lineHeight * static_cast<long>(lines.size() - 1) + ascender + descender;

    const int maxSide = 8192;
    out.width = static_cast<int>(std::min<long>(maxSide, std::max<long>(1, boxW ? boxW : textW)));
    out.height = static_cast<int>(std::min<long>(maxSide, std::max<long>(1, boxH ? boxH : textH)));
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (auto& l : lines) out.lines.push_back(encodeUtf8(l));

    long top = 0;  // y of the first line's top, rows downwards
    if (req.vAlign == TextVAlignment::Center) top = (out.height - textH) / 2;
    if (req.vAlign == TextVAlignment::Bottom) top = out.height - textH;

    for (size_t li = 0; li < lines.size(); ++li) {
        long x = 0;
        if (req.hAlign == TextHAlignment::Center) x = (out.width - widths[li]) / 2;
        if (req.hAlign == TextHAlignment::Right) x = out.width - widths[li];
        long pen = x * 64;
        const long baseline = top + ascender + static_cast<long>(li) * lineHeight;
        FT_UInt prev = 0;
        for (char32_t c : lines[li]) {
            FT_UInt gi = FT_Get_Char_Index(face, c);
            if (prev && gi && FT_HAS_KERNING(face)) {
                FT_Vector k;
                if (FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            prev = gi;
            if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const long gx = (pen >> 6) + g->bitmap_left;
            const long gy = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                long py = gy + row;
                if (py < 0 || py >= out.height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    long px = gx + col;
                    if (px < 0 || px >= out.width) continue;
                    uint8_t v = bm.buffer[row * bm.pitch + col];
                    uint8_t* d = &out.rgba[(static_cast<size_t>(py) * out.width + px) * 4];
                    uint8_t m = std::max(d[3], v);
                    d[0] = d[1] = d[2] = d[3] = m;
                }
            }
            pen += g->advance.x;
        }
    }
    return true;
}

}  // namespace loom
