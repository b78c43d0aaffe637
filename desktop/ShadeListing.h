// ShadeListing: where the last frame's fill went, node by node.
//
// Each node keeps what its own draw shaded in the renderer's last frame
// (Node::ownShadedPixels); the listing walks the running scene and the
// overlay and gives those nodes largest first, in screens:
//
//     {"screens": 2.73,                       // the frame's overdraw
//      "nodes": [{"screens": 1.0, "class": "Sprite", "file": "3_Arms/bg.png",
//                 "path": "Scene/ArmsScene/Sprite#0"}, ...],
//      "smaller": 0.02,                       // nodes below the cut, together
//      "elsewhere": 0.0}                      // drawn outside the tree's draws
//
// `path` is the chain of classes from the root, each with its index among
// its parent's children. The dump's `render.shadedBy` holds it, and so do
// the frame stats lines when SILKORA_FRAME_SHADES is set.
#pragma once

#include "desktop/JsonValue.h"

namespace loom {
class Node;
}

namespace silkora::desktop {

class ShadeListing {
public:
    // Nodes that shaded at least `cut` screens are listed one by one.
    static JsonValue of(loom::Node* scene, loom::Node* overlay, double cut = 0.005);
};

}  // namespace silkora::desktop
