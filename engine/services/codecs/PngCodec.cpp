#include "engine/services/codecs/PngCodec.h"

#include "engine/services/codecs/PngChunkWalk.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace loom::detail {

namespace {

// libpng's own bounds: what a compressed ancillary chunk may inflate to, and
// how many it keeps. Its check of a chunk's length against the first is only
// a warning when reading, which is why the lengths are walked beforehand.
constexpr png_alloc_size_t kChunkMallocMax = 4u << 20;
constexpr png_uint_32 kChunkCacheMax = 64;
constexpr size_t kImageDataPiece = 2048;

// The ancillary chunks libpng knows and the game never uses (text, Exif,
// colour management, palettes of suggestions, ...): skipped unread, as are
// unknown ones. Of the ancillary chunks only tRNS is read.
constexpr png_byte kSkippedChunks[] = {
    'b', 'K', 'G', 'D', 0, 'c', 'H', 'R', 'M', 0, 'e', 'X', 'I', 'f', 0, 'g', 'A', 'M', 'A', 0,
    'h', 'I', 'S', 'T', 0, 'i', 'C', 'C', 'P', 0, 'i', 'T', 'X', 't', 0, 'o', 'F', 'F', 's', 0,
    'p', 'C', 'A', 'L', 0, 'p', 'H', 'Y', 's', 0, 's', 'B', 'I', 'T', 0, 's', 'C', 'A', 'L', 0,
    's', 'P', 'L', 'T', 0, 's', 'R', 'G', 'B', 0, 's', 'T', 'E', 'R', 0, 't', 'E', 'X', 't', 0,
    't', 'I', 'M', 'E', 0, 'z', 'T', 'X', 't', 0,
};

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
    // Set once the rows are being read: then libpng's wish to read on after
    // the last row (to inflate whatever image data follows it, to the end of
    // the stream, which a bomb makes a gigabyte long) is refused.
    bool watchRows = false;
    bool interlaced = false;
    png_uint_32 height = 0;
    volatile bool rowsComplete = false;
};

// After the last row libpng's row counter stands at the height (or, with
// interlacing, its pass counter past the seventh pass).
bool allRowsRead(png_structp png, const MemorySource& src) {
    if (src.interlaced) return png_get_current_pass_number(png) >= 7;
    return png_get_current_row_number(png) >= src.height;
}

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (src->watchRows && allRowsRead(png, *src)) {
        src->rowsComplete = true;
        png_error(png, "image data beyond the last row");
    }
    if (n > src->size - src->pos) png_error(png, "unexpected end of data");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

struct Messages {
    std::string error;
    std::string warnings;  // libpng explains an invalid header only in warnings
};

void onError(png_structp png, png_const_charp message) {
    static_cast<Messages*>(png_get_error_ptr(png))->error.assign(message);
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    auto* m = static_cast<Messages*>(png_get_error_ptr(png));
    if (m->warnings.size() < 1024) m->warnings.append(message).append("; ");
}

// Owns libpng's read state; the function that calls setjmp keeps it alive.
struct ReadSession {
    MemorySource source;
    Messages message;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ReadSession(const uint8_t* bytes, size_t length) : source{bytes, length, 0} {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
        if (png) info = png_create_info_struct(png);
        if (!info) return;
        png_set_read_fn(png, &source, readFromMemory);
        png_set_chunk_malloc_max(png, kChunkMallocMax);
        png_set_chunk_cache_max(png, kChunkCacheMax);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, sizeof kSkippedChunks / 5);
        // Image data is read in small pieces, so the piece that is already in
        // when the last row is done inflates to a few MiB at most.
        png_set_compression_buffer_size(png, kImageDataPiece);
    }
    ~ReadSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    bool ready() const { return info != nullptr; }
};

struct WriteSession {
    Messages message;
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit WriteSession(const std::string& path) {
        // Never written through a link planted at the path.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return;
        file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            return;
        }
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
        if (png) info = png_create_info_struct(png);
        if (info) png_init_io(png, file);
    }
    ~WriteSession() {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

}  // namespace

bool PngCodec::readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error) {
    if (!PngChunkWalk::check(bytes, length, error)) return false;
    ReadSession s(bytes, length);
    if (!s.ready()) return error = "out of memory", false;
    if (setjmp(png_jmpbuf(s.png))) return error = s.message.error, false;
    png_read_info(s.png, s.info);
    width = clampedSide(png_get_image_width(s.png, s.info));
    height = clampedSide(png_get_image_height(s.png, s.info));
    return true;
}

bool PngCodec::decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                      std::string& error) {
    if (!PngChunkWalk::check(bytes, length, error)) return false;
    ReadSession s(bytes, length);
    std::vector<png_bytep> rows;
    if (!s.ready()) return error = "out of memory", false;
    if (setjmp(png_jmpbuf(s.png))) {
        if (s.source.rowsComplete) {
            // Every row is in: what follows them is never inflated.
            out.width = static_cast<int>(png_get_image_width(s.png, s.info));
            out.height = static_cast<int>(png_get_image_height(s.png, s.info));
            out.premultiplied = false;
            out.bytesRead = s.source.pos;
            return true;
        }
        out.rgba.clear();
        if (s.message.warnings.find("exceeds user limit") != std::string::npos)
            error = "picture too large: " + s.message.warnings;
        else
            error = s.message.error;
        return false;
    }
    png_set_user_limits(s.png, limits.maxSide, limits.maxSide);
    png_read_info(s.png, s.info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(s.png, s.info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (!limits.accepts(w, h)) return error = PictureLimits::refusal(w, h), false;

    const bool transparency = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    out.hasAlpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (transparency) png_set_tRNS_to_alpha(s.png);
    if (depth == 16) png_set_strip_16(s.png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(s.png);
    if (!out.hasAlpha) png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(w) * 4) return error = "unexpected pixel layout", false;

    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    s.source.height = h;
    s.source.interlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
    s.source.watchRows = true;
    png_read_image(s.png, rows.data());
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.premultiplied = false;
    out.bytesRead = s.source.pos;
    return true;
}

bool PngCodec::write(const std::string& path, int width, int height, int channels,
                     const std::function<void(int y, uint8_t* row)>& fillRow, std::string& error) {
    WriteSession s(path);
    if (!s.file) return error = "cannot open " + path + " for writing", false;
    if (!s.info) return error = "out of memory", false;
    std::vector<png_byte> row(static_cast<size_t>(width) * channels);
    if (setjmp(png_jmpbuf(s.png))) return error = s.message.error, false;
    png_set_IHDR(s.png, s.info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(s.png, row.data());
    }
    png_write_end(s.png, nullptr);
    if (std::fflush(s.file) != 0) return error = "cannot write " + path, false;
    return true;
}

}  // namespace loom::detail
