// The house ads drawn over a screen on a headless GL context: the shared
// house ads singleton, left with nothing shown after each case.
#pragma once

#include "ads/VorloHouseAdsX.h"
#include "tests/unit/game/scenes/ScreenFixture.h"
#include "tests/unit/game/support/DrawnFrames.h"

namespace ads_test {

class HouseAdsFixture : public game_test::DrawnFrames<screens_test::ScreenFixture> {
protected:
    void TearDown() override {
        // The singleton outlives the case; leave it with nothing shown.
        ads()->NHA_hideHouseInterstitialAd();
        ads()->NHA_hideHouseBannerAd();
        DrawnFrames::TearDown();
    }

    static VorloHouseAdsX* ads() { return VorloHouseAdsX::sharedVorloHouseAdsX(); }
};

}  // namespace ads_test
