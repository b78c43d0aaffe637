// VorloHouseAdsX: the maker's own ads, without any ad network: a banner
// picture at the top of the screen and a full-screen interstitial with a
// close button, both leading to the publisher's store listing.
//
//     VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_showHouseInterstitialAd();
//     ...
//     VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_hideHouseInterstitialAd();
//
// While the banner is shown this node is the director's notification node:
// its drawing pass puts the banner menu into whichever scene is running, so
// the banner follows the player from scene to scene (from the frame after a
// change on). A show while the same ad is already up does nothing.
// Touching the banner or the interstitial opens the parental gate; the
// store listing opens only after a right answer.
//
// A singleton, created on first use and never released.
#pragma once

#include "engine/scene/Node.h"

namespace loom {
class Menu;
}  // namespace loom

class VorloHouseAdsBGX;

class VorloHouseAdsX : public loom::Node {
public:
    static VorloHouseAdsX* sharedVorloHouseAdsX();

    void NHA_showHouseBannerAd();
    void NHA_hideHouseBannerAd();
    void NHA_showHouseInterstitialAd();
    void NHA_hideHouseInterstitialAd();

    void NHA_BannerClicked(loom::Ref* sender = nullptr);
    void NHA_InterstitialClicked(loom::Ref* sender = nullptr);
    void NHA_CrossClicked(loom::Ref* sender = nullptr);
    void NHA_GotoStore();

    // Draws nothing: it only carries the banner into the running scene.
    void visit(const loom::AffineTransform& parentToWorld) override;
    using loom::Node::visit;

    static constexpr const char* kBannerImage = "VorloHouseAds/Vorlo_House_Banner_Portrait.png";
    static constexpr const char* kInterstitialImage = "VorloHouseAds/Vorlo_House_Interstitial_Portrait.png";
    static constexpr const char* kCloseImage = "VorloHouseAds/Vorlo_House_interstitial_close.png";
    static constexpr const char* kStoreBadgeImage = "VorloHouseAds/Googleplay.png";
    static constexpr const char* kStoreUrl = "market://search?q=pub:Vorlo Apps";

    loom::Menu* bannerMenu = nullptr;        // retained
    loom::Menu* interstitialMenu = nullptr;  // retained
    // Retained too: after a scene change the scene no longer keeps it, and
    // a later hide must still find a live object.
    VorloHouseAdsBGX* background = nullptr;

protected:
    VorloHouseAdsX() = default;
    bool interstitialShown() const;
    // The parental gate, then NHA_GotoStore on a right answer.
    static void askToGoToStore();
};
