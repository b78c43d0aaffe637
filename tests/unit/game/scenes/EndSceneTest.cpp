// The end scene: client, glow, confetti, the three pulsing buttons.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// The tests find nodes by type or picture among the scene's children. Where a test indexes the
// result, the order in which the scene adds its children is part of what it checks.
class EndSceneTest : public ScreenFixture {
protected:
    // run() already lets one frame pass, so the actions have begun when a test gets the scene.
    EndScene* start() {
        EndScene* s = EndScene::create();
        run(BaseScene::sceneWithLayer(s));
        return s;
    }

    // Searches anew on each call, so systems that have removed themselves drop out. Pointers from
    // an earlier call may be stale after stepping.
    static std::vector<ParticleSystem*> confetti(EndScene* s) {
        std::vector<ParticleSystem*> found;
        for (Node* child : s->getChildren()) {
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) found.push_back(p);
        }
        return found;
    }

    // Returns the first menu among the direct children, or null, which callers that check the
    // buttons assert on first.
    static Menu* buttons(EndScene* s) {
        for (Node* child : s->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) return menu;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(EndSceneTest, ClientStandsOnTheBottomEdgeUnderAGlowThatFadesIn) {
    EndScene* s = start();
    const Size bg = s->backgroundSize;
    std::vector<Node*> client = childrenShowing(s->background, "8_EndScene/character.png");
    std::vector<Node*> glow = childrenShowing(s->background, "8_EndScene/glow.png");
    ASSERT_EQ(client.size(), 1u);
    ASSERT_EQ(glow.size(), 1u);
    // Half its own height up: with the anchor in the middle, the lower edge lies at y = 0.
    EXPECT_EQ(client[0]->getPosition(), Point(0.5f * bg.width, 0.5f * client[0]->getContentSize().height));
    EXPECT_EQ(glow[0]->getPosition(), Point(0.5f * bg.width, 0.5f * bg.height));
    EXPECT_EQ(client[0]->getZOrder(), 1);
    EXPECT_EQ(glow[0]->getZOrder(), 1);
    // Same z: the glow came later, so it is drawn over the client.
    const auto& children = s->background->getChildren();
    EXPECT_LT(std::find(children.begin(), children.end(), client[0]),
              std::find(children.begin(), children.end(), glow[0]));
    // Only the frame from run() has passed, so the glow must still be almost invisible. After 63
    // more it must be fully opaque.
    EXPECT_LT(glow[0]->getOpacity(), 30);
    step(1.05f);
    EXPECT_EQ(glow[0]->getOpacity(), 255);
}

TEST_F(EndSceneTest, ConfettiFromBothCornersAndTheTopRemovesItselfWhileButtonsKeepPulsing) {
    EndScene* s = start();
    std::vector<ParticleSystem*> bursts = confetti(s);
    ASSERT_EQ(bursts.size(), 3u);
    std::vector<Point> corners;
    for (ParticleSystem* p : bursts) {
        corners.push_back(p->getPosition());
        EXPECT_EQ(p->getZOrder(), 5);
        EXPECT_TRUE(p->isAutoRemoveOnFinish());
    }
    // The two corner bursts may come in either order, but the rain is taken by index and must be
    // the third.
    EXPECT_NE(std::find(corners.begin(), corners.end(), Point(kFrameWidth, 0)), corners.end());
    EXPECT_NE(std::find(corners.begin(), corners.end(), Point(0, 0)), corners.end());
    // The rain falls from just above the top edge, across the whole width.
    ParticleSystem* rain = bursts[2];
    EXPECT_EQ(rain->getPosition(), Point(0.5f * kFrameWidth, kFrameHeight + 20));
    // The node's scale also stretches the emitter's spread, so the product has to reach half the
    // width, 384 points, to either side of the centre.
    EXPECT_GE(rain->getPosVar().x * rain->getScale(), 0.5f * kFrameWidth);
    EXPECT_GT(rain->getGravity().y, -1000.0f);
    // Within 30 degrees of 270, which is straight down.
    EXPECT_LT(rain->getAngle(), 300.0f);
    EXPECT_GT(rain->getAngle(), 240.0f);

    // Runs 1800 frames. The pointers in bursts aren't used after this; confetti() looks again
    // instead.
    step(30.0f);
    EXPECT_TRUE(confetti(s).empty());
    Menu* menu = buttons(s);
    ASSERT_NE(menu, nullptr);
    for (Node* button : menu->getChildren()) EXPECT_GT(button->numberOfRunningActions(), 0u);
}

TEST_F(EndSceneTest, ButtonsInOrderAtTheirPlaces) {
    EndScene* s = start();
    Menu* menu = buttons(s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 5);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    Node* replay = menu->getChildren()[0];
    Node* home = menu->getChildren()[1];
    Node* camera = menu->getChildren()[2];
    EXPECT_TRUE(shows(replay, "8_EndScene/replay.png"));
    EXPECT_TRUE(shows(home, "0_HUD/PauseMenu/home-button.png"));
    EXPECT_TRUE(shows(camera, "0_HUD/PauseMenu/camera-button.png"));
    EXPECT_EQ(camera->getPosition(), Point(0.1f * kFrameWidth, 0.7f * kFrameHeight));
    // One button height below the camera, which stands at (76.8, 716.8).
    EXPECT_EQ(home->getPosition(), Point(camera->getPositionX(),
                                         camera->getPositionY() - home->getContentSize().height));
    // The centre is half a width in from the right, so at scale 1 the button touches the frame's
    // edge.
    EXPECT_EQ(replay->getPosition(),
              Point(kFrameWidth - 0.5f * replay->getContentSize().width, 0.1f * kFrameHeight));
    // Beside the client's legs (the middle 45 % of her width), not over them.
    Node* client = childrenShowing(s->background, "8_EndScene/character.png").at(0);
    // Client and button have different parents, so both are compared in world points. The pulse
    // changes the button's width, hence its current scale. 0.225 is half of the 45 % on each side
    // of the client's centre.
    const float clientX = worldPosition(client).x;
    const float replayLeft = worldPosition(replay).x - 0.5f * replay->getContentSize().width * replay->getScaleX();
    EXPECT_GT(replayLeft, clientX + 0.225f * client->getContentSize().width);
}

TEST_F(EndSceneTest, TheClientHopsOnceTheConfettiStarts) {
    EndScene* s = start();
    Node* client = childrenShowing(s->background, "8_EndScene/character.png").at(0);
    const float ground = client->getPositionY();
    float highest = ground;
    // Checks the height after each of 90 frames, 1.5 s in all, because a single long step would
    // miss the peak. For a client 500 points high, the peak must lie between 10 and 50 points
    // above the ground.
    for (int frame = 0; frame < 90; ++frame) {
        step(1.0f / 60);
        highest = std::max(highest, client->getPositionY());
    }
    EXPECT_GT(highest, ground + 0.02f * client->getContentSize().height);
    EXPECT_LT(highest, ground + 0.1f * client->getContentSize().height) << "a small hop";
    EXPECT_FLOAT_EQ(client->getPositionY(), ground) << "back on the ground";
}

TEST_F(EndSceneTest, ReplayLeadsToTheCharacterSelection) {
    EndScene* s = start();
    // Calls the button's handler directly, so this covers the scene change and not the touch.
    s->gotoCharacterSelection(nullptr);
    step(0.7f);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
}

TEST_F(EndSceneTest, EveryPhotoTapSavesOnePicture) {
    EndScene* s = start();
    Node* camera = buttons(s)->getChildren()[2];
    // tap() takes window points, so the button's position within its menu works only while the
    // menu sits at the window's origin.
    tap(camera->getPosition());
    step(0.3f);
    // Comes 0.3 s after the first tap. Neither may swallow the other: both pictures must be saved
    // by the end of the wait.
    tap(camera->getPosition());
    step(1.2f);
    EXPECT_EQ(host.named("saveScreenshotToGallery").size(), 2u);
}
