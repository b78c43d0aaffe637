// A walk over a PNG's chunk lengths in memory, before libpng reads any of
// them. libpng allocates (and clears) the length a chunk claims before it
// reads the chunk's data, and for several ancillary chunks a length above
// its limit is only a warning, so a 44-byte file can cost gigabytes. Here a
// chunk that claims more bytes than the data still holds is refused from the
// lengths alone; every allocation libpng makes for a chunk is then smaller
// than the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace loom::detail {

class PngChunkLengths {
public:
    // `bytes` start with the PNG signature. False, with the chunk named in
    // `error`, when a chunk up to IEND (or the end of the data) claims more
    // than is left; the CRC of the last chunk may be cut off, and a partial
    // chunk header at the end claims nothing (libpng fails there if it needs it).
    static bool check(const uint8_t* bytes, size_t length, std::string& error);
};

}  // namespace loom::detail
