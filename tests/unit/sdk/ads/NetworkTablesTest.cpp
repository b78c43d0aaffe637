// The network id, name and placement word tables.
#include "ads/VorloAdServiceX.h"

#include <gtest/gtest.h>

namespace {

// A row pairs a network name, which may be null, with the id it must give. The ids are the ones
// the placement and ready lists store.
struct NameCase {
    const char* name;
    int id;
};

class IntegerValueforString : public ::testing::TestWithParam<NameCase> {};

TEST_P(IntegerValueforString, MapsUpperCaseNames) {
    EXPECT_EQ(VorloAdServiceX::IntegerValueforString(GetParam().name), GetParam().id) << GetParam().name;
}

// The match is exact, so a trailing space or another case is enough to miss. A result of -1 can't
// tell HOUSE_AD from an unknown or null name; both run as house ads.
INSTANTIATE_TEST_SUITE_P(
    Ads, IntegerValueforString,
    ::testing::Values(NameCase{"iADS", 1}, NameCase{"LEADBOLT", 2}, NameCase{"PLAYHAVEN", 3},
                      NameCase{"INMOBI", 4}, NameCase{"HEYZAP", 5}, NameCase{"CHARTBOOST", 6},
                      NameCase{"ADCOLONY", 7}, NameCase{"ADMOB", 8}, NameCase{"VUNGLE", 9},
                      NameCase{"MOBIGIRL", 10}, NameCase{"AIRPUSH", 11}, NameCase{"HOUSE_AD", -1},
                      // Case-sensitive, and anything unknown lands on the house ads.
                      NameCase{"admob", -1}, NameCase{"IADS", -1}, NameCase{"APPLOVIN", -1},
                      NameCase{"ADMOB ", -1}, NameCase{"", -1}, NameCase{nullptr, -1}));

// The opposite direction, from id to the name used in logs and event labels.
struct DisplayCase {
    int id;
    const char* display;
};

class GetNetworkName : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(GetNetworkName, GivesTheDisplayName) {
    EXPECT_STREQ(VorloAdServiceX::getNetworkName(GetParam().id), GetParam().display);
}

// The two tables don't mirror each other: PLAYHAVEN gives 3, which has no display name, while 12
// displays AppLovin although the name APPLOVIN gives -1. Gaps and ids outside the range get the
// fallback text, not null.
INSTANTIATE_TEST_SUITE_P(
    Ads, GetNetworkName,
    ::testing::Values(DisplayCase{-1, "House Ads"}, DisplayCase{1, "iAds"}, DisplayCase{2, "Leadbolt"},
                      DisplayCase{4, "InMobi"}, DisplayCase{5, "Heyzap"}, DisplayCase{6, "Chartboost"},
                      DisplayCase{7, "AdColony"}, DisplayCase{8, "AdMob"}, DisplayCase{9, "Vungle"},
                      DisplayCase{10, "MobiGirl"}, DisplayCase{11, "Airpush"}, DisplayCase{12, "AppLovin"},
                      DisplayCase{14, "StartApp"}, DisplayCase{15, "AppNext"}, DisplayCase{16, "MobileCore"},
                      DisplayCase{0, "No Ad Network found"}, DisplayCase{3, "No Ad Network found"},
                      DisplayCase{13, "No Ad Network found"}, DisplayCase{17, "No Ad Network found"},
                      DisplayCase{-2, "No Ad Network found"}));

// Unknown, wrongly cased, empty and null placements give an empty string. EXPECT_STREQ tells ""
// from null, so callers can put the result into a label without a null check.
TEST(AdsPlacementWords, NameThePlacementPosition) {
    const std::pair<const char*, const char*> cases[] = {
        {"game_start", "START"}, {"game_mid", "MID"},  {"game_end", "END"}, {"game_incentive", "INCENTIVE"},
        {"GAME_START", ""},      {"game_pause", ""},   {"", ""},            {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(VorloAdServiceX::NAS_getShowAdAtName(c.first), c.second) << (c.first ? c.first : "null");
    }
}

// In {8, -1, 8} a search for 8 gives 0, not 2. The value -1 has two meanings here: as a network it
// is the house ads, found at index 1, and as a result it means not found.
TEST(AdsNetworkLists, FindTheFirstOccurrence) {
    const VorloAdServiceX::NetworkList list{8, -1, 8};
    EXPECT_EQ(VorloAdServiceX::indexOfNetworkInList(8, list), 0);
    EXPECT_EQ(VorloAdServiceX::indexOfNetworkInList(-1, list), 1);
    EXPECT_EQ(VorloAdServiceX::indexOfNetworkInList(6, list), -1);
    EXPECT_TRUE(VorloAdServiceX::isNetworkAvailable(-1, list));
    EXPECT_FALSE(VorloAdServiceX::isNetworkAvailable(-1, {}));
}

}  // namespace
