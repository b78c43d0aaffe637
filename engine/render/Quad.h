// Vertex and Quad: what nodes hand the renderer, in world points.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Point.h"

namespace loom {

// One vertex: position in world points, premultiplied colour, texture coords.
// The batch sends these bytes to GL as they are.
struct Vertex {
    Point position;
    Color4B color;
    float u = 0, v = 0;
};

// A quad: bottom left, bottom right, top left, top right.
struct Quad {
    Vertex bl, br, tl, tr;
};

}  // namespace loom
