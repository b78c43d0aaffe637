// PNG through libpng, from memory. A chunk that claims more bytes than the
// file holds is refused before libpng reads anything (PngChunkWalk), the
// ancillary chunks the game does not use are skipped unread, the reader fails
// at the end of the data (an error, not a wait) and stops at the last row,
// and the picture's size is checked from libpng's own header read.
#pragma once

#include "engine/services/codecs/PictureData.h"

#include <functional>

namespace loom::detail {

class PngCodec {
public:
    static bool readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error);
    static bool decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error);
    // Writes a picture of channels 3 (RGB) or 4 (RGBA) a row at a time:
    // fillRow(y, row) puts row y's width * channels bytes into `row`, top to
    // bottom, so no second copy of the picture is made.
    static bool write(const std::string& path, int width, int height, int channels,
                      const std::function<void(int y, uint8_t* row)>& fillRow, std::string& error);
};

}  // namespace loom::detail
