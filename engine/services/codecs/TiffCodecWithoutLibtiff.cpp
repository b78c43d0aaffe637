// TiffCodec in a build without libtiff (Android, unless its libraries bring
// it; the game's art is PNG): a TIFF file is refused with a clear error.
// engine/CMakeLists.txt builds this file or TiffCodec.cpp, never both.
#include "engine/services/codecs/TiffCodec.h"

namespace loom::detail {

bool TiffCodec::readSize(const uint8_t*, size_t, int&, int&, std::string& error) {
    error = "TIFF is not supported in this build";
    return false;
}

bool TiffCodec::decode(const uint8_t*, size_t, const PictureLimits&, DecodedPicture&, std::string& error) {
    error = "TIFF is not supported in this build";
    return false;
}

}  // namespace loom::detail
