// coverWithStrips: rects that do not overlap and cover a set of rects, as
// horizontal strips (each as wide as what it covers in its rows). Drawing
// the strips once draws every pixel of the set once, where drawing the set
// itself would draw where its rects overlap twice.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Rect.h"

namespace loom {

std::vector<Rect> coverWithStrips(const std::vector<Rect>& rects);
// The same strips, fewer: two strips next to each other (in y) join into
// their joint box, the join that adds the least area first, while there
// are more than `most` (at least one is kept) or while a join adds less
// than `joinBelow` (a draw saved is worth that much fill). They still never
// overlap and still cover the set; they cover more than it, though never
// beyond the set's bounding box.
std::vector<Rect> coverWithStrips(const std::vector<Rect>& rects, size_t most, float joinBelow = 0);

}  // namespace loom
