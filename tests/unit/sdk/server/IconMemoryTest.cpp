// The memory an icon costs: a download of the largest icon the client keeps
// and of a picture bomb (a small file that decodes to gigabytes) is run in a
// process of its own, which reports how far its peak memory grew.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ServerTestSupport.h"
#include "engine/services/Image.h"
#include "server/PromotedIcon.h"

namespace servertest {
namespace {

// A side x side RGB PNG of one colour, deflated row by row, so even a
// bomb of 8192 x 8192 is a file of about 200 KB made in a moment.
const char* const kMakePng = R"(
import struct, sys, zlib
path, side = sys.argv[1], int(sys.argv[2])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
packer = zlib.compressobj(9)
row = b"\0" + b"\x40\x80\xc0" * side
body = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", body) + chunk(b"IEND", b""))
)";

std::string makePng(const TempDir& scratch, int side) {
    const std::string script = scratch.file("make_png.py");
    writeFile(script, kMakePng);
    const std::string out = scratch.file("made-" + std::to_string(side) + ".png");
    const std::string command = "python3 " + script + " " + out + " " + std::to_string(side);
    if (std::system(command.c_str()) != 0) return "";
    return readFile(out);
}

struct ProbeResult {
    long growthKb = -1;
    int saved = -1;
    int ready = -1;
};

ProbeResult probe(const std::string& writable, const std::string& warmUrl, const std::string& iconUrl) {
    const std::string command = std::string(SILKORA_ICON_MEMORY_PROBE) + " " + writable + " " + warmUrl + " " +
                                iconUrl + " Icon";
    ProbeResult result;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return result;
    if (std::fscanf(out, "peak_growth_kb=%ld saved=%d ready=%d", &result.growthKb, &result.saved, &result.ready) != 3) {
        result.growthKb = -1;
    }
    ::pclose(out);
    return result;
}

// A few MB: decoding the largest icon takes 1 MiB of pixels (about 5 MB in all
// under the address sanitiser); a bomb decoded would take 256 MiB.
constexpr long kFewMegabytesKb = 8 * 1024;

struct MemoryCase {
    const char* name;
    int side;
    bool kept;
};

class IconMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(IconMemory, CostsLessThanAFewMegabytes) {
    const MemoryCase& c = GetParam();
    DocumentServer server;
    ASSERT_GT(server.port(), 0);
    TempDir scratch;
    TempDir writable;
    const std::string icon = makePng(scratch, c.side);
    ASSERT_FALSE(icon.empty());
    ASSERT_LE(icon.size(), PromotedIcon::kMaxBytes);
    server.serve("/warm.png", makePng(scratch, 4));
    server.serve("/icon.png", icon);

    const ProbeResult r = probe(writable.path(), server.url("/warm.png"), server.url("/icon.png"));
    ASSERT_GE(r.growthKb, 0) << "the probe did not report";
    std::printf("%s: %d x %d pixels in %zu bytes: peak grew by %ld KB\n", c.name, c.side, c.side, icon.size(),
                r.growthKb);
    EXPECT_EQ(r.saved, c.kept ? 1 : 0);
    EXPECT_EQ(r.ready, c.kept ? 1 : 0);
    EXPECT_LT(r.growthKb, kFewMegabytesKb);
}

INSTANTIATE_TEST_SUITE_P(Icons, IconMemory,
                         ::testing::Values(MemoryCase{"LargestIcon", PromotedIcon::kMaxSide, true},
                                           MemoryCase{"JustOverTheBound", PromotedIcon::kMaxSide + 1, false},
                                           MemoryCase{"PictureBomb", loom::Image::maxDimension(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servertest
