// The account ids have the forms the services expect; a build that sets its
// own values with -D definitions is checked by the same table.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/AccountSettings.h"

namespace {

TEST(AccountSettings, IdsHaveTheirForms) {
    using namespace AccountSettings;
    struct Case {
        const char* name;
        std::string value;
        const char* form;
    };
    const std::string nine = "[0-9]{9}";
    const Case cases[] = {
        {"analytics property", kAnalyticsPropertyId, "UA-[0-9]{8}-[0-9]{2}"},
        {"chartboost app id", kChartboostAppId, "[0-9a-fA-F]{24}"},
        {"chartboost signature", kChartboostAppSignature, "[0-9a-fA-F]{40}"},
        {"heyzap publisher", std::to_string(kHeyzapPublisherId), nine.c_str()},
        {"admob banner unit", kAdMobBannerUnitId, "[0-9a-fA-F]{15}"},
        {"leadbolt banner", kLeadboltBannerSectionId, nine.c_str()},
        {"leadbolt notification", kLeadboltNotificationSectionId, nine.c_str()},
        {"leadbolt app wall", kLeadboltAppWallSectionId, nine.c_str()},
        {"inmobi app id", kInMobiAppId, "[0-9a-fA-F]{32}"},
        {"inmobi large slot", std::to_string(kInMobiBannerSlotLarge), nine.c_str()},
        {"inmobi medium slot", std::to_string(kInMobiBannerSlotMedium), nine.c_str()},
        {"inmobi small slot", std::to_string(kInMobiBannerSlotSmall), nine.c_str()},
        {"inmobi interstitial slot", std::to_string(kInMobiInterstitialSlot), nine.c_str()},
        {"playhaven token", kPlayHavenToken, "[0-9a-fA-F]{32}"},
        {"playhaven secret", kPlayHavenSecret, "[0-9a-fA-F]{32}"},
        {"adcolony app id", kAdColonyAppId, ".{15}"},
        {"vungle app id", kVungleAppId, ".{16}"},
        {"game implementation key", kGameImplementationKey,
         "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(std::regex_match(c.value, std::regex(c.form))) << c.name << ": " << c.value;
}

}  // namespace
