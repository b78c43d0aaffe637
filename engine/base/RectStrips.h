// coverWithStrips: rects that do not overlap and cover a set of rects, as
// horizontal strips (each as wide as what it covers in its rows). Drawing
// the strips once draws every pixel of the set once, where drawing the set
// itself would draw where its rects overlap twice.
#pragma once

#include <vector>

#include "engine/base/Rect.h"

namespace loom {

std::vector<Rect> coverWithStrips(const std::vector<Rect>& rects);

}  // namespace loom
