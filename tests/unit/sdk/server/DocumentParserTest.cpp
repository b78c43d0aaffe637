// The game implementation document as read from the cache: every part is
// reported once, failures as a null dictionary or an empty list, and the
// reasons go to stderr.
#include <optional>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/GameImplementationJson.h"
#include "server/VorloHTTPServiceX.h"

namespace servertest {
namespace {

// Builds one entry for the crossPromoDetails list. The name is pasted unescaped into four values,
// so it must hold nothing that JSON would need escaped. GamesCarryTheirDetailsAndIconPath expects
// the same strings back.
std::string game(int priority, const char* name) {
    return std::string(R"({"priority":)") + std::to_string(priority) + R"(,"gameImpl":{"gameImplementationName":")" +
           name + R"(","icon":"http://icons.invalid/)" + name + R"(.png","link":"market://details?id=com.example.)" +
           name + R"(","gameImplementationKey":"11111111-2222-3333-4444-555555555555","packageName":"com.example.)" +
           name + R"("}})";
}

// A bare member without the outer braces, so that a case can join it to others with commas before
// doc() wraps them. ADMOB with priority 2 stands before CHARTBOOST with 1, so a sort by priority
// would show.
const std::string kAds =
    R"("adPlacementPriorities":[)"
    R"({"adPlacementTag":"at_launch","adPriorities":[)"
    R"({"adNetworkName":"ADMOB","adTypeTag":"Banner","priority":2},)"
    R"({"adNetworkName":"CHARTBOOST","adTypeTag":"Interstitial","priority":1}]},)"
    R"({"adPlacementTag":"at_end","adPriorities":[{"adNetworkName":"HEYZAP","adTypeTag":"Interstitial","priority":1}]}])";
// The reported form of kAds: at_end comes out ahead of at_launch, while the networks keep their
// document order whatever their priority. In ADMOB/0/2 the 0 matches the place in the list and the
// 2 is the priority; CHARTBOOST, second with priority 1, gives 1/1.
const std::string kAdsReported =
    "ads at_end[HEYZAP/0/1/Interstitial] at_launch[ADMOB/0/2/Banner CHARTBOOST/1/1/Interstitial]";
// Listed as Cee 3, Aye 1, Bee 3 and expected as Aye, Cee, Bee: ascending priority, with the tie
// left in document order. A tie broken by name would put Bee before Cee.
const std::string kGames = R"("crossPromo":{"crossPromoDetails":[)" + game(3, "Cee") + "," + game(1, "Aye") + "," +
                           game(3, "Bee") + "]}";

std::string doc(const std::string& members) { return "{" + members + "}"; }

// Makes G0 to G(n-1), each with its index as priority. The ads are valid, so a failure can come
// from the length of the list alone; 101 is the first count over the 100 named in the expected
// error.
std::string manyGames(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + game(i, ("G" + std::to_string(i)).c_str());
    return doc(kAds + R"(,"crossPromo":{"crossPromoDetails":[)" + list + "]}");
}

struct DocumentCase {
    const char* name;
    // No value stands for a document that is absent, which is reported as a failure but leaves
    // stderr empty, unlike text that does not parse.
    std::optional<std::string> text;
    // 0 reports ads and games, 1 the ads alone, 2 the games alone.
    int selector;
    std::vector<std::string> calls;
    bool superMode;
    const char* stderrPart;  // "" when nothing is expected on stderr
    std::optional<std::string> before = std::nullopt;  // parsed first, its calls not checked
};

// Must stay below kAds and kGames: globals in one file are initialised from top to bottom, and
// these entries copy those strings. Bad placements have distinct outcomes: a missing or non-array
// list gives "ads null" and no games call, a broken entry inside the list gives "ads null" but
// still the games, and an empty array reports the earlier document's ads again. A wrong scalar
// type is no error: a priority of "5" reads as 0, so Zed:0 follows the unnamed game at -1. One bad
// game, by contrast, empties the whole game list.
const std::vector<DocumentCase> kDocuments = {
    {"Valid", doc(R"("crossPromoMode":true,)" + kAds + "," + kGames), 0,
     {kAdsReported, "games on [Aye:1 Cee:3 Bee:3]"}, true, ""},
    {"AdsOnly", doc(R"("crossPromoMode":true,)" + kAds + "," + kGames), 1, {kAdsReported}, true, ""},
    {"CrossPromoOnly", doc(kAds + "," + kGames), 2, {"games off [Aye:1 Cee:3 Bee:3]"}, false, ""},
    {"ModeAsStringLeavesItOff", doc(R"("crossPromoMode":"true",)" + kAds + "," + kGames), 0,
     {kAdsReported, "games off [Aye:1 Cee:3 Bee:3]"}, false, ""},
    {"ModeOffAfterOn", doc(R"("crossPromoMode":false,)" + kAds + "," + kGames), 0,
     {kAdsReported, "games off [Aye:1 Cee:3 Bee:3]"}, false, "", doc(R"("crossPromoMode":true)")},
    {"EmptyPlacementsKeepEarlierOnes", doc(R"("adPlacementPriorities":[],)" + kGames), 0,
     {kAdsReported, "games off [Aye:1 Cee:3 Bee:3]"}, false, "", doc(kAds + "," + kGames)},
    {"MissingPlacementsSkipsCrossPromo", doc(kGames), 0, {"ads null"}, false,
     "error: Ad Placement Priorities is not a valid JSON Array\n"},
    {"PlacementsNotAnArray", doc(R"("adPlacementPriorities":{},)" + kGames), 0, {"ads null"}, false,
     "error: Ad Placement Priorities is not a valid JSON Array\n"},
    {"PlacementWithoutNetworks",
     doc(R"("adPlacementPriorities":[{"adPlacementTag":"at_mid","adPriorities":[]},{"adPlacementTag":"at_end"}],)" +
         kGames),
     0, {"ads null", "games off [Aye:1 Cee:3 Bee:3]"}, false,
     "error: Ad Network Priorities is not a valid JSON Array\n"},
    {"PlacementNotAnObject", doc(R"("adPlacementPriorities":[{"adPlacementTag":"x","adPriorities":[]},7],)" + kGames),
     0, {"ads null", "games off [Aye:1 Cee:3 Bee:3]"}, false, "error: commit data 2 is not an object\n"},
    {"NetworkNotAnObject",
     doc(R"("adPlacementPriorities":[{"adPlacementTag":"x","adPriorities":["ADMOB"]}],)" + kGames), 0,
     {"ads null", "games off [Aye:1 Cee:3 Bee:3]"}, false, "error: commit data 1 is not an object\n"},
    {"WrongScalarTypesReadAsEmptyAndZero",
     doc(R"("adPlacementPriorities":[{"adPlacementTag":9,"adPriorities":[{"adNetworkName":3,"adTypeTag":"Banner","priority":"1"}]}],)"
         R"("crossPromo":{"crossPromoDetails":[{"priority":"5","gameImpl":{"gameImplementationName":"Zed"}},)"
         R"({"priority":-1,"gameImpl":{"gameImplementationName":["x"]}}]})"),
     0, {"ads [/0/0/Banner]", "games off [:-1 Zed:0]"}, false, ""},
    {"EmptyGameList", doc(kAds + R"(,"crossPromo":{"crossPromoDetails":[]})"), 0, {kAdsReported, "games off []"},
     false, ""},
    {"GameListNotAnArray", doc(kAds + R"(,"crossPromo":{"crossPromoDetails":"none"})"), 0,
     {kAdsReported, "games off []"}, false, "error: Cross Promo Details is not a valid JSON Array\n"},
    {"CrossPromoMissing", doc(kAds), 0, {kAdsReported, "games off []"}, false, ""},
    {"GameNotAnObject", doc(kAds + R"(,"crossPromo":{"crossPromoDetails":[)" + game(1, "Aye") + ",null]}"), 0,
     {kAdsReported, "games off []"}, false, "error: commit data 2 is not an object\n"},
    {"GameWithoutDetails", doc(kAds + R"(,"crossPromo":{"crossPromoDetails":[)" + game(1, "Aye") + R"(,{"priority":2}]})"),
     0, {kAdsReported, "games off []"}, false, "error: commit data 2 is not an object\n"},
    {"TooManyGames", manyGames(101), 0, {kAdsReported, "games off []"}, false, "more than 100\n"},
    {"InvalidJson", std::string("{\n  \"crossPromoMode\": tru\n}"), 0, {"ads null", "games off []"}, false,
     "error: on line 2: "},
    {"Truncated", doc(kAds + "," + kGames).substr(0, 120), 0, {"ads null", "games off []"}, false, "error: on line 1: "},
    {"RootNotAnObject", std::string("[1,2]"), 0, {"ads null", "games off []"}, false,
     "error: root is not a valid JSON object\n"},
    {"TooLarge", doc(kAds + "," + kGames + std::string(1u << 20, ' ')), 0, {"ads null", "games off []"}, false,
     "is too large\n"},
    {"Absent", std::nullopt, 0, {"ads null", "games off []"}, false, ""},
    {"AbsentAdsOnly", std::nullopt, 1, {"ads null"}, false, ""},
    {"AbsentCrossPromoOnly", std::nullopt, 2, {"games off []"}, false, ""},
};

// WithParamInterface adds the parameter to a fixture that is already a test; TestWithParam would
// bring in a second ::testing::Test base.
class CachedDocument : public ServerTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(CachedDocument, ReportsEachPartOnce) {
    const DocumentCase& c = GetParam();
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    // The earlier document goes through the same service, so what it leaves behind meets the
    // second one: a mode of true must give way to false, while placements must survive an empty
    // array. This runs before the capture starts, so its stderr output does not count.
    if (c.before) {
        service->parseResponseFromFile(c.before, 0);
        delegate.calls.clear();
    }

    ::testing::internal::CaptureStderr();
    service->parseResponseFromFile(c.text, c.selector);
    // GoogleTest allows one stderr capture at a time, so it is ended before the checks.
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Comparing whole vectors also checks order and number: a part reported twice, or games ahead
    // of ads, fails.
    EXPECT_EQ(delegate.calls, c.calls);
    // The mode is read whichever parts were asked for: AdsOnly expects true although its selector
    // leaves the games out.
    EXPECT_EQ(service->getSuperCrossPromoMode(), c.superMode);
    if (*c.stderrPart) {
        EXPECT_NE(err.find(c.stderrPart), std::string::npos) << err;
    } else {
        EXPECT_EQ(err, "");
    }
    EXPECT_FALSE(exists(cachePath())) << "reading never writes the cache";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, CachedDocument, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

// at_end fails on the 5 that follows its valid HEYZAP entry. at_launch was complete by then and
// stays in the dictionary although the delegate is told null; at_end is not stored half read.
TEST_F(ServerTest, FailedPlacementKeepsThoseBeforeIt) {
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    ::testing::internal::CaptureStderr();
    service->parseResponseFromFile(
        doc(R"("adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[{"adNetworkName":"ADMOB"}]},)"
            R"({"adPlacementTag":"at_end","adPriorities":[{"adNetworkName":"HEYZAP"}, 5]}])"),
        1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"ads null"});
    EXPECT_EQ(service->getAdPlacementDictionay()->allKeys(), std::vector<std::string>{"at_launch"});
}

TEST_F(ServerTest, GamesCarryTheirDetailsAndIconPath) {
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    service->parseResponseFromFile(doc(kAds + "," + kGames), 2);

    loom::Array* list = service->getCrossPromoList();
    // Fatal on a mismatch, because the lines below dereference the entry at index 0.
    ASSERT_EQ(list->count(), 3u);
    // Aye stands second in kGames, so finding it at index 0 shows that the stored list is sorted
    // too, not just the reported one.
    auto* first = static_cast<CrossPromo*>(list->objectAtIndex(0));
    EXPECT_EQ(first->name, "Aye");
    EXPECT_EQ(first->imageUrl, "http://icons.invalid/Aye.png");
    EXPECT_EQ(first->localImagePath, writable.path() + "/Aye.png");
    EXPECT_EQ(first->marketUrl, "market://details?id=com.example.Aye");
    EXPECT_EQ(first->gameImplementationKey, "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(first->packageName, "com.example.Aye");
}

// ------------------------------------------------------------------ priority sort

struct SortCase {
    const char* name;
    std::vector<std::pair<int, const char*>> games;  // priority, name
    std::vector<std::string> expected;
};

class PrioritySort : public ServerTest, public ::testing::WithParamInterface<SortCase> {};

// For TiesKeepOrder, x2 y1 z2 w1 becomes y w x z: y stays before w and x before z.
TEST_P(PrioritySort, AscendingAndStable) {
    loom::Array* games = loom::Array::create();
    for (const auto& [priority, name] : GetParam().games) {
        games->addObject(CrossPromo::create(priority, name, "", "", "", "", ""));
    }
    loom::Array* sorted = VorloHTTPServiceX::sortPriorities(games);
    std::vector<std::string> names;
    for (loom::Ref* g : *sorted) names.push_back(static_cast<CrossPromo*>(g)->name);
    // Compares pointers: the sort works in place and returns the array it was given, so the
    // caller's own order changes.
    EXPECT_EQ(sorted, games);
    EXPECT_EQ(names, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PrioritySort,
    ::testing::Values(SortCase{"Empty", {}, {}}, SortCase{"One", {{4, "a"}}, {"a"}},
                      SortCase{"Reversed", {{3, "c"}, {2, "b"}, {1, "a"}}, {"a", "b", "c"}},
                      SortCase{"TiesKeepOrder", {{2, "x"}, {1, "y"}, {2, "z"}, {1, "w"}}, {"y", "w", "x", "z"}},
                      SortCase{"Negative", {{0, "zero"}, {-5, "neg"}, {7, "big"}}, {"neg", "zero", "big"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ keys out of the log

struct MaskCase {
    const char* name;
    const char* text;
    const char* masked;
};

class KeyMask : public ::testing::TestWithParam<MaskCase> {};

// One asterisk replaces each character between the quotes as written in the text: ab-12 gives
// five, and a\"b gives four, since the backslash counts and the escaped quote does not end the
// value.
TEST_P(KeyMask, HidesKeyValuesOnly) {
    EXPECT_EQ(GameImplementationJson::maskedForLog(GetParam().text), GetParam().masked);
}

// The member name decides, not the value: the same ab-12 under x stays readable. White space
// around the colon is allowed for, a number is left alone, and a value without its closing quote
// is masked to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyMask,
    ::testing::Values(MaskCase{"Plain", R"({"gameImplementationKey":"ab-12","x":"ab-12"})",
                               R"({"gameImplementationKey":"*****","x":"ab-12"})"},
                      MaskCase{"Spaced", "{\"gameImplementationKey\" :\n \"k\"}", "{\"gameImplementationKey\" :\n \"*\"}"},
                      MaskCase{"Escaped", R"({"gameImplementationKey":"a\"b"})", R"({"gameImplementationKey":"****"})"},
                      MaskCase{"NotAString", R"({"gameImplementationKey":12})", R"({"gameImplementationKey":12})"},
                      MaskCase{"Unterminated", R"({"gameImplementationKey":"abc)", R"({"gameImplementationKey":"***)"},
                      MaskCase{"Several", R"([{"gameImplementationKey":"a"},{"gameImplementationKey":"b"}])",
                               R"([{"gameImplementationKey":"*"},{"gameImplementationKey":"*"}])"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servertest
