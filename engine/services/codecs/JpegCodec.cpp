#include "engine/services/codecs/JpegCodec.h"

#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace loom::detail {

namespace {

// A progressive picture may repeat its scans without end; real ones use a
// dozen or so.
constexpr int kMaxScans = 100;
// The decoder's working memory besides the output rows (coefficient buffers
// of progressive pictures are the big item).
constexpr long kMaxWorkingMemory = 256L << 20;

struct ErrorTrap {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failWith(j_common_ptr cinfo, const char* message) {
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    std::snprintf(trap->message, sizeof trap->message, "%s", message);
    std::longjmp(trap->jump, 1);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    failWith(cinfo, text);
}

void onMessage(j_common_ptr, int) {}

void onProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) failWith(cinfo, "too many scans");
}

// Reading from memory where the end of the data is an error: libjpeg's own
// memory source would pad a cut-short file with an end marker and decode grey.
void initSource(j_decompress_ptr) {}
boolean fillInput(j_decompress_ptr cinfo) { failWith(reinterpret_cast<j_common_ptr>(cinfo), "unexpected end of data"); }
void skipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if (static_cast<size_t>(count) > src->bytes_in_buffer)
        failWith(reinterpret_cast<j_common_ptr>(cinfo), "unexpected end of data");
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}
void termSource(j_decompress_ptr) {}

struct Session {
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;

    Session(const uint8_t* bytes, size_t length) {
        cinfo.err = jpeg_std_error(&trap.base);
        trap.base.error_exit = onError;
        trap.base.emit_message = onMessage;
        trap.message[0] = '\0';
        jpeg_create_decompress(&cinfo);
        cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
        source.next_input_byte = bytes;
        source.bytes_in_buffer = length;
        source.init_source = initSource;
        source.fill_input_buffer = fillInput;
        source.skip_input_data = skipInput;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = termSource;
        cinfo.src = &source;
        progress.progress_monitor = onProgress;
        cinfo.progress = &progress;
    }
    ~Session() { jpeg_destroy_decompress(&cinfo); }
};

}  // namespace

bool JpegCodec::readSize(const uint8_t* bytes, size_t length, int& width, int& height, std::string& error) {
    Session s(bytes, length);
    if (setjmp(s.trap.jump)) return error = s.trap.message, false;
    jpeg_read_header(&s.cinfo, TRUE);
    width = clampedSide(s.cinfo.image_width);
    height = clampedSide(s.cinfo.image_height);
    return true;
}

bool JpegCodec::decode(const uint8_t* bytes, size_t length, const PictureLimits& limits, DecodedPicture& out,
                       std::string& error) {
    Session s(bytes, length);
    if (setjmp(s.trap.jump)) {
        out.rgba.clear();
        error = s.trap.message;
        return false;
    }
    jpeg_read_header(&s.cinfo, TRUE);
    const uint32_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    if (!limits.accepts(w, h)) return error = PictureLimits::refusal(w, h), false;

    // libjpeg has no CMYK to RGB conversion; such pictures (Adobe's, stored
    // inverted) are converted below.
    const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    s.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&s.cinfo);
    if (s.cinfo.output_width != w || s.cinfo.output_height != h || s.cinfo.output_components != 4)
        return error = "unexpected pixel layout", false;

    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    while (s.cinfo.output_scanline < h) {
        JSAMPROW row = out.rgba.data() + static_cast<size_t>(s.cinfo.output_scanline) * w * 4;
        jpeg_read_scanlines(&s.cinfo, &row, 1);
        if (!cmyk) continue;
        for (uint32_t x = 0; x < w; ++x, row += 4) {
            const unsigned k = row[3];
            row[0] = static_cast<uint8_t>(row[0] * k / 255);
            row[1] = static_cast<uint8_t>(row[1] * k / 255);
            row[2] = static_cast<uint8_t>(row[2] * k / 255);
            row[3] = 255;
        }
    }
    // Every row is in; a file that ends without its end marker still counts.
    if (setjmp(s.trap.jump) == 0) jpeg_finish_decompress(&s.cinfo);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = false;
    out.premultiplied = false;
    return true;
}

}  // namespace loom::detail
