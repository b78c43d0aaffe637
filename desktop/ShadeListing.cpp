#include "desktop/ShadeListing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/SceneDumper.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SceneLayer.h"
#include "engine/scene/Sprite.h"

namespace silkora::desktop {

namespace {

struct Entry {
    double pixels;
    const loom::Node* node;
    std::string path;
};

void collect(const loom::Node& node, const std::string& path, std::vector<Entry>& out) {
    if (node.ownShadedPixels() > 0) out.push_back({node.ownShadedPixels(), &node, path});
    const auto& children = node.getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        collect(*children[i], path + "/" + loom::nodeClassName(*children[i]) + "#" + std::to_string(i), out);
}

// The picture a node draws, or a label's text.
void describe(const loom::Node& node, JsonValue& item) {
    const loom::Sprite* sprite = dynamic_cast<const loom::Sprite*>(&node);
    if (auto* timer = dynamic_cast<const loom::ProgressTimer*>(&node)) sprite = timer->getSprite();
    if (sprite) {
        const std::string name = SceneDumper::pictureName(sprite->getTexture());
        if (!name.empty()) item.set("file", name);
    }
    if (auto* label = dynamic_cast<const loom::Label*>(&node)) item.set("text", label->getString());
}

}  // namespace

JsonValue ShadeListing::of(loom::Node* scene, loom::Node* overlay, double cut) {
    const loom::Renderer& r = loom::Renderer::shared();
    const double total = r.shadedPixelsLastFrame();
    const double screen = total > 0 ? total / r.overdrawLastFrame() : 0;
    std::vector<Entry> entries;
    if (scene) collect(*scene, loom::nodeClassName(*scene), entries);
    if (overlay) collect(*overlay, "overlay:" + loom::nodeClassName(*overlay), entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.pixels > b.pixels; });
    JsonValue nodes = JsonValue::array();
    double listed = 0, smaller = 0;
    for (const Entry& e : entries) {
        const double screens = screen > 0 ? e.pixels / screen : 0;
        listed += e.pixels;
        if (screens < cut) {
            smaller += screens;
            continue;
        }
        JsonValue item = JsonValue::object();
        item.set("screens", screens).set("class", loom::nodeClassName(*e.node));
        describe(*e.node, item);
        item.set("path", e.path);
        nodes.push(std::move(item));
    }
    JsonValue out = JsonValue::object();
    out.set("screens", r.overdrawLastFrame())
        .set("nodes", std::move(nodes))
        .set("smaller", smaller)
        .set("elsewhere", screen > 0 ? std::max(0.0, total - listed) / screen : 0.0);
    return out;
}

}  // namespace silkora::desktop
