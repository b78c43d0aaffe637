// The house interstitial sliding in and in place over the character
// selection, then the house banner, drawn on the headless GL backend and
// saved under the build folder (house-ads-shots/), to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "scenes/CharacterSelectionScene.h"
#include "tests/unit/sdk/ads/HouseAdsFixture.h"

using namespace loom;

namespace {

class HouseAdPictures : public ads_test::HouseAdsFixture {
protected:
    static void save(const std::string& name) { saveFrame("house-ads-shots", name); }
};

TEST_F(HouseAdPictures, OverTheCharacterSelection) {
    run(CharacterSelectionScene::scene());
    step(0.5f);
    ads()->NHA_showHouseInterstitialAd();
    step(0.3f);
    save("interstitial-sliding");
    step(0.9f);
    save("interstitial");
    ads()->NHA_hideHouseInterstitialAd();
    ads()->NHA_showHouseBannerAd();
    step(2.0f / 60);
    save("banner");
}

}  // namespace
