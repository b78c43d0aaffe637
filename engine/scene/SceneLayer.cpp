#include "engine/scene/SceneLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/director/TransitionScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace loom {

std::string nodeClassName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const std::string ns = "loom::";
    if (name.compare(0, ns.size(), ns) == 0) name.erase(0, ns.size());
    return name;
}

Node* sceneLayer(Node* running) {
    if (!running) return nullptr;
    if (dynamic_cast<TransitionScene*>(running)) return running;
    if (typeid(*running) != typeid(Scene) && typeid(*running) != typeid(Node)) return running;
    for (Node* child : running->getChildren()) {
        if (dynamic_cast<Layer*>(child)) return child;
    }
    return running->getChildren().empty() ? running : running->getChildren().front();
}

}  // namespace loom
