// PNG through libpng, from memory. The reader fails at the end of the data
// (a chunk that claims more bytes than the file holds is an error, not a
// wait), limits the size libpng accepts and the memory an ancillary chunk
// may take, and checks the picture's size from libpng's own header read.
#pragma once

#include "engine/services/codecs/PictureData.h"

namespace loom::detail {

class PngCodec {
public:
    static bool readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error);
    static bool decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error);
    // rows: width * channels bytes each, top to bottom; channels 3 (RGB) or 4 (RGBA).
    static bool write(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                      std::string& error);
};

}  // namespace loom::detail
