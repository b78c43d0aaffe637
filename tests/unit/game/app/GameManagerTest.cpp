#include <gtest/gtest.h>

#include <array>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameManager.h"
#include "engine/services/SettingsStore.h"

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

namespace {

std::string freshStorePath() {
    char tmpl[] = "/tmp/silkora-gm-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? std::string(dir) + "/settings.xml" : std::string();
}

TEST(GameManagerFirstSession, FalseOnceOnADeviceThenTrueAcrossRuns) {
    const std::string path = freshStorePath();
    ASSERT_FALSE(path.empty());
    GameManager* gm = GameManager::sharedGameManager();

    // First run on the device: false, then true for the rest of the run.
    {
        loom::SettingsStore firstRun(path);
        gm->settingsStore = &firstRun;
        EXPECT_FALSE(gm->checkAfterFisrtSession());
        EXPECT_FALSE(gm->afterFirstSession);
        EXPECT_TRUE(gm->checkAfterFisrtSession());
        EXPECT_TRUE(gm->afterFirstSession);
    }
    // A later run reads the flushed flag from the file.
    {
        loom::SettingsStore secondRun(path);
        EXPECT_TRUE(secondRun.getBoolForKey("isAfterFirstSession", false));
        gm->settingsStore = &secondRun;
        EXPECT_TRUE(gm->checkAfterFisrtSession());
    }
    gm->settingsStore = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
}

}  // namespace
