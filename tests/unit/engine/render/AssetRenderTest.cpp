// The asset tree's own particle files and fonts, drawn by the engine: each
// emitter shows particles while it runs and nothing once stopped and spent;
// each font the game names renders text, and draws every character it keeps
// exactly as the Debian font it was cut from.
#include "GLTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/FileUtils.h"

using namespace loom;
using namespace loom::testing;

namespace {

int litPixels() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    int lit = 0;
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] > 24 || px[i + 1] > 24 || px[i + 2] > 24) ++lit;
    return lit;
}

class AssetRenderTest : public GLTest {
protected:
    int frameWidth() const override { return 256; }
    int frameHeight() const override { return 256; }
    void SetUp() override {
        GLTest::SetUp();
        FileUtils::shared().setResourceRoot(SILKORA_SOURCE_DIR);
        FileUtils::shared().setResourceDirectory("Images");
    }
};

TEST_F(AssetRenderTest, EveryParticleFileEmitsAndStops) {
    const char* files[] = {"Particles/sparkles.plist", "Particles/confetti.plist", "Particles/confetti_left.plist",
                           "Particles/shower.plist", "Particles/ShampooSpill.plist", "Particles/toothbrush.plist"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        if (FileUtils::shared().fullPathForFilename(f).empty()) {
            ADD_FAILURE() << "missing from the asset tree";
            continue;
        }
        ParticleSystem* p = ParticleSystem::create(f);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getTexture(), nullptr);
        p->setPosition(Point(128, 128));
        int most = 0;
        for (int i = 0; i < 60 && p->isActive(); ++i) {
            p->update(1.0f / 60);
            if (i % 10 == 9) {
                drawNodeFrame(p);
                most = std::max(most, litPixels());
            }
        }
        EXPECT_GT(p->getParticleCount() + most, 0) << "emits";
        EXPECT_GT(most, 0) << "shows on screen";
        p->stopSystem();
        for (int i = 0; i < 60 * 20 && p->getParticleCount() > 0; ++i) p->update(1.0f / 60);
        EXPECT_EQ(p->getParticleCount(), 0);
        drawNodeFrame(p);
        EXPECT_EQ(litPixels(), 0);
    }
}

TEST_F(AssetRenderTest, TheGameFontsRenderText) {
    // The cross promotion's font is named from the resource root: one file
    // below Images/ answers it.
    const char* fonts[] = {"Fonts/GROBOLD.ttf", "fonts/Roboto-Bold.ttf", "Arial", "Images/CrossPromoX/Vani.ttf"};
    for (const char* f : fonts) {
        SCOPED_TRACE(f);
        std::string path = TextRasterizer::shared().resolveFont(f);
        EXPECT_NE(path.find(SILKORA_SOURCE_DIR), std::string::npos) << "the app's own copy: " << path;
        Label* l = Label::create("Day1 Verification", f, 24);
        ASSERT_NE(l, nullptr);
        l->setPosition(Point(128, 128));
        drawNodeFrame(l);
        EXPECT_GT(litPixels(), 100);
    }
}

// The code points a font file maps, in order, and whether it kerns.
struct FontFacts {
    std::vector<char32_t> characters;
    bool kerns = false;
};

FontFacts factsOf(const std::string& path) {
    FontFacts facts;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return facts;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        FT_UInt index = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index))
            facts.characters.push_back(static_cast<char32_t>(c));
        facts.kerns = FT_HAS_KERNING(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return facts;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool drawnAlike(const std::string& text, float size, const std::string& stored, const std::string& original) {
    TextLayoutRequest request;
    request.text = text;
    request.fontSize = size;
    TextPicture a, b;
    request.fontName = stored;
    TextRasterizer::shared().render(request, a);
    request.fontName = original;
    TextRasterizer::shared().render(request, b);
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// The stored fonts are the Debian ones cut down to the characters the game
// draws (art/fonts.py): every character kept draws the same pixels and
// advances as far, alone at the sizes labels use on phones and tablets, and
// in a font that kerns, beside every printable ASCII character on either
// side. The Debian fonts come with scripts/setup.sh.
TEST(StoredFonts, DrawEveryKeptCharacterAsTheirDebianOriginals) {
    const struct {
        const char* stored;
        const char* original;
    } fonts[] = {
        {"Fonts/GROBOLD.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
        {"fonts/Roboto-Bold.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"},
        {"fonts/Arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
        {"CrossPromoX/Vani.ttf", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"},
    };
    std::u32string ascii;
    for (char32_t c = 0x20; c < 0x7F; ++c) ascii += c;
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.stored);
        struct stat st {};
        if (::stat(font.original, &st) != 0) GTEST_SKIP() << font.original << " is not installed";
        const std::string stored = std::string(SILKORA_SOURCE_DIR) + "/Images/" + font.stored;
        const FontFacts facts = factsOf(stored);
        const std::vector<char32_t>& kept = facts.characters;
        EXPECT_EQ(facts.kerns, factsOf(font.original).kerns);
        // The game's own texts are plain ASCII.
        for (char32_t c : ascii) EXPECT_NE(std::find(kept.begin(), kept.end(), c), kept.end()) << int(c);
        int differ = 0;
        for (char32_t c : kept) {
            bool same = true;
            for (float size : {13.0f, 24.0f, 41.25f}) same = same && drawnAlike(utf8({c}), size, stored, font.original);
            if (facts.kerns) {
                std::u32string around;
                for (char32_t x : ascii) around += {x, c};
                same = same && drawnAlike(utf8(around), 24, stored, font.original);
            }
            if (!same && ++differ <= 5) ADD_FAILURE() << "U+" << std::hex << int(c) << " draws otherwise";
        }
        EXPECT_EQ(differ, 0) << kept.size() << " characters kept";
    }
}

}  // namespace
