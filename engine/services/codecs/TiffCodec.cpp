/*
 * Decodes TIFF pictures from memory by giving libtiff a set of file callbacks over a byte buffer.
 * Session ties the buffer, the libtiff handle and the first error message together, and closes the
 * handle when it goes out of scope. Both entry points open a Session and ask it for the size;
 * decode then checks the limits and the format before it allocates pixels, lets libtiff fill them
 * and reorders the bytes in place. The caller's bytes are not copied on opening, so they must stay
 * valid for the whole call.
 */
#include "engine/services/codecs/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace loom::detail {

namespace {

// The client handle behind the callbacks. It borrows data, and pos may lie beyond size after a
// seek.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
    std::string message;
};

tmsize_t readFile(thandle_t h, void* out, tmsize_t n) {
    auto* f = static_cast<MemoryFile*>(h);
    // Testing pos first keeps size - pos from wrapping after a seek past the end. Near the end the
    // count is short: 10 bytes wanted with 4 left returns 4, then 0.
    if (n <= 0 || f->pos >= f->size) return 0;
    const size_t count = std::min(static_cast<size_t>(n), f->size - f->pos);
    std::memcpy(out, f->data + f->pos, count);
    f->pos += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekFile(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    // Refuses a sum that would wrap around 64 bits and leaves pos where it was.
    if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
    // Past the end is allowed (reads there return nothing), as with a file.
    f->pos = static_cast<size_t>(std::min<uint64_t>(base + offset, SIZE_MAX));
    return f->pos;
}

int closeFile(thandle_t) { return 0; }
toff_t sizeOfFile(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }

// Mapping hands libtiff the bytes themselves; it checks strip offsets against
// the mapped size.
int mapFile(thandle_t h, void** base, toff_t* size) {
    auto* f = static_cast<MemoryFile*>(h);
    *base = const_cast<uint8_t*>(f->data);
    *size = f->size;
    return 1;
}
void unmapFile(thandle_t, void*, toff_t) {}

// Returning 1 tells libtiff the message is handled, so it does not go on to the global handler.
int keepError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* f = static_cast<MemoryFile*>(user);
    if (!f->message.empty()) return 1;  // the first error is the cause
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    f->message = module ? std::string(module) + ": " + text : text;
    return 1;
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The few messages libtiff raises without a handle would go to stderr.
void silenceGlobalHandlersOnce() {
    static std::once_flag once;
    // The handlers belong to the whole process, so they are set once even if several threads open
    // sessions.
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// libtiff keeps the address of file_, both as its file handle and for error messages, so a Session
// must stay in place while open. The destructor's body closes the handle while file_ still exists.
class Session {
public:
    Session(const uint8_t* bytes, size_t length, tmsize_t maxAllocation) : file_{bytes, length, 0, {}} {
        silenceGlobalHandlersOnce();
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, maxAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &file_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, dropWarning, &file_);
        tif_ = TIFFClientOpenExt("picture", "r", &file_, readFile, refuseWrite, seekFile, closeFile, sizeOfFile,
                                 mapFile, unmapFile, options);
        TIFFOpenOptionsFree(options);
    }
    ~Session() {
        if (tif_) TIFFClose(tif_);
    }
    TIFF* tif() const { return tif_; }
    std::string error() const { return file_.message.empty() ? "cannot read the TIFF structure" : file_.message; }

    bool size(uint32_t& w, uint32_t& h) {
        // A failed open leaves tif_ null and ends the test there. Where a size tag is absent
        // without any message, error() falls back to its general text.
        return tif_ && TIFFGetField(tif_, TIFFTAG_IMAGEWIDTH, &w) == 1 && TIFFGetField(tif_, TIFFTAG_IMAGELENGTH, &h) == 1;
    }

private:
    MemoryFile file_;
    TIFF* tif_ = nullptr;
};

}  // namespace

bool TiffCodec::readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error) {
    // Only the directory is needed here, so a single allocation is capped at 16 MiB.
    Session s(bytes, length, 16 << 20);
    uint32_t w = 0, h = 0;
    if (!s.size(w, h)) return error = s.error(), false;
    width = clampedSide(w);
    height = clampedSide(h);
    return true;
}

bool TiffCodec::decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error) {
    // libtiff's own buffers (strips, tiles) need at most about a picture's worth.
    Session s(bytes, length, static_cast<tmsize_t>(limits.maxPixels * 4));
    uint32_t w = 0, h = 0;
    if (!s.size(w, h)) return error = s.error(), false;
    if (!limits.accepts(w, h)) return error = PictureLimits::refusal(w, h), false;
    // libtiff writes its reason into this buffer without being told the size; 1024 bytes is what
    // its interface asks for.
    char why[1024] = "";
    if (!TIFFRGBAImageOK(s.tif(), why)) return error = why, false;

    uint16_t extra = 0;
    uint16_t* kinds = nullptr;
    // A file without this tag yields a count of 0, so hasAlpha ends up false for it.
    TIFFGetFieldDefaulted(s.tif(), TIFFTAG_EXTRASAMPLES, &extra, &kinds);

    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    auto* raster = reinterpret_cast<uint32_t*>(out.rgba.data());
    if (!TIFFReadRGBAImageOriented(s.tif(), w, h, raster, ORIENTATION_TOPLEFT, 0)) {
        out.rgba.clear();
        return error = s.error(), false;
    }
    // The raster packs A, B, G, R from the high byte down; spell it out so
    // the bytes come out R, G, B, A on any host.
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        uint8_t* q = out.rgba.data() + i * 4;
        uint32_t p;
        // The pixel is copied out before its four bytes are overwritten. A value of 0x80402010
        // becomes the bytes 10, 20, 40, 80 (hex): R, G, B, A.
        std::memcpy(&p, q, 4);
        q[0] = static_cast<uint8_t>(TIFFGetR(p));
        q[1] = static_cast<uint8_t>(TIFFGetG(p));
        q[2] = static_cast<uint8_t>(TIFFGetB(p));
        q[3] = static_cast<uint8_t>(TIFFGetA(p));
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = extra > 0;
    // The RGBA reader hands back associated (premultiplied) alpha.
    out.premultiplied = out.hasAlpha;
    return true;
}

}  // namespace loom::detail
