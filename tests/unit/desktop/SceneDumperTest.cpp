// The dump's view of a node tree, built from engine nodes without a GL
// context: the per-kind fields.
#include <gtest/gtest.h>

#include "desktop/SceneDumper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"

using silkora::desktop::SceneDumper;

namespace {

class SceneDumperTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::FileUtils::shared().setResourceRoot(SILKORA_SOURCE_DIR);
        loom::FileUtils::shared().setResourceDirectory("Images");
    }
    void TearDown() override { loom::AutoreleasePool::current().drain(); }
};

// The dump as the scripts read it: the checks look for members in its text.
std::string text(const silkora::desktop::JsonValue& v) { return v.toString(); }

}  // namespace

TEST_F(SceneDumperTest, EachKindOfNodeFillsItsOwnFields) {
    loom::Sprite* picture = loom::Sprite::create("1_MainMenu/play-button.png");
    loom::Sprite* blank = loom::Sprite::create();
    loom::Label* label = loom::Label::create("Hello", "Fonts/GROBOLD.ttf", 20);
    auto* item = loom::MenuItemLabel::create(loom::Label::create("Go", "Fonts/GROBOLD.ttf", 20));
    item->setEnabled(false);
    loom::Menu* menu = loom::Menu::create(item);
    loom::ProgressTimer* bar = loom::ProgressTimer::create(loom::Sprite::create("1_MainMenu/play-button.png"));
    bar->setPercentage(40);
    loom::Layer* modal = loom::Layer::create();
    modal->setModal(true);
    ASSERT_TRUE(picture && label && menu && bar && modal);

    struct Case {
        loom::Node* node;
        const char* fields;  // must appear in the dump, in this order
    } cases[] = {
        {picture, "\"class\":\"Sprite\",\"file\":\"1_MainMenu/play-button.png\",\"text\":null"},
        {blank, "\"class\":\"Sprite\",\"file\":null,\"text\":null"},
        {label, "\"class\":\"Label\",\"file\":null,\"text\":\"Hello\",\"fontSize\":20"},
        {blank, "\"text\":null,\"fontSize\":null"},
        {item, "\"class\":\"MenuItemLabel\",\"file\":null,\"text\":null"},
        {item, "\"enabled\":false,\"percentage\":null"},
        {menu, "\"enabled\":true,\"percentage\":null"},
        {bar, "\"class\":\"ProgressTimer\",\"file\":\"1_MainMenu/play-button.png\""},
        {bar, "\"enabled\":null,\"percentage\":40"},
        {picture, "\"enabled\":null,\"percentage\":null,\"modal\":null,\"children\":[]"},
        {modal, "\"modal\":true"},
    };
    for (const auto& c : cases) {
        const std::string dump = text(SceneDumper::dumpNode(*c.node));
        EXPECT_NE(dump.find(c.fields), std::string::npos) << dump;
    }
}

TEST_F(SceneDumperTest, GeometryIsInTheParentsSpaceAndChildrenInDrawingOrder) {
    loom::Node* root = loom::Node::create();
    loom::Sprite* front = loom::Sprite::create();
    loom::Sprite* back = loom::Sprite::create();
    front->setTag(1);
    back->setTag(2);
    root->addChild(front, 5);
    root->addChild(back, -3);
    front->setPosition(12.5f, -4);
    front->setAnchorPoint(loom::Point(0, 1));
    front->setScaleX(2);
    front->setRotation(90);
    front->setOpacity(128);
    front->setVisible(false);
    const std::string dump = text(SceneDumper::dumpNode(*root));
    const auto backAt = dump.find("\"tag\":2,\"z\":-3"), frontAt = dump.find("\"tag\":1,\"z\":5");
    ASSERT_NE(backAt, std::string::npos) << dump;
    ASSERT_NE(frontAt, std::string::npos) << dump;
    EXPECT_LT(backAt, frontAt) << "z -3 is drawn before z 5";
    EXPECT_NE(dump.find("\"x\":12.5,\"y\":-4,\"anchorX\":0,\"anchorY\":1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"scaleX\":2,\"scaleY\":1,\"rotation\":90,\"visible\":false,\"opacity\":128"),
              std::string::npos)
        << dump;
}
