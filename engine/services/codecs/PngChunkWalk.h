// A walk over a PNG's chunks in memory, before libpng reads any of them.
//
// libpng allocates (and clears) the length a chunk claims before it reads
// the chunk's data, and for several ancillary chunks a length above its
// limit is only a warning, so a 44-byte file can cost gigabytes. Here a
// chunk that claims more bytes than the data still holds is refused from the
// lengths alone; every allocation libpng makes for a chunk is then smaller
// than the file.
//
// The decoder stops reading once the last row is in, so libpng never sees
// the CRC of the image data chunk it stopped in, nor of any after it: the
// walk checks the CRC of every image data (IDAT) chunk itself. libpng checks
// the others as it reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace loom::detail {

class PngChunkWalk {
public:
    // `bytes` start with the PNG signature. False, with the chunk named in
    // `error`, when a chunk up to IEND (or the end of the data) claims more
    // than is left, or an image data chunk's CRC does not match. The CRC of
    // the last chunk may be cut off, and a partial chunk header at the end
    // claims nothing (libpng fails there if it needs them).
    static bool check(const uint8_t* bytes, size_t length, std::string& error);
};

}  // namespace loom::detail
