// TIFF through libtiff, from memory. The size is the one libtiff reads from
// the first directory (the fields it decodes with), never a scan of our own;
// single allocations are capped and libtiff's messages stay with the handle.
#pragma once

#include "engine/services/codecs/PictureData.h"

namespace loom::detail {

class TiffCodec {
public:
    static bool readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error);
    static bool decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error);
};

}  // namespace loom::detail
