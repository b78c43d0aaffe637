// Pictures as they come from a server or a damaged asset: any bytes go to the
// decoders. A picture that decodes is within the bound, has as many pixels
// as its size says, and its header read agrees with the decoder.
#include "FuzzSupport.h"

#include "engine/services/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silkora::fuzz::quietLog();
    loom::Image img;
    if (!img.initWithData(data, size)) {
        if (img.lastError().empty() || img.dataLength() != 0) std::abort();
        return 0;
    }
    if (!loom::Image::accepts(img.width(), img.height())) std::abort();
    if (img.dataLength() != static_cast<size_t>(img.width()) * img.height() * 4) std::abort();
    int w = 0, h = 0;
    if (!loom::Image::peekSize(data, size, w, h) || w != img.width() || h != img.height()) std::abort();
    img.premultiplyAlpha();
    return 0;
}
