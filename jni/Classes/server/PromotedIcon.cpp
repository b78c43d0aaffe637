#include "server/PromotedIcon.h"

#include <vector>

#include "engine/base/StringFormat.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

namespace {

bool refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

}  // namespace

bool PromotedIcon::fits(const uint8_t* bytes, std::size_t length, std::string* why) {
    if (length > kMaxBytes) {
        return refuse(why, loom::formatString("%zu bytes, more than %zu", length, kMaxBytes));
    }
    int width = 0;
    int height = 0;
    if (!loom::Image::peekSize(bytes, length, width, height)) return refuse(why, "no picture header");
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return refuse(why, loom::formatString("%d x %d pixels, more than %d x %d", width, height, kMaxSide, kMaxSide));
    }
    return true;
}

bool PromotedIcon::isReady(const std::string& path) {
    if (path.empty()) return false;
    // A regular file of its own (never through a link), its size checked
    // before it is read.
    std::vector<unsigned char> bytes;
    if (!loom::FileUtils::readOwnFile(path, kMaxBytes, bytes) || bytes.empty()) return false;
    return fits(bytes.data(), bytes.size());
}
