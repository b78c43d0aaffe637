// Placement lists from the server's ad placement dictionary, and the sort
// they go through.
#include "ads/VorloAdServiceX.h"
#include "AdsTestHost.h"

#include "engine/base/AutoreleasePool.h"

namespace {

using Ids = std::vector<int>;

// One server record in short form. The type decides which list the record joins, and the priority
// matters where that list is sorted, lowest first.
struct Rec {
    const char* name;
    int priority;
    const char* type;
};

// Arrays and records stay alive until the pool is drained after the test.
loom::Array* records(const std::vector<Rec>& recs) {
    loom::Array* out = loom::Array::create();
    for (size_t i = 0; i < recs.size(); ++i) {
        // The loop index goes in as the record's second argument, so it follows the server order
        // and stays apart from the priority.
        out->addObject(NetworkAdObj::create(recs[i].name, static_cast<int>(i), recs[i].priority, recs[i].type));
    }
    return out;
}

// The cast is unchecked, so this is for arrays whose elements are all NetworkAdObj, as records()
// builds them.
std::vector<std::string> names(const loom::Array* list) {
    std::vector<std::string> out;
    for (const loom::Ref* r : *list) out.push_back(static_cast<const NetworkAdObj*>(r)->name);
    return out;
}

class AdsServerPlacements : public AdsTest {
protected:
    void TearDown() override {
        // Frees the test's autoreleased arrays and records while the base fixture is still set up.
        loom::AutoreleasePool::current().drain();
        AdsTest::TearDown();
    }
};

TEST_F(AdsServerPlacements, ThreeTagsWithMixedTypesAndPriorities) {
    loom::Dictionary* dictionary = loom::Dictionary::create();
    // The interstitials here are HEYZAP 2 and CHARTBOOST 1, which sort to {6, 5}. The banners
    // ADMOB 3 and LEADBOLT 1 sort to {2, 8}. The video record joins neither list.
    dictionary->setObject(records({
        {"HEYZAP", 2, "Interstitial"},
        {"ADMOB", 3, "Banner"},
        {"CHARTBOOST", 1, "Interstitial"},
        {"VUNGLE", 0, "Video"},
        {"LEADBOLT", 1, "Banner"},
        {"INMOBI", 0, "interstitial"},  // types compare case-sensitively: dropped
    }), "at_launch");
    // ADMOB stays ahead of CHARTBOOST despite its higher number, since this tag is not sorted. Its
    // banner record doesn't reach bannerList, which takes its entries from at_launch.
    dictionary->setObject(records({
        {"ADMOB", 3, "Interstitial"},
        {"CHARTBOOST", 1, "Interstitial"},
        {"HOUSE_AD", 0, "Banner"},
    }), "at_mid");
    // Priorities 1, 1, 0, 2 sort to ADMOB, HEYZAP, CHARTBOOST, admob. The tie keeps HEYZAP first,
    // and the unknown name ends the list as -1.
    dictionary->setObject(records({
        {"HEYZAP", 1, "Interstitial"},
        {"CHARTBOOST", 1, "Interstitial"},
        {"ADMOB", 0, "Interstitial"},
        {"admob", 2, "Interstitial"},  // not a known name: house ads
    }), "at_end");
    dictionary->setObject(records({{"ADMOB", 0, "Interstitial"}}), "at_pause");

    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.NAS_InterstitialReady(6, "game_start");
    // Starts away from 0, so that the reset by the new configuration can be seen.
    ads.bannerIndex = 1;
    clearRecords();

    ads.configureDictionary(dictionary);

    VorloAdServiceX::PlacementLists expected{
        {"game_start", {6, 5}},      // sorted by priority
        {"game_mid", {8, 6}},        // server order, not sorted
        {"game_end", {8, 5, 6, -1}}, // sorted, equal priorities keep their order
    };
    // Comparing the whole map also catches surplus keys: the built-in incentive list must be gone
    // and at_pause must have added nothing.
    EXPECT_EQ(ads.placementLists, expected) << "no list for game_incentive, none from unknown tags";
    EXPECT_EQ(ads.bannerList, (Ids{2, 8}));
    EXPECT_EQ(ads.bannerIndex, 0);
    EXPECT_EQ(ads.readyLists["game_start"], Ids{6}) << "ready entries survive a new configuration";
    // Then the banner starts with the new list's first network.
    EXPECT_EQ(host.adCalls(), std::vector<std::string>{"startLeadBoltServices(100000001)"});

    // None of these records ends up as a known interstitial network, yet each is logged by name,
    // so the log shows what the server sent rather than what was kept.
    EXPECT_TRUE(logged("At_Launch INMOBI"));
    EXPECT_TRUE(logged("At_Mid HOUSE_AD"));
    EXPECT_TRUE(logged("AT_End admob"));
    const int start = lineIndex("priority List Array Interstitals Start");
    EXPECT_EQ(lineIndex("priority List Array Interstitals Start CHARTBOOST"), start + 1);
    EXPECT_EQ(lineIndex("priority List Array Interstitals Start HEYZAP"), start + 2);
    const int end = lineIndex("priority List Array Interstitals End");
    EXPECT_EQ(lineIndex("priority List Array Interstitals End ADMOB"), end + 1);
    EXPECT_GE(lineIndex("priority List Array Banner"), 0);
}

TEST_F(AdsServerPlacements, MissingTagsGiveEmptyLists) {
    loom::Dictionary* dictionary = loom::Dictionary::create();
    dictionary->setObject(records({{"CHARTBOOST", 0, "Interstitial"}}), "at_end");
    // A tag whose value is not an array reads as missing.
    dictionary->setObject(NetworkAdObj::create("LEADBOLT", 0, 0, "Banner"), "at_launch");

    VorloAdServiceX ads;
    ads.NAS_Initialize();
    clearRecords();
    ads.configureDictionary(dictionary);

    // A missing tag still creates its placement key with an empty list; it doesn't fall back to
    // the built-in {6, 5}.
    VorloAdServiceX::PlacementLists expected{{"game_start", {}}, {"game_mid", {}}, {"game_end", {6}}};
    EXPECT_EQ(ads.placementLists, expected);
    EXPECT_TRUE(ads.bannerList.empty());
    EXPECT_TRUE(host.calls.empty()) << "no banner network to start";

    // An empty list shows nothing even with a ready report.
    ads.NAS_InterstitialReady(6, "game_start");
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_TRUE(host.adCalls().empty());
}

TEST_F(AdsServerPlacements, NoDictionaryMeansTheBuiltInLists) {
    loom::Dictionary* dictionary = loom::Dictionary::create();
    dictionary->setObject(records({{"LEADBOLT", 0, "Banner"}}), "at_launch");
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    // Puts server lists in place first, so the null call has something to replace.
    ads.configureDictionary(dictionary);
    clearRecords();

    ads.configureDictionary(nullptr);

    // The exact map has no game_mid key, which shows that the earlier server lists were replaced
    // and not merged.
    VorloAdServiceX::PlacementLists builtIn{
        {"game_start", {6, 5}}, {"game_end", {6, 5}}, {"game_incentive", {5}}};
    EXPECT_EQ(ads.placementLists, builtIn);
    EXPECT_EQ(ads.bannerList, Ids{8});
    EXPECT_TRUE(ads.showAds);
    EXPECT_EQ(host.adCalls(), std::vector<std::string>{"adMobInitializeBanner(000000000000000)"});
}

// The sort works in place and returns the same array. A2 B1 C2 D0 becomes B A D C after the first
// pass, B D A C after the second and D B A C after the third; the fourth changes nothing. A stays
// ahead of C because equal priorities are not swapped.
TEST_F(AdsServerPlacements, BubbleSortIsStableAndLogsEachStep) {
    loom::Array* list = records({{"A", 2, ""}, {"B", 1, ""}, {"C", 2, ""}, {"D", 0, ""}});

    EXPECT_EQ(VorloAdServiceX::bubble_sort(list), list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"D", "B", "A", "C"}));
    // Swapping must leave the counts balanced: a lost release would show as 3, a lost retain as 1.
    for (const loom::Ref* r : *list) EXPECT_EQ(r->referenceCount(), 2u) << "the pool's and the array's";

    // Four full passes of three comparisons each, no early exit.
    int comparisons = 0;
    for (const std::string& l : lines) comparisons += l.rfind("Sorted Array y==", 0) == 0;
    EXPECT_EQ(comparisons, 12);
    EXPECT_TRUE(logged("Sorted Array y==2 x==3"));
    const int closing = lineIndex("Sorted Array Count End 4");
    // The iterator arithmetic below needs a real position. The range runs to the end of the log,
    // so no further line may follow the four names.
    ASSERT_GE(closing, 0);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + closing + 1, lines.end()),
              (std::vector<std::string>{"priority List D", "priority List B", "priority List A",
                                        "priority List C"}));
}

}  // namespace
