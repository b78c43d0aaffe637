#include <gtest/gtest.h>

#include <array>

#include "app/GameManager.h"

namespace {

TEST(GameManager, StartsWithOnlyArmsOpenAndFixedSettings) {
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_EQ(gm, GameManager::sharedGameManager());
    EXPECT_EQ(gm->publisherBrand, 2);
    EXPECT_EQ(gm->screenOrientation, 1);
    EXPECT_EQ(gm->houseIconsBannerPosition, 1);
    EXPECT_FALSE(gm->houseBannerActive);
    EXPECT_FALSE(gm->serverStartPending);
    EXPECT_EQ(gm->grpServer, nullptr);
    ASSERT_EQ(gm->backStrips.size(), 6u);
    ASSERT_EQ(gm->faceStrips.size(), 6u);
    // Held by the game state, not by the autorelease pool.
    EXPECT_GE(gm->backStrips[0]->referenceCount(), 1u);
}

TEST(GameManager, CompletionsOpenTheNextBodyPartInOrder) {
    GameManager* gm = GameManager::sharedGameManager();
    gm->init();
    const std::array<std::array<int, 4>, 6> expected = {{
        {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    }};
    for (int completed = 0; completed <= 5; ++completed) {
        SCOPED_TRACE(completed);
        EXPECT_EQ(gm->completedScenes, completed);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(gm->sceneStatus[i], expected[completed][i]);
        if (completed < 5) gm->onSceneCompleted();
    }
    // completedScenes follows sceneStatus: a write past the fourth entry would land there.
    EXPECT_EQ(gm->completedScenes, 5);
}

}  // namespace
