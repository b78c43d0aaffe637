// The asset tree's own particle files and fonts, drawn by the engine: each
// emitter shows particles while it runs and nothing once stopped and spent;
// each font the game names renders text.
#include "GLTestSupport.h"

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
    const char* fonts[] = {"Fonts/GROBOLD.ttf", "fonts/Roboto-Bold.ttf", "Arial"};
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

}  // namespace
