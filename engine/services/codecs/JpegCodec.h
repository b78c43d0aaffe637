// JPEG through libjpeg-turbo, from memory. The size comes from
// jpeg_read_header, the same parse the decoder then works from, so stray
// bytes before the frame header cannot hide it; running out of data is an
// error rather than a picture padded with grey.
#pragma once

#include "engine/services/codecs/PictureData.h"

namespace loom::detail {

class JpegCodec {
public:
    static bool readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error);
    static bool decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error);
};

}  // namespace loom::detail
