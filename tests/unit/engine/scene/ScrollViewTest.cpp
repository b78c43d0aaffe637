#include "../director/EngineFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

Sprite* picture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    return Sprite::createWithTexture(Texture2D::createWithPixels(px.data(), w, h));
}

// A vertical view of 400 x 300 at (100, 200) over 400 x 1000 of content.
class ScrollTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Layer::create();
        director->runWithScene(root);
        scroll = ScrollView::create(Size(400, 300));
        scroll->setPosition(Point(100, 200));
        scroll->setDirection(ScrollViewDirection::Vertical);
        root->addChild(scroll);
    }
    Layer* root = nullptr;
    ScrollView* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollTest, ContainerStartsWindowSizedAndTakesTheContentSize) {
    EXPECT_EQ(scroll->getContentSize(), director->winSize());
    scroll->setContentSize(Size(400, 1000));
    EXPECT_EQ(scroll->getContentSize(), Size(400, 1000));
    EXPECT_EQ(scroll->getContainer()->getContentSize(), Size(400, 1000));
    EXPECT_EQ(scroll->getViewSize(), Size(400, 300));
    EXPECT_EQ(scroll->minContainerOffset(), Point(0, -700));
    EXPECT_EQ(scroll->maxContainerOffset(), Point(0, 0));
}

TEST_F(ScrollTest, OffsetsSetAtOnceOrOverADuration) {
    scroll->setContentSize(Size(400, 1000));
    scroll->setContentOffset(Point(0, -500));
    EXPECT_EQ(scroll->getContentOffset(), Point(0, -500));
    scroll->setContentOffsetInDuration(Point(0, 0), 1.0f);
    frames(30);
    EXPECT_NEAR(scroll->getContentOffset().y, -250, 1e-2);
    frames(30);
    EXPECT_EQ(scroll->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollTest, WithoutBounceOffsetsAreClampedToTheContent) {
    scroll->setContentSize(Size(400, 1000));
    scroll->setBounceable(false);
    scroll->setContentOffset(Point(0, -2000));
    EXPECT_EQ(scroll->getContentOffset(), Point(0, -700));
    scroll->setContentOffset(Point(0, 50));
    EXPECT_EQ(scroll->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollTest, DraggingMovesAlongItsDirectionAndBouncesBack) {
    scroll->setContentSize(Size(400, 1000));
    scroll->setContentOffset(Point(0, -300));
    down(300, 350);
    move(305, 340);  // past the drag threshold
    move(330, 300);
    EXPECT_TRUE(scroll->isDragging());
    // Only the vertical part of the finger's path counts.
    EXPECT_NEAR(scroll->getContentOffset().x, 0, 1e-4);
    EXPECT_NEAR(scroll->getContentOffset().y, -350, 1e-4);  // follows the finger from its start
    // Pulled past the top end, then released: it springs back.
    move(330, 900);
    EXPECT_GT(scroll->getContentOffset().y, 0);
    up(330, 900);
    frames(30);
    EXPECT_EQ(scroll->getContentOffset(), Point(0, 0));
}

// A horizontal strip set lower in its view keeps that height after a drag.
TEST_F(ScrollTest, OnlyTheScrollingAxisSpringsBack) {
    scroll->setDirection(ScrollViewDirection::Horizontal);
    scroll->setContentSize(Size(1200, 200));
    scroll->setContentOffset(Point(0, -60));
    down(300, 350);
    move(290, 350);
    move(200, 350);
    up(200, 350);
    frames(30);
    EXPECT_NEAR(scroll->getContentOffset().x, -100, 1e-3);
    EXPECT_NEAR(scroll->getContentOffset().y, -60, 1e-3);
}

TEST_F(ScrollTest, TouchesOutsideTheViewAreNotTaken) {
    scroll->setContentSize(Size(400, 1000));
    scroll->setContentOffset(Point(0, -300));
    down(50, 350);  // left of the view
    move(50, 500);
    up(50, 500);
    EXPECT_EQ(scroll->getContentOffset(), Point(0, -300));
}

TEST_F(ScrollTest, LeavingTheStageMidDragDoesNotLockItUp) {
    scroll->setContentSize(Size(400, 1000));
    scroll->retain();
    down(300, 350);
    move(300, 330);
    scroll->removeFromParent();
    up(300, 330);
    root->addChild(scroll);
    scroll->release();
    scroll->setContentOffset(Point(0, -300));
    down(300, 350);
    move(300, 330);
    move(300, 310);
    up(300, 310);
    EXPECT_NEAR(scroll->getContentOffset().y, -340, 1e-4);
}

TEST_F(ScrollTest, VisibilityOfNodesAndPoints) {
    scroll->setContentSize(Size(400, 1000));
    Node* content = scroll->getContainer();
    auto place = [&](float y) {
        Node* n = Node::create();
        n->setContentSize(Size(50, 50));
        n->setAnchorPoint(Point(0.5f, 0.5f));
        n->setPosition(Point(200, y));
        content->addChild(n);
        return n;
    };
    Node* inside = place(150);
    Node* partly = place(310);  // 285..335: straddles the top edge at 300
    Node* above = place(400);
    Node* touching = place(325);  // 300..350: touches the edge exactly
    EXPECT_TRUE(scroll->isNodeVisible(inside));
    EXPECT_TRUE(scroll->isNodeVisible(partly));
    EXPECT_TRUE(scroll->isNodeVisible(touching));
    EXPECT_FALSE(scroll->isNodeVisible(above));
    // Scrolling brings it into view.
    scroll->setContentOffset(Point(0, -200));
    EXPECT_TRUE(scroll->isNodeVisible(above));
    EXPECT_FALSE(scroll->isNodeVisible(inside));
    EXPECT_TRUE(scroll->isPointVisible(Point(100, 200)));
    EXPECT_FALSE(scroll->isPointVisible(Point(99, 200)));
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotPressIt) {
    scroll->setContentSize(Size(400, 1000));
    int pressed = 0;
    auto* item = MenuItemSprite::create(picture(100, 100), nullptr, [&](Ref*) { ++pressed; });
    item->setPosition(Point(200, 150));
    Menu* menu = Menu::create(item, nullptr);
    scroll->getContainer()->addChild(menu);
    // A tap still presses it.
    tap(300, 350);
    EXPECT_EQ(pressed, 1);
    // A drag scrolls instead.
    down(300, 350);
    move(300, 330);
    move(300, 310);
    EXPECT_FALSE(item->isSelected());
    up(300, 310);
    EXPECT_EQ(pressed, 1);
}

// A flick carries on after the finger lets go, slows to rest and, past an
// end, springs back; a finger that stops before letting go leaves it still.
TEST_F(ScrollTest, AFlickDeceleratesToRestAndAPauseBeforeReleaseDoesNot) {
    scroll->setContentSize(Size(400, 1000));
    scroll->setContentOffset(Point(0, -600));
    down(300, 300);
    for (int i = 1; i <= 4; ++i) {
        frames(1);
        move(300, 300 + 10 * i);  // 10 points a frame: 600 points a second
    }
    const float released = scroll->getContentOffset().y;
    up(300, 340);
    EXPECT_TRUE(scroll->isDecelerating());
    frames(10);
    const float after10 = scroll->getContentOffset().y;
    EXPECT_GT(after10, released + 30) << "it carried on";
    frames(10);
    EXPECT_LT(scroll->getContentOffset().y - after10, after10 - released) << "and slowed down";
    frames(240);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GE(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    EXPECT_LE(scroll->getContentOffset().y, 0.0f);

    // A hard flick towards the top end comes back to the end.
    down(300, 300);
    for (int i = 1; i <= 4; ++i) {
        frames(1);
        move(300, 300 + 60 * i);
    }
    up(300, 540);
    frames(300);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_NEAR(scroll->getContentOffset().y, 0, 1e-3);

    // Moved, then held still for a while before the release: no flick.
    scroll->setContentOffset(Point(0, -400));
    down(300, 300);
    frames(1);
    move(300, 320);
    frames(1);
    move(300, 340);
    frames(20);
    up(300, 340);
    EXPECT_FALSE(scroll->isDecelerating());
    const float held = scroll->getContentOffset().y;
    frames(30);
    EXPECT_EQ(scroll->getContentOffset().y, held);
}
