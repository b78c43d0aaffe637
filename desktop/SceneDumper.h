// SceneDumper: the running scene as one JSON object, {"scene": NODE,
// "state": STATE, "overlay": NODE or null}, for scripts' `dump FILE` and the
// scene checks of tests. The overlay is what the engine draws above the
// scene (an open message box).
//
// NODE: class (the engine's or the game's class name from RTTI, without the
// loom namespace), file (a sprite's picture, relative to the resource
// directory), text (a label's), position, anchor, content size, scale,
// rotation, visible, opacity, tag, z, enabled (menus and menu items),
// percentage (progress timers), children in drawing order.
// STATE: the game state fields the scripts check, plus the running scene's
// progress percentage and the treatment's game mode (null where they do not
// apply).
#pragma once

#include <string>

#include "desktop/JsonValue.h"

namespace loom {
class Node;
class Texture2D;
}

namespace silkora::desktop {

class SceneDumper {
public:
    // A texture's picture as the game names it, below the resource
    // directory ("" when it has none).
    static std::string pictureName(const loom::Texture2D* texture);

    static JsonValue dumpNode(const loom::Node& node);
    static JsonValue dumpState(loom::Node* running);
    static JsonValue dump(loom::Node* running);

    // Writes dump(running) to path; false with a reason.
    static bool write(const std::string& path, loom::Node* running, std::string& error);
};

}  // namespace silkora::desktop
