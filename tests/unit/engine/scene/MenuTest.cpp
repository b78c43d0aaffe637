#include "../director/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

// A 100 x 50 picture without any file behind it.
Sprite* picture(int w = 100, int h = 50) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    return Sprite::createWithTexture(Texture2D::createWithPixels(px.data(), w, h));
}

class Scene : public Layer {
public:
    static Scene* create() {
        auto* s = new Scene();
        s->init();
        s->autorelease();
        return s;
    }
    void pressed(Ref* sender) { senders.push_back(sender); }
    bool touchBegan(Touch*) override {
        ++layerTouches;
        return true;
    }
    std::vector<Ref*> senders;
    int layerTouches = 0;
};

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        item = MenuItemSprite::create(picture(), picture(), scene, loom_menu_selector(Scene::pressed));
        item->setPosition(Point(200, 300));  // covers x 150..250, y 275..325
        menu = Menu::create(item, nullptr);
        scene->addChild(menu, 5);
    }
    Scene* scene = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
};

}  // namespace

TEST_F(MenuTest, ReleaseInsideActivatesWithTheItemAsSender) {
    tap(200, 300);
    ASSERT_EQ(scene->senders.size(), 1u);
    EXPECT_EQ(scene->senders[0], item);
    // Edges count as inside.
    tap(150, 275);
    EXPECT_EQ(scene->senders.size(), 2u);
}

TEST_F(MenuTest, ShowsTheSelectedImageOnlyWhilePressed) {
    down(200, 300);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    up(200, 300);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

struct GestureCase {
    const char* name;
    Point downAt, moveTo, upAt;
    bool activates;
};

class MenuGestureTest : public MenuTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(MenuGestureTest, ActivatesOnlyOnReleaseInside) {
    const GestureCase& c = GetParam();
    down(c.downAt.x, c.downAt.y);
    move(c.moveTo.x, c.moveTo.y);
    up(c.upAt.x, c.upAt.y);
    EXPECT_EQ(scene->senders.size(), c.activates ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, MenuGestureTest,
    ::testing::Values(GestureCase{"stay_inside", {200, 300}, {210, 305}, {210, 305}, true},
                      GestureCase{"slide_out_and_release", {200, 300}, {400, 300}, {400, 300}, false},
                      GestureCase{"slide_out_and_back", {200, 300}, {400, 300}, {200, 300}, true},
                      GestureCase{"start_outside", {400, 300}, {200, 300}, {200, 300}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, DisabledOrInvisibleItemsAndDisabledMenusIgnoreTouches) {
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"item invisible", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"menu invisible", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"parent invisible", [&] { scene->setVisible(false); }, [&] { scene->setVisible(true); }},
    };
    for (const Case& c : cases) {
        c.apply();
        tap(200, 300);
        EXPECT_TRUE(scene->senders.empty()) << c.name;
        c.undo();
    }
    tap(200, 300);
    EXPECT_EQ(scene->senders.size(), 1u);
}

TEST_F(MenuTest, MenusTakeTouchesAheadOfLayersAndSwallowThem) {
    scene->setTouchMode(TouchMode::OneByOne);
    scene->setTouchEnabled(true);
    tap(200, 300);
    EXPECT_EQ(scene->senders.size(), 1u);
    EXPECT_EQ(scene->layerTouches, 0);
    // Outside every item the menu does not claim: the layer gets it.
    tap(500, 500);
    EXPECT_EQ(scene->layerTouches, 1);
}

TEST_F(MenuTest, FrontMostItemWinsWhereItemsOverlap) {
    auto* top = MenuItemSprite::create(picture(), nullptr, scene, loom_menu_selector(Scene::pressed));
    top->setPosition(Point(220, 300));
    menu->addChild(top, 10);
    tap(230, 300);
    ASSERT_EQ(scene->senders.size(), 1u);
    EXPECT_EQ(scene->senders[0], top);
}

TEST_F(MenuTest, ACallbackThatReplacesTheSceneIsSafe) {
    auto* go = MenuItemSprite::create(picture(), picture(), [&](Ref*) {
        director->replaceScene(Layer::create());
        menu->removeFromParent();
    });
    go->setPosition(Point(500, 100));
    menu->addChild(go);
    tap(500, 100);
    frames(2);
    EXPECT_NE(director->runningScene(), scene);
}

TEST_F(MenuTest, FadingAnItemFadesItsPictures) {
    item->runAction(FadeOut::create(0.5f));
    frames(15);
    EXPECT_NEAR(item->getNormalImage()->getDisplayedOpacity(), 127, 1);
    menu->setOpacity(128);
    frames(15);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 0);
}

TEST_F(MenuTest, ReplacingThePictureKeepsTheItemWorking) {
    Sprite* bigger = picture(120, 60);
    item->setNormalImage(bigger);
    EXPECT_EQ(item->getNormalImage(), bigger);
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    tap(255, 300);  // inside the new, wider picture
    EXPECT_EQ(scene->senders.size(), 1u);
}

TEST_F(MenuTest, ImageItemsFromMissingFilesAreEmptyButSafe) {
    MenuItemImage* m = MenuItemImage::create("no/such/file.png", "no/such/file.png", scene,
                                             loom_menu_selector(Scene::pressed));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getContentSize(), Size(0, 0));
    menu->addChild(m);
    m->setNormalImageFile("still/missing.png");
    tap(0, 0);
}

TEST_F(MenuTest, LabelItemsGrowWhilePressedAndGreyOutWhenDisabled) {
    Sprite* text = picture(80, 20);
    MenuItemLabel* label = MenuItemLabel::create(text, scene, loom_menu_selector(Scene::pressed));
    label->setPosition(Point(400, 600));
    menu->addChild(label);
    down(400, 600);
    EXPECT_GT(label->getScale(), 1);
    up(400, 600);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_EQ(scene->senders.back(), label);
    label->setEnabled(false);
    EXPECT_EQ(text->getColor(), label->getDisabledColor());
}
