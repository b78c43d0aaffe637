// The character selection and the end scene ask for a "game_start"
// interstitial 1.5 s after they were made, as an action of their own layer.
#include <gtest/gtest.h>

#include <functional>

#include "ScreenFixture.h"
#include "ads/VorloAdServiceX.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"
#include "scenes/MainMenuScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

class InterstitialRequestTest : public ScreenFixture {
protected:
    // The base goes first, so that the recording host is in place before the ad service is set up.
    void SetUp() override {
        ScreenFixture::SetUp();
        VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
        ads->NAS_Initialize();
        ads->NAS_InterstitialReady(6, "game_start");
    }

    // Counts show calls among the recorded analytics events. The size check guards the indexing.
    // This name hides the fixture's picture check of the same name within this class.
    size_t shows() const {
        size_t n = 0;
        for (const auto& call : host.named("GASendEvent")) {
            if (call.args.size() == 3 && call.args[0] == "Monetization" && call.args[1] == "Ad Show Call") ++n;
        }
        return n;
    }
};

struct Screen {
    const char* name;
    // A factory, so that each layer, and with it the 1.5 s delay, starts only when its row runs.
    std::function<Layer*()> make;
};

const Screen kScreens[] = {
    {"character selection", [] { return static_cast<Layer*>(CharacterSelectionScene::create()); }},
    {"end scene", [] { return static_cast<Layer*>(EndScene::create()); }},
};

}  // namespace

TEST_F(InterstitialRequestTest, AskedOnceAfterOneAndAHalfSeconds) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Announced again for each screen, so the second row doesn't depend on what the first
        // one's request left behind.
        VorloAdServiceX::sharedVorloAdServiceX()->NAS_InterstitialReady(6, "game_start");
        host.calls.clear();
        run(BaseScene::sceneWithLayer(screen.make()));
        // With the frame from run() this makes 85 frames, about 1.42 s. The next step brings it to
        // 97, about 1.62 s, so the request must fall in between.
        step(1.4f);
        EXPECT_EQ(shows(), 0u);
        step(0.2f);
        EXPECT_EQ(shows(), 1u);
        step(3.0f);
        EXPECT_EQ(shows(), 1u);
        Director::sharedDirector()->reset();
    }
}

TEST_F(InterstitialRequestTest, LeavingSoonerMeansNoRequest) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        host.calls.clear();
        run(BaseScene::sceneWithLayer(screen.make()));
        step(0.5f);
        // Replaced a second before the request is due; the 3 s that follow would reveal one that
        // outlived its layer.
        Director::sharedDirector()->replaceScene(MainMenuScene::scene());
        step(3.0f);
        EXPECT_EQ(shows(), 0u);
        Director::sharedDirector()->reset();
    }
}
