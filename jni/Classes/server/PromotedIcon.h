// PromotedIcon: the bounds of a promoted game's icon. An icon comes from the
// network, so its size on the wire and its size in pixels are both checked
// from the picture's own header before anything is decoded; an icon beyond
// either bound is refused, never scaled. A saved icon counts as ready when
// its file is there and within the same bounds, again without decoding it.
//
//     std::string why;
//     if (!PromotedIcon::fits(bytes, length, &why)) { log(why); return; }
//     ...
//     if (PromotedIcon::isReady(game->localImagePath)) { ...show it... }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class PromotedIcon {
public:
    static constexpr int kMaxSide = 512;              // pixels, either side
    static constexpr std::size_t kMaxBytes = 1u << 20;  // on the wire and on disk

    // Whether these bytes are a picture within both bounds; `why` says what
    // failed.
    static bool fits(const uint8_t* bytes, std::size_t length, std::string* why = nullptr);
    // Whether the file at `path` is an icon within both bounds.
    static bool isReady(const std::string& path);
};
