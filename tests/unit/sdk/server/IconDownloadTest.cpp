// Icon downloads: a picture that decodes within the engine's size bound is
// kept as "<game name>.png" in the writable directory; a name that could
// leave that directory is refused, and anything that is not a picture is
// dropped without touching what is there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "../../../support/PngBomb.h"
#include "engine/services/Image.h"
#include "server/PromotedIcon.h"
#include "server/VorloHTTPServiceX.h"

namespace servertest {
namespace {

// A w x h PNG of one colour, as the engine writes it.
std::string png(int w, int h, uint8_t r, uint8_t g, uint8_t b, const TempDir& scratch) {
    // Four bytes per pixel. The cast comes first so that the product is computed in size_t rather
    // than int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 200;
    }
    loom::Image image;
    image.initWithRawRGBA(pixels.data(), w, h, false);
    // Each call overwrites the same scratch file; the bytes are read back before returning, so
    // pictures made one after another do not disturb each other.
    const std::string path = scratch.file("made.png");
    image.saveToPNG(path, true);
    return readFile(path);
}

// The CRC-32 that PNG chunks carry, computed bit by bit without a table. The register starts as
// all ones and is inverted at the end, so empty input gives 0.
uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in for set bits without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A well-formed PNG whose header claims a width beyond the engine's bound.
std::string oversizedPng(const TempDir& scratch) {
    // Starts from a valid 1 x 1 picture so that nothing but the claimed width is out of the
    // ordinary.
    std::string bytes = png(1, 1, 0, 0, 0, scratch);
    const uint32_t width = loom::Image::maxDimension() + 1;
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte type, hence
    // offset 16. It is big-endian: i = 0 takes the top byte with a shift of 24.
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
    // The checksum covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12, and is
    // stored right behind them at 12 + 17 = 29. Left stale, it could get the file refused for a
    // bad checksum before its width mattered.
    const uint32_t crc = crc32(reinterpret_cast<const uint8_t*>(bytes.data()) + 12, 17);  // "IHDR" + 13 bytes
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

class IconDownload : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_GT(server.port(), 0);
        service = VorloHTTPServiceX::create(&delegate);
        // Holds the service across the pump() calls of a test; TearDown gives this reference back.
        service->retain();
        service->productionBaseUrl = server.base();  // the document comes over http here
    }
    void TearDown() override {
        // Pumped before the release, so that downloads a test left pending are handled while the
        // service is still held.
        pump();
        service->release();
        ServerTest::TearDown();
    }
    // The path the client is expected to use: the game name as it stands, not the file name in the
    // URL.
    std::string iconPath(const std::string& name) const { return writable.path() + "/" + name + ".png"; }

    // The saved icon's size and first pixel, or 0 x 0 when it does not decode.
    struct Saved {
        int width = 0, height = 0;
        // Starts as true so that a picture that fails to load cannot pass the check for a missing
        // alpha channel.
        bool alpha = true;
        uint8_t r = 0;
    };
    Saved saved(const std::string& name) const {
        Saved s;
        loom::Image image;
        if (!image.initWithFile(iconPath(name))) return s;
        s.width = image.width();
        s.height = image.height();
        s.alpha = image.hasAlpha();
        // The first byte of the first pixel, its red value.
        s.r = image.data()[0];
        return s;
    }

    DocumentServer server;
    TempDir scratch;
    // The service gets this object's address. TearDown releases the service before the fixture's
    // members are destroyed.
    RecordingDelegate delegate;
    VorloHTTPServiceX* service = nullptr;
};

TEST_F(IconDownload, PictureIsKeptAsPngWithoutAlpha) {
    server.serve("/icons/pony.png", png(6, 4, 250, 10, 10, scratch));
    // The URL says pony and the game name Pony Salon, so the checks below show that the name picks
    // the file, space included.
    service->downLoadImageWithParams(server.url("/icons/pony.png"), "Pony Salon");
    pump();

    const Saved s = saved("Pony Salon");
    EXPECT_EQ(s.width, 6);
    EXPECT_EQ(s.height, 4);
    EXPECT_FALSE(s.alpha);
    EXPECT_TRUE(logged("image saved writable path " + iconPath("Pony Salon")));
    EXPECT_TRUE(logged("Image saved successfully"));
    // The download goes through a .part file beside the icon, which must be gone once the icon is
    // in place.
    EXPECT_FALSE(exists(iconPath("Pony Salon") + ".part"));
}

TEST_F(IconDownload, AnInflateBombIsKeptFromItsRowsAlone) {
    // 64 x 64 in its header, a gigabyte of zeros in its image data: the rows
    // are read and the rest never is (bench_icon_frames prints the frames).
    const std::vector<uint8_t> bomb = test_support::pngBomb(64, 1000);
    // Were the file over the byte limit, it would be turned away for its size and its rows would
    // not be tested.
    ASSERT_LE(bomb.size(), PromotedIcon::kMaxBytes);
    server.serve("/icons/bomb.png", std::string(bomb.begin(), bomb.end()));
    service->downLoadImageWithParams(server.url("/icons/bomb.png"), "Bomb");
    pump();
    const Saved s = saved("Bomb");
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 64);
    // Saved starts with r at 0, so 0x40 can come only from a decoded row.
    EXPECT_EQ(s.r, 0x40);
}

TEST_F(IconDownload, ALinkPlantedAtThePartialFileIsNotWrittenThrough) {
    TempDir elsewhere;
    writeFile(elsewhere.file("victim"), "keep me");
    // The link sits where the download puts its partial file; opening that path for writing in the
    // ordinary way would follow it and overwrite the victim.
    std::filesystem::create_symlink(elsewhere.file("victim"), iconPath("Pony") + ".part");
    server.serve("/icons/pony.png", png(6, 4, 250, 10, 10, scratch));
    service->downLoadImageWithParams(server.url("/icons/pony.png"), "Pony");
    pump();

    EXPECT_EQ(readFile(elsewhere.file("victim")), "keep me");
    EXPECT_EQ(saved("Pony").width, 6);
    // Renaming the link itself into place would leave the victim intact yet make the icon a link,
    // so this is checked as well.
    EXPECT_FALSE(std::filesystem::is_symlink(iconPath("Pony")));
}

struct RejectCase {
    const char* name;
    // The words oversized, wide, picture and heavy are replaced in the test by real bytes, which
    // need the fixture's scratch directory. Other bodies are served as they stand.
    std::string body;  // served at /icons/x
    int status;
};

class IconRejected : public IconDownload, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(IconRejected, KeepsTheEarlierFile) {
    const RejectCase& c = GetParam();
    std::string body = c.body;
    if (body == "oversized") body = oversizedPng(scratch);
    // One pixel over the icon limit, in a file that is otherwise a proper PNG, so the side length
    // is what gets it refused.
    if (body == "wide") body = png(PromotedIcon::kMaxSide + 1, 2, 1, 2, 3, scratch);
    if (body == "picture") body = png(4, 4, 1, 2, 3, scratch);
    // The picture comes first and is valid by itself; the kMaxBytes of padding behind it push the
    // total over the limit by the length of the PNG.
    if (body == "heavy") body = png(2, 2, 1, 2, 3, scratch) + std::string(PromotedIcon::kMaxBytes, '\0');
    server.serve("/icons/x", body, c.status);
    writeFile(iconPath("Pony"), "earlier icon");

    service->downLoadImageWithParams(server.url("/icons/x"), "Pony");
    pump();

    // One request shows that the refusal came from the answer, not from the name or the URL.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(readFile(iconPath("Pony")), "earlier icon");
    EXPECT_FALSE(logged("Image saved successfully"));
    EXPECT_FALSE(exists(iconPath("Pony") + ".part"));
}

// A document that came over https takes its icons over https only: on the
// way, anyone could replace a plain http picture.
struct SchemeCase {
    const char* name;
    std::string documentBase;
    std::string iconUrl;
    bool requested;
};

class IconScheme : public IconDownload, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(IconScheme, FollowsTheDocument) {
    const SchemeCase& c = GetParam();
    // Replaces the http base from SetUp. The scheme of this address decides which icon URLs are
    // accepted.
    service->productionBaseUrl = c.documentBase;
    service->downLoadImageWithParams(c.iconUrl, "Pony");
    pump();
    EXPECT_EQ(loggedContaining("SDK::Icon Pony refused: not https like its document"), !c.requested);
    // No server needs to answer here: a logged failure proves as well as a 200 that the transfer
    // was attempted.
    EXPECT_EQ(loggedContaining("http request \"Pony\" failed") || logged("response code: 200"), c.requested);
}

// Sharing a host does not help: with the document on port 8443 over https, an http icon on port
// 8080 of the same address is still refused. So is a file URL, while a document that came over
// http may name an http icon.
INSTANTIATE_TEST_SUITE_P(
    Documents, IconScheme,
    ::testing::Values(SchemeCase{"HttpIconInHttpsDocument", "https://grp.test.invalid", "http://127.0.0.1:9/i.png", false},
                      SchemeCase{"HttpIconOnAnotherPortInHttpsDocument", "https://127.0.0.1:8443",
                                 "http://127.0.0.1:8080/i.png", false},
                      SchemeCase{"HttpsIconInHttpsDocument", "https://grp.test.invalid", "https://icons.invalid/i.png",
                                 true},
                      SchemeCase{"HttpIconInHttpDocument", "http://127.0.0.1:1", "http://icons.invalid/i.png", true},
                      SchemeCase{"FileIconInHttpsDocument", "https://grp.test.invalid", "file:///etc/passwd", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two picture cases carry a valid PNG with status 500 or 404, so there the status alone must
// cause the refusal.
INSTANTIATE_TEST_SUITE_P(Answers, IconRejected,
                         ::testing::Values(RejectCase{"Text", "<html>no picture</html>", 200},
                                           RejectCase{"Empty", "", 200},
                                           RejectCase{"NotFoundPage", "not here", 404},
                                           RejectCase{"ServerErrorWithAPicture", "picture", 500},
                                           RejectCase{"NotFoundWithAPicture", "picture", 404},
                                           RejectCase{"TruncatedPng", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 200},
                                           RejectCase{"BeyondTheSizeBound", "oversized", 200},
                                           RejectCase{"WiderThanAnIcon", "wide", 200},
                                           RejectCase{"MoreThanAMebibyte", "heavy", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: a side of kMaxSide is kept, while the wide case above, one pixel more,
// is refused. isReady must agree with the download about this edge.
TEST_F(IconDownload, IconOfTheLargestSizeIsKeptAndReady) {
    const int side = PromotedIcon::kMaxSide;
    server.serve("/icons/big.png", png(side, side, 9, 9, 9, scratch));
    service->downLoadImageWithParams(server.url("/icons/big.png"), "Big");
    pump();
    EXPECT_EQ(saved("Big").width, side);
    EXPECT_TRUE(PromotedIcon::isReady(iconPath("Big")));
}

TEST_F(IconDownload, ReadinessReadsTheHeaderOnly) {
    // A file that claims a huge picture, left from before the icons were
    // bounded, is not ready; neither is a missing file or one that is no
    // picture.
    writeFile(iconPath("Bomb"), oversizedPng(scratch));
    writeFile(iconPath("Text"), "not a picture");
    EXPECT_FALSE(PromotedIcon::isReady(iconPath("Bomb")));
    EXPECT_FALSE(PromotedIcon::isReady(iconPath("Text")));
    EXPECT_FALSE(PromotedIcon::isReady(iconPath("Missing")));
    // An empty path is what a game with a refused name carries, so it must read as not ready.
    EXPECT_FALSE(PromotedIcon::isReady(""));
}

TEST_F(IconDownload, FailedTransferIsLoggedAndWritesNothing) {
    // Nothing is expected to listen on this port, so the connection itself fails and there is no
    // HTTP status.
    service->downLoadImageWithParams("http://127.0.0.1:1/icon.png", "Pony");
    pump();
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(loggedContaining("error buffer: "));
    EXPECT_TRUE(std::filesystem::is_empty(writable.path()));
}

// One byte over the longest accepted name.
const std::string kLongNameText(VorloHTTPServiceX::kMaxIconNameBytes + 1, 'n');
// The parameters are plain pointers, so the text behind this one has to be a global that outlives
// the tests and is defined above it.
const char* const kLongName = kLongNameText.c_str();

class IconNameRefused : public IconDownload, public ::testing::WithParamInterface<const char*> {};

TEST_P(IconNameRefused, NothingIsRequestedOrWritten) {
    // A good picture is on offer, so the name is the one thing that can stop the download.
    server.serve("/icons/pony.png", png(2, 2, 1, 2, 3, scratch));
    const std::string name = GetParam();
    service->downLoadImageWithParams(server.url("/icons/pony.png"), name);
    pump();

    EXPECT_FALSE(VorloHTTPServiceX::isSafeIconName(name));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(std::filesystem::is_empty(writable.path()));
    // A file written one level up would lie outside the directory checked above, so it is looked
    // for separately.
    EXPECT_FALSE(exists(writable.path() + "/../escape.png"));
    // The refused name shows in the log escaped: no line break, no control,
    // no reversed text.
    for (const std::string& line : lines) {
        // Read as unsigned char because bytes from 0x80 up would be negative in a signed char and
        // fail the comparison, although UTF-8 text may hold them.
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << line;
        // These bytes are U+202E, which reverses the text after it; the pair below is U+0085, a
        // line break that lies above the ASCII controls.
        EXPECT_EQ(line.find("\xE2\x80\xAE"), std::string::npos) << line;
        EXPECT_EQ(line.find("\xC2\x85"), std::string::npos) << line;
    }
}

// a..b is refused although it leads nowhere: two dots in a row are enough. The literal before
// "exe" is split because the hex escape would otherwise swallow the e. Without a name function the
// tests are numbered, since these strings could not serve as test names.
INSTANTIATE_TEST_SUITE_P(Names, IconNameRefused,
                         ::testing::Values("../escape", "..", "sub/icon", "/tmp/escape", "back\\slash", "",
                                           "a..b", "new\nline", "tab\there", "bell\a", "del\x7f",
                                           "next\xC2\x85line", "gnp.\xE2\x80\xAE" "exe", "isolate\xE2\x81\xA6x",
                                           "broken\xFF" "utf8", kLongName));

TEST_F(IconDownload, RefusedNameInADocumentGetsNoIconPath) {
    server.serve("/icons/pony.png", png(2, 2, 1, 2, 3, scratch));
    const std::string icon = server.url("/icons/pony.png");
    service->parseResponseFromFile(
        "{\"crossPromo\":{\"crossPromoDetails\":["
        "{\"priority\":1,\"gameImpl\":{\"gameImplementationName\":\"../../escape\",\"icon\":\"" + icon + "\"}},"
        "{\"priority\":2,\"gameImpl\":{\"gameImplementationName\":\"Fine\",\"icon\":\"" + icon + "\"}}]}}",
        2);
    pump();

    // The game with the refused name stays in the list with an empty path, so the delegate still
    // gets both, in priority order.
    EXPECT_EQ(delegate.lastGames, (std::vector<std::string>{"", iconPath("Fine")}));
    // Both games name the same URL, so a single request means that the refused one was not
    // fetched.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(saved("Fine").width, 2);
    EXPECT_FALSE(exists(writable.path() + "/../../escape.png"));
}

// Both games map to one file. The red 3 x 3 icon belongs to priority 1 and the blue 5 x 5 one to
// priority 2, so a width of 5 and a red value of 0 show that the second replaced the first.
TEST_F(IconDownload, SameNameTwiceTheLaterDownloadWins) {
    server.serve("/icons/red.png", png(3, 3, 255, 0, 0, scratch));
    server.serve("/icons/blue.png", png(5, 5, 0, 0, 255, scratch));
    service->parseResponseFromFile(
        "{\"crossPromo\":{\"crossPromoDetails\":["
        "{\"priority\":1,\"gameImpl\":{\"gameImplementationName\":\"Twin\",\"icon\":\"" + server.url("/icons/red.png") +
            "\"}},"
        "{\"priority\":2,\"gameImpl\":{\"gameImplementationName\":\"Twin\",\"icon\":\"" + server.url("/icons/blue.png") +
            "\"}}]}}",
        2);
    pump();

    EXPECT_EQ(delegate.lastGames, (std::vector<std::string>{iconPath("Twin"), iconPath("Twin")}));
    EXPECT_EQ(saved("Twin").width, 5);
    EXPECT_EQ(saved("Twin").r, 0);
}

}  // namespace
}  // namespace servertest
