// Trimmed pictures (PictureTrims, Sprite) and the strips that cover a set of
// rects: a picture stored cut down to its parts must put the same pixels on
// the screen and into a render texture as the whole picture, at any place,
// scale and blend.
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PictureTrims.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <sys/stat.h>

#include <fstream>

using namespace loom;
using namespace loom::testing;

namespace {

constexpr int kW = 40, kH = 36;  // the whole picture
// Its pixels: two blobs of soft alpha, in rows 6..13 and 20..29, with empty
// rows between them and transparent margins all round.
Color4B wholePixel(int x, int y) {
    const bool upper = y >= 6 && y < 14 && x >= 8 && x < 20;
    const bool lower = y >= 20 && y < 30 && x >= 14 && x < 33;
    if (!upper && !lower) return {0, 0, 0, 0};
    const auto a = static_cast<uint8_t>(upper ? 90 + 10 * (x % 7) : 255 - 12 * (y % 5));
    return {static_cast<uint8_t>(40 + 5 * x), static_cast<uint8_t>(200 - 4 * y), 120, a};
}

// The stored part (one transparent pixel round the blobs) and the parts,
// as the art tool writes them: left top width height, from the top-left.
constexpr int kLeft = 7, kTop = 5, kStoredW = 27, kStoredH = 26;
const char* kTable =
    "# the stored part of cut.png and its two bands\n"
    "cut.png 40 36 7 5 27 26  7 5 14 10  13 19 21 12\n";

bool writePicture(const std::string& path, int left, int top, int w, int h) {
    std::vector<uint8_t> px;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            const Color4B c = wholePixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    Image img;
    return img.initWithRawRGBA(px.data(), w, h, false) && img.saveToPNG(path, true);
}

std::vector<uint8_t> screen() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    return px;
}

int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 1) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (std::abs(int(a[i + k]) - int(b[i + k])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

class TrimmedPictureTest : public GLTest {
protected:
    int frameWidth() const override { return 96; }
    int frameHeight() const override { return 96; }
    void SetUp() override {
        GLTest::SetUp();
        // A folder of the test's own: ctest runs the tests side by side.
        root_ = tempPath(std::string("trims-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        mkdir(root_.c_str(), 0755);
        mkdir((root_ + "/Images").c_str(), 0755);
        ASSERT_TRUE(writePicture(root_ + "/Images/whole.png", 0, 0, kW, kH));
        ASSERT_TRUE(writePicture(root_ + "/Images/cut.png", kLeft, kTop, kStoredW, kStoredH));
        std::ofstream(root_ + "/Images/trims.txt") << kTable;
        FileUtils::shared().setResourceRoot(root_);
        FileUtils::shared().setResourceDirectory("Images");
    }
    void TearDown() override {
        std::remove((root_ + "/Images/trims.txt").c_str());
        GLTest::TearDown();
    }
    std::string root_;
};

TEST_F(TrimmedPictureTest, ACutPictureHasTheWholeSizeAndDrawsItsPartsAtTheirPlace) {
    Sprite* whole = Sprite::create("whole.png");
    Sprite* cut = Sprite::create("cut.png");
    ASSERT_TRUE(cut->isTrimmed());
    EXPECT_EQ(cut->getContentSize().width, kW);
    EXPECT_EQ(cut->getContentSize().height, kH);
    EXPECT_EQ(cut->getTexture()->pixelsWide(), kStoredW);
    ASSERT_EQ(cut->drawnParts().size(), 2u);
    // The lower band, 19..31 from the top, is 5..17 from the bottom.
    EXPECT_EQ(cut->drawnParts()[1], Rect(13, 5, 21, 12));

    struct Case {
        const char* name;
        Point at;
        float scale;
        BlendFunc blend;
    };
    const Case cases[] = {
        {"in place", Point(30, 40), 1.0f, BlendFunc::premultiplied()},
        {"between pixels", Point(30.37f, 40.62f), 1.0f, BlendFunc::premultiplied()},
        {"scaled up, filtered", Point(47.5f, 48.25f), 1.7f, BlendFunc::premultiplied()},
        {"additive", Point(31, 41), 1.0f, BlendFunc::additive()},
    };
    Sprite* backdrop = Sprite::createWithTexture(solidTexture({30, 60, 90, 255}, 4, 4));
    backdrop->setScale(24);
    backdrop->setPosition(Point(48, 48));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> seen[2];
        for (int k = 0; k < 2; ++k) {
            Sprite* s = k == 0 ? whole : cut;
            s->setPosition(c.at);
            s->setScale(c.scale);
            s->setBlendFunc(c.blend);
            Node* holder = Node::create();
            holder->addChild(backdrop);
            holder->addChild(s);
            drawNodeFrame(holder);
            seen[k] = screen();
            holder->removeAllChildren();
        }
        EXPECT_EQ(differing(seen[0], seen[1]), 0);
    }
}

TEST_F(TrimmedPictureTest, UnderAMaskTheCutPictureStillCoversItsWholeFrame) {
    // A mask keeps the picture only where the target holds alpha, and clears
    // the target under the picture's transparent margin: the margin counts.
    constexpr BlendFunc kMask{GL_DST_ALPHA, GL_ZERO};
    std::vector<uint8_t> seen[2];
    for (int k = 0; k < 2; ++k) {
        RenderTexture* rt = RenderTexture::create(64, 64);
        Sprite* full = Sprite::createWithTexture(solidTexture({200, 100, 50, 255}, 4, 4));
        full->setScale(16);
        full->setPosition(Point(32, 32));
        rt->drawNode(full);
        Sprite* s = Sprite::create(k == 0 ? "whole.png" : "cut.png");
        s->setPosition(Point(32, 32));
        s->setBlendFunc(kMask);
        rt->drawNode(s);
        Image img;
        ASSERT_TRUE(rt->readPixels(img));
        seen[k].assign(img.data(), img.data() + img.dataLength());
    }
    EXPECT_EQ(differing(seen[0], seen[1]), 0);
}

TEST_F(TrimmedPictureTest, ARenderTextureShowsOnlyItsPartsAndTheSamePixelsThere) {
    std::vector<uint8_t> seen[2];
    for (int k = 0; k < 2; ++k) {
        RenderTexture* rt = RenderTexture::create(kW, kH);
        rt->setPosition(Point(48, 48));
        Sprite* s = Sprite::create("cut.png");
        s->setPosition(Point(kW / 2.0f, kH / 2.0f));
        rt->drawNode(s);
        if (k == 1) rt->setShownParts(s->drawnParts());
        drawNodeFrame(rt);
        seen[k] = screen();
    }
    EXPECT_EQ(differing(seen[0], seen[1], 0), 0);
}

TEST_F(TrimmedPictureTest, AWrongTrimOrABadLineLeavesThePictureAsItIsStored) {
    // The table says another size than the file has: drawn as stored.
    const std::string other = root_ + "-wrong";
    mkdir(other.c_str(), 0755);
    mkdir((other + "/Images").c_str(), 0755);
    ASSERT_TRUE(writePicture(other + "/Images/whole.png", 0, 0, kW, kH));
    std::ofstream(other + "/Images/trims.txt") << "whole.png 80 72 0 0 41 36\n";
    FileUtils::shared().setResourceRoot(other);
    ASSERT_NE(PictureTrims::shared().find("whole.png"), nullptr);
    Sprite* s = Sprite::create("whole.png");
    EXPECT_FALSE(s->isTrimmed());
    EXPECT_EQ(s->getContentSize().width, kW);

    PictureTrims table;
    table.parse(
        "cut.png 40 36 7 5 27 26\n"
        "short.png 40 36 7 5\n"               // too few numbers
        "outside.png 40 36 30 5 27 26\n"      // the stored part leaves the frame
        "badpart.png 40 36 7 5 27 26 0 0 4 4\n"  // a part outside the stored part
        "oddpart.png 40 36 7 5 27 26 7 5 4\n"    // a part of three numbers
        "words.png forty 36 7 5 27 26\n",
        "test table");
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
