// What the runners report of the running scene (the desktop runner's dumps
// and events log, the web page's state): the game's layer inside it, and a
// node's class name.
//
//     loom::Node* layer = loom::sceneLayer(director->runningScene());
//     if (layer) name = loom::nodeClassName(*layer);   // "ArmsScene"
#pragma once

#include <string>

namespace loom {

class Node;

// The class name of a node from its RTTI, demangled, without the loom
// namespace ("Sprite", "ArmsScene").
std::string nodeClassName(const Node& node);

// The game layer of a running scene: the node itself when a layer or a
// transition runs directly, else its first Layer child, else its first
// child (or itself when it has none). Null for null.
Node* sceneLayer(Node* running);

}  // namespace loom
