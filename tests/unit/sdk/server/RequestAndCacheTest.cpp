// The game implementation request against a real HTTP server on 127.0.0.1,
// and the cache file: a usable answer is reported and cached, anything else
// falls back to the cache, and before any cache to the shipped sample.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/FileOperation.h"
#include "server/VorloHTTPServiceX.h"

namespace servertest {
namespace {

// Feeds prepared documents to the service and to FileOperation, then compares the delegate's
// recorded calls, the log and the bytes left on disk. Network tests arrange the server and
// ads.data, set the base URL, make the call and then pump, since a network answer reaches the
// delegate only when responses are dispatched. The cache tests call FileOperation directly and
// need no server. The expected strings follow the format RecordingDelegate writes, so a change
// there means changing them too.
const char* const kKey = "0f8e2c1a-5b7d-4e3f-9a6b-1c2d3e4f5a6b";
// The path used without a sign-in token, with the key as its last segment. DocumentServer must
// serve the document at exactly this path.
const std::string kImplPath = std::string("/rest/game/impl/") + kKey;

// Returns one member without the outer braces, so cases can join, omit or break parts
// independently before doc() wraps them.
std::string adsPart(const char* network) {
    return std::string(R"("adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[{"adNetworkName":")") +
           network + R"(","adTypeTag":"Interstitial","priority":1}]}])";
}
// The icon's host lies in the reserved .invalid domain, so fetching it can't reach DocumentServer
// and upset the count of requests.
std::string gamesPart(const char* name) {
    return std::string(R"("crossPromo":{"crossPromoDetails":[{"priority":1,"gameImpl":{"gameImplementationName":")") +
           name + R"(","icon":"http://icons.invalid/i.png","gameImplementationKey":"feedface-0000-1111-2222-333344445555"}}]})";
}
std::string doc(const std::string& members) { return "{" + members + "}"; }

// The answer's document and the cached one differ in every part.
const std::string kAnswer = doc(R"("crossPromoMode":false,)" + adsPart("ADMOB") + "," + gamesPart("Answer"));
// The mode is the opposite of the answer's, so "games on" or "games off" shows whose mode was
// applied, apart from whose games are listed.
const std::string kCache = doc(R"("crossPromoMode":true,)" + adsPart("HEYZAP") + "," + gamesPart("Cached"));
// Fields are name/id/priority/type. The input holds no id: the 0 is the record's position in its
// placement, and the 1 is the priority from adsPart().
const std::string kAnswerAds = "ads at_launch[ADMOB/0/1/Interstitial]";
const std::string kCacheAds = "ads at_launch[HEYZAP/0/1/Interstitial]";
// Ids count through a whole placement while priorities restart for each type: at_launch has ids 0
// to 3 but priorities 1, 2 for Banner and again 1, 2 for Interstitial.
const std::string kSampleAds =
    "ads at_end[CHARTBOOST/0/1/Interstitial INMOBI/1/2/Interstitial HOUSE_AD/2/3/Interstitial] "
    "at_launch[ADMOB/0/1/Banner HOUSE_AD/1/2/Banner CHARTBOOST/2/1/Interstitial ADMOB/3/2/Interstitial] "
    "at_mid[ADMOB/0/1/Interstitial HEYZAP/1/2/Interstitial ADCOLONY/2/3/Video]";
// Two games share priority 1, so the expected text also fixes the order of equal priorities.
const std::string kSampleGames = "games off [NailSpaParty:1 CupcakeKitchen:1 HairDoSalon:2 PetVetFriends:3]";

// The state of ads.data after the pump: the answer's own bytes, the earlier cache byte for byte,
// or no file at all.
enum class CacheAfter { Answer, Unchanged, Absent };

// One answer from the server and everything it should leave behind. The calls are compared as a
// whole, so their number and order count, ads before games.
struct AnswerCase {
    const char* name;
    std::string body;
    int status;
    bool cached;  // a cache exists before the request
    std::vector<std::string> calls;
    CacheAfter cacheAfter;
    // Text that must occur somewhere in stderr. An empty string skips the check; it does not
    // demand that stderr stay empty.
    const char* stderrPart;
};

// Must stay below the strings it copies: objects in one source file are initialised in order of
// definition, and kAnswer would still be empty if this came first. An answer with one usable part
// is used for that part but not cached, so a partial document can't replace a complete one.
const std::vector<AnswerCase> kAnswers = {
    {"ValidIsUsedAndCached", kAnswer, 200, true, {kAnswerAds, "games off [Answer:1]"}, CacheAfter::Answer, ""},
    {"FirstAnswerIsCached", kAnswer, 200, false, {kAnswerAds, "games off [Answer:1]"}, CacheAfter::Answer, ""},
    // Only a 2xx status is an answer, whatever the body.
    {"ServerErrorWithValidBodyUsesCache", kAnswer, 500, true, {kCacheAds, "games on [Cached:1]"},
     CacheAfter::Unchanged, ""},
    {"NotFoundWithValidBodyUsesCache", kAnswer, 404, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged,
     ""},
    {"ServerErrorWithoutCacheUsesSample", kAnswer, 503, false, {kSampleAds, kSampleGames}, CacheAfter::Absent, ""},
    {"GarbageUsesCache", "<html>oops</html>", 200, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged,
     "error: on line 1: "},
    {"GarbageWithoutCacheUsesSample", "<html>oops</html>", 502, false, {kSampleAds, kSampleGames}, CacheAfter::Absent,
     ""},
    {"NotFoundUsesCache", "not here", 404, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged, ""},
    {"EmptyBodyUsesCache", "", 200, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged, "error: on line 1: "},
    {"RootNotAnObjectUsesCache", "[]", 200, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged,
     "error: root is not a valid JSON object\n"},
    {"TruncatedUsesCache", kAnswer.substr(0, kAnswer.size() / 2), 200, true, {kCacheAds, "games on [Cached:1]"},
     CacheAfter::Unchanged, "error: on line 1: "},
    {"HugeUsesCache", doc(adsPart("ADMOB") + "," + gamesPart("Answer") + "," + R"("pad":")" +
                          std::string(2u << 20, 'x') + "\""),
     200, true, {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged, "is too large\n"},
    {"DeeplyNestedUsesCache", R"({"crossPromo":)" + std::string(200000, '['), 200, true,
     {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged, "maximum parsing depth"},
    {"BinaryUsesCache", std::string("{\"crossPromoMode\":\xff\xfe}", 21), 200, true,
     {kCacheAds, "games on [Cached:1]"}, CacheAfter::Unchanged, "error: on line 1: "},
    // One unusable part comes from the cache, which also applies its mode.
    {"BrokenCrossPromoFromCache", doc(adsPart("ADMOB") + R"(,"crossPromo":{"crossPromoDetails":[]})"), 200, true,
     {kAnswerAds, "games on [Cached:1]"}, CacheAfter::Unchanged, ""},
    {"MissingCrossPromoFromCache", doc(adsPart("ADMOB")), 200, true, {kAnswerAds, "games on [Cached:1]"},
     CacheAfter::Unchanged, ""},
    {"BrokenAdsFromCache", doc(R"("adPlacementPriorities":[3],)" + gamesPart("Answer")), 200, true,
     {kCacheAds, "games on [Answer:1]"}, CacheAfter::Unchanged, "error: commit data 1 is not an object\n"},
    {"MissingAdsFromCache", doc(gamesPart("Answer")), 200, true, {kCacheAds, "games on [Answer:1]"},
     CacheAfter::Unchanged, "error: Ad Placement Priorities is not a valid JSON Array\n"},
    {"BrokenAdsWithoutCacheFromSample", doc(R"("adPlacementPriorities":{},)" + gamesPart("Answer")), 200, false,
     {kSampleAds, "games off [Answer:1]"}, CacheAfter::Absent, ""},
};

class NetworkAnswer : public ServerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Covers the whole path from request to delegate and cache file. The cache is planted with
// writeFile() and not through the service, so the fallback is tested apart from saving.
TEST_P(NetworkAnswer, IsUsedOrFallsBack) {
    const AnswerCase& c = GetParam();
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    server.serve(kImplPath, c.body, c.status);
    if (c.cached) writeFile(cachePath(), kCache);

    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    // Set before the call, which builds its request from it. Dev mode is left alone here, so the
    // production URL is the one in force.
    service->productionBaseUrl = server.base();
    ::testing::internal::CaptureStderr();
    service->makeGameImplementationCall(kKey, "", "");
    // Holds for unusable answers too: the fallback to cache or sample also waits until the
    // response is dispatched.
    EXPECT_TRUE(delegate.calls.empty()) << "answers arrive on a later frame";
    // Must finish while delegate and server are still in scope. The pump in TearDown runs after
    // these locals are destroyed, too late for a response that still has to reach the delegate.
    pump();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(delegate.calls, c.calls);
    switch (c.cacheAfter) {
        // Compared with the body as served, so the cache must hold the received bytes and not a
        // document written out again from parsed values.
        case CacheAfter::Answer: EXPECT_EQ(readFile(cachePath()), c.body); break;
        case CacheAfter::Unchanged: EXPECT_EQ(readFile(cachePath()), kCache); break;
        case CacheAfter::Absent: EXPECT_FALSE(exists(cachePath())); break;
    }
    // Saving goes through this temporary name; neither a completed save nor a skipped one may
    // leave it behind.
    EXPECT_FALSE(exists(cachePath() + ".tmp"));
    if (*c.stderrPart) {
        EXPECT_NE(err.find(c.stderrPart), std::string::npos) << err;
    }
    EXPECT_EQ(server.requests().size(), 1u) << "one request, never retried";
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, NetworkAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ request form

struct FormCase {
    const char* name;
    const char* token;
    bool devMode;
    // Four fields separated by tabs, with "-" for an absent header. Signed in, the key moves from
    // the path to GIK, and the last field pins Authorization before GIK.
    std::string requestLine;  // path, Authorization, GIK, header order
};

class RequestForm : public ServerTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(RequestForm, PathAndHeaders) {
    const FormCase& c = GetParam();
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    // Only the base URL in force leads to the server.
    service->developmentBaseUrl = c.devMode ? server.base() : "http://dev.invalid";
    // The URL not in force points at a name that can't resolve, so choosing the wrong one leaves
    // the server's request log empty and the test fails.
    service->productionBaseUrl = c.devMode ? "http://prod.invalid" : server.base();
    service->setDevMode(c.devMode);

    ::testing::internal::CaptureStderr();
    // The player's address is passed in the signed-out cases as well, which still expect no
    // headers: the token alone decides the form of the request.
    service->makeGameImplementationCall(kKey, "player@example.com", c.token);
    pump();
    ::testing::internal::GetCapturedStderr();

    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front(), c.requestLine);
    // The fixture's log covers both the call and the handling of its response, so neither step may
    // write the key, the player's address or the token.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find("player@example.com"), std::string::npos) << line;
        // Searching for an empty string succeeds at position 0, so without this guard the
        // signed-out cases would fail on every log line.
        if (*c.token) {
            EXPECT_EQ(line.find(c.token), std::string::npos) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RequestForm,
    ::testing::Values(FormCase{"NotSignedIn", "", false, kImplPath + "\t-\t-\t-"},
                      FormCase{"SignedIn", "tok-3141", false,
                               std::string("/rest/game/impl\ttok-3141\t") + kKey + "\tAuthorization,GIK"},
                      FormCase{"DevModeBase", "", true, kImplPath + "\t-\t-\t-"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ no network, no server

struct NoAnswerCase {
    const char* name;
    // In these cases 0 and 1 are answered without a request, while 2 lets the request go out.
    int networkStatus;  // what the host answers; -1: no host at all
    bool serverDown;    // reachable, but nothing listens
    bool cached;
    std::vector<std::string> calls;
    bool answeredAtOnce;  // read before any frame: no request was made
};

class NoAnswer : public ServerTest, public ::testing::WithParamInterface<NoAnswerCase> {};

// The server holds a usable answer throughout, so a request made by mistake would show both in its
// log and as the answer's ads instead of the cached ones.
TEST_P(NoAnswer, ReadsTheCache) {
    const NoAnswerCase& c = GetParam();
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    server.serve(kImplPath, kAnswer);
    if (c.networkStatus < 0) {
        // Needs no undoing: SetUp installs a backend again for the next test, and TearDown clears
        // it anyway.
        HostSeam::setBackend(nullptr);
    } else {
        host.networkStatus = c.networkStatus;
    }
    if (c.cached) writeFile(cachePath(), kCache);

    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    // A port that was free a moment ago: connecting is refused.
    service->productionBaseUrl = c.serverDown ? "http://127.0.0.1:1" : server.base();
    ::testing::internal::CaptureStderr();
    service->makeGameImplementationCall(kKey, "", "");
    // With no request the two calls, ads and games, have already arrived when the method returns.
    // With the server down the refusal is only known later, so the count is still 0.
    EXPECT_EQ(delegate.calls.size(), c.answeredAtOnce ? c.calls.size() : 0u);
    pump();
    ::testing::internal::GetCapturedStderr();

    // Compared again after pumping, so a fallback delivered at once must not be delivered a second
    // time.
    EXPECT_EQ(delegate.calls, c.calls);
    EXPECT_TRUE(server.requests().empty());
    if (c.cached) {
        EXPECT_EQ(readFile(cachePath()), kCache);
    } else {
        // Falling back to the sample must not store it as a cache, or later runs would take it for
        // a server's answer.
        EXPECT_FALSE(exists(cachePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoAnswer,
    ::testing::Values(NoAnswerCase{"Unreachable", 1, false, true, {kCacheAds, "games on [Cached:1]"}, true},
                      NoAnswerCase{"NoHost", -1, false, true, {kCacheAds, "games on [Cached:1]"}, true},
                      NoAnswerCase{"FirstRunOffline", 0, false, false, {kSampleAds, kSampleGames}, true},
                      NoAnswerCase{"ServerDown", 2, true, true, {kCacheAds, "games on [Cached:1]"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, FirstRunOfflineRequestsTheSampleIconsAndWritesNothing) {
    host.networkStatus = 0;
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    service->makeGameImplementationCall(kKey, "", "");
    // Checked before any pump: the sample's games are gone through inside the call itself.
    EXPECT_TRUE(logged("gameName == NailSpaParty"));
    EXPECT_TRUE(logged("gameName == PetVetFriends"));
    pump();
    // Checked after the pump, when the picture workers are done and a late write would show. An
    // empty folder rules out a cache, a temporary and partial icons alike.
    EXPECT_TRUE(std::filesystem::is_empty(writable.path()));
}

// Only the log is masked. The cache keeps the real keys, as the byte comparison in NetworkAnswer
// shows.
TEST_F(ServerTest, SavedAnswerIsLoggedWithKeysMasked) {
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    server.serve(kImplPath, kAnswer);
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    service->productionBaseUrl = server.base();
    service->makeGameImplementationCall(kKey, "", "");
    pump();
    EXPECT_TRUE(loggedContaining("SDK::Saving Server Response : {"));
    EXPECT_FALSE(loggedContaining("feedface-0000-1111-2222-333344445555"));
    // The member's name stays readable and its value is replaced; without this check, a log line
    // that dropped the member altogether would pass.
    EXPECT_TRUE(loggedContaining("\"gameImplementationKey\":\"************************************\""));
}

TEST_F(ServerTest, UnwritableCacheLeavesTheResultsStanding) {
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    server.serve(kImplPath, kAnswer);
    std::filesystem::create_directory(cachePath());  // "ads.data" cannot become a file
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = VorloHTTPServiceX::create(&delegate);
    service->productionBaseUrl = server.base();
    service->makeGameImplementationCall(kKey, "", "");
    pump();
    // The delegate gets the answer's own parts, not a fallback: failing to save is no reason to
    // distrust a document that parsed.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kAnswerAds, "games off [Answer:1]"}));
    EXPECT_TRUE(logged("can not create file " + cachePath()));
    // The obstacle must survive, so saving may not clear a folder out of its way.
    EXPECT_TRUE(std::filesystem::is_directory(cachePath()));
}

// ------------------------------------------------------------------ cache file

TEST_F(ServerTest, FailedCacheWriteKeepsTheOldCacheWhole) {
    writeFile(cachePath(), kCache);
    std::filesystem::create_directory(cachePath() + ".tmp");  // the temporary cannot be made
    // The failure is reported through the return value as well as the log, and the old cache is
    // untouched because new bytes go to the temporary first.
    EXPECT_FALSE(FileOperation::saveToFile(kAnswer));
    EXPECT_EQ(readFile(cachePath()), kCache);
    // The message names the cache file even though it is the temporary that could not be created.
    EXPECT_TRUE(logged("can not create file " + cachePath()));

    // The folder is empty, so a plain remove() suffices. The second save then shows that a failed
    // one leaves nothing that blocks the next.
    std::filesystem::remove(cachePath() + ".tmp");
    EXPECT_TRUE(FileOperation::saveToFile(kAnswer));
    EXPECT_EQ(readFile(cachePath()), kAnswer);
    EXPECT_FALSE(exists(cachePath() + ".tmp"));
}

// A name must end in ".png.part" or be the cache's temporary, and must not be a folder. Thus
// "notes.part" fails on its name and "Folder.png.part" on its kind, and both stay.
TEST_F(ServerTest, LeftoversOfAKilledWriteAreRemovedAndNothingElse) {
    writeFile(cachePath(), kCache);
    writeFile(cachePath() + ".tmp", "half a docu");
    writeFile(writable.file("Pony.png.part"), "half an icon");
    writeFile(writable.file("Pony.png"), "an icon");
    writeFile(writable.file("notes.part"), "someone else's");
    std::filesystem::create_directory(writable.file("Folder.png.part"));

    FileOperation::removeLeftovers();

    EXPECT_FALSE(exists(cachePath() + ".tmp"));
    EXPECT_FALSE(exists(writable.file("Pony.png.part")));
    EXPECT_EQ(readFile(cachePath()), kCache);
    EXPECT_EQ(readFile(writable.file("Pony.png")), "an icon");
    EXPECT_TRUE(exists(writable.file("notes.part")));
    EXPECT_TRUE(std::filesystem::is_directory(writable.file("Folder.png.part")));
    EXPECT_TRUE(logged("SDK::Removed leftover file Pony.png.part"));
}

// Links planted in the writable folder are never written through: the file
// they point at keeps its bytes, and the cache ends up a file of its own.
struct LinkCase {
    const char* name;
    const char* linkName;  // in the writable folder, pointing at the victim
};

class PlantedLink : public ServerTest, public ::testing::WithParamInterface<LinkCase> {};

// With the link at the temporary name, writing through it would change the victim, and renaming it
// would turn the cache into a link. The checks on the victim and on the cache's kind catch one
// each.
TEST_P(PlantedLink, IsNeverWrittenThrough) {
    TempDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    writeFile(victim, "keep me");
    std::filesystem::create_symlink(victim, writable.file(GetParam().linkName));

    EXPECT_TRUE(FileOperation::saveToFile(kAnswer));

    EXPECT_EQ(readFile(victim), "keep me");
    // Needed beside the byte comparison, because readFile() follows links and would find the right
    // bytes through one.
    EXPECT_FALSE(std::filesystem::is_symlink(cachePath()));
    EXPECT_EQ(readFile(cachePath()), kAnswer);
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLink,
                         ::testing::Values(LinkCase{"AtTheCache", "ads.data"},
                                           LinkCase{"AtTheTemporary", "ads.data.tmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "odd" has no leftover's name and goes because its target doesn't exist. "Kitten.png.part" has a
// live target and goes because of its name; only the link is removed, the file outside stays.
TEST_F(ServerTest, LaunchCleanUpRemovesDanglingLinks) {
    TempDir elsewhere;
    writeFile(elsewhere.file("kept"), "someone else's");
    std::filesystem::create_symlink(writable.file("gone/away"), writable.file("Pony.png.part"));
    std::filesystem::create_symlink(writable.file("nowhere"), writable.file("odd"));
    std::filesystem::create_symlink(elsewhere.file("kept"), writable.file("Kitten.png.part"));

    FileOperation::removeLeftovers();

    for (const char* name : {"Pony.png.part", "odd", "Kitten.png.part"}) {
        std::error_code ec;
        // symlink_status() looks at the link itself. exists() follows it, and would report a
        // dangling link as absent while it is still there.
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(writable.file(name), ec))) << name;
    }
    EXPECT_EQ(readFile(elsewhere.file("kept")), "someone else's");
}

// What sits at the cache's place before it is read.
enum class CacheFile { None, Whole, Truncated, Corrupt, Huge, LinkToDocument, Folder };

struct ReadCase {
    const char* name;
    CacheFile cache;
    bool sampleShipped;
    // No value means that readFile() itself must return none, which differs from returning an
    // empty text.
    std::optional<std::string> expected;  // "sample" stands for the shipped file
};

class CacheRead : public ServerTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CacheRead, CacheThenSampleThenNothing) {
    const ReadCase& c = GetParam();
    TempDir emptyRoot, elsewhere;
    // Pointing the resource root at an empty folder hides the sample; TearDown restores the
    // previous root.
    if (!c.sampleShipped) loom::FileUtils::shared().setResourceRoot(emptyRoot.path());
    switch (c.cache) {
        case CacheFile::None: break;
        case CacheFile::Whole: writeFile(cachePath(), kCache); break;
        // Cuts the last digit of the key, its closing quote and the five closing brackets, so the
        // text ends inside an open string.
        case CacheFile::Truncated: writeFile(cachePath(), kCache.substr(0, kCache.size() - 7)); break;
        // The length is given because the first byte is a zero; without it the string would end
        // there and the file would be empty.
        case CacheFile::Corrupt: writeFile(cachePath(), std::string("\0\xff{\"ads", 6)); break;
        case CacheFile::Huge:
            // 1 GiB that takes no disk: refused from its size, never read.
            writeFile(cachePath(), "");
            std::filesystem::resize_file(cachePath(), 1ull << 30);
            break;
        // The target is a complete document, so being a link is the only ground for refusing it.
        case CacheFile::LinkToDocument:
            writeFile(elsewhere.file("doc"), kCache);
            std::filesystem::create_symlink(elsewhere.file("doc"), cachePath());
            break;
        case CacheFile::Folder: std::filesystem::create_directory(cachePath()); break;
    }
    int missing = 0;
    // The listener refers to a local variable, so it has to be cleared before this function
    // returns.
    loom::FileUtils::shared().setMissingFileListener([&](const std::string&) { ++missing; });

    std::optional<std::string> text = FileOperation::readFile();

    loom::FileUtils::shared().setMissingFileListener(nullptr);
    std::optional<std::string> expected = c.expected;
    if (expected && *expected == "sample") {
        // This is the test helper, not FileOperation::readFile(): the sample must come back byte
        // for byte as it lies in the source tree.
        expected = readFile(std::string(SILKORA_SOURCE_DIR) + "/Images/SampleJson.txt");
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(missing, 0) << "a missing cache or sample is no asset error";
    // Reading optional files must leave the popup setting on, or assets that are really missing
    // later would go unreported.
    EXPECT_TRUE(loom::FileUtils::shared().isPopupNotify());
    // A cache that is present but refused is logged. One that doesn't exist is the normal first
    // run and isn't required to be.
    if (c.cache != CacheFile::None && c.cache != CacheFile::Whole) {
        EXPECT_TRUE(loggedContaining("SDK::Cache file ads.data not used: "));
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, CacheRead,
                         ::testing::Values(ReadCase{"Cache", CacheFile::Whole, true, kCache},
                                           ReadCase{"Sample", CacheFile::None, true, std::string("sample")},
                                           ReadCase{"Nothing", CacheFile::None, false, std::nullopt},
                                           ReadCase{"TruncatedGivesSample", CacheFile::Truncated, true,
                                                    std::string("sample")},
                                           ReadCase{"CorruptGivesSample", CacheFile::Corrupt, true,
                                                    std::string("sample")},
                                           ReadCase{"TruncatedWithoutSampleGivesNothing", CacheFile::Truncated,
                                                    false, std::nullopt},
                                           ReadCase{"GibibyteGivesSample", CacheFile::Huge, true,
                                                    std::string("sample")},
                                           ReadCase{"LinkGivesSample", CacheFile::LinkToDocument, true,
                                                    std::string("sample")},
                                           ReadCase{"FolderGivesSample", CacheFile::Folder, true,
                                                    std::string("sample")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servertest
