// Scene: the root node the director runs; as large as the window.
#pragma once

#include "engine/scene/Node.h"

namespace loom {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace loom
