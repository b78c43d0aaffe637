#include "desktop/SceneDumper.h"

#include "desktop/ShadeListing.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/director/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "scenes/BaseScene.h"

namespace silkora::desktop {

std::string SceneDumper::pictureName(const loom::Texture2D* texture) {
    if (!texture) return "";
    // The cache key is the name the game asked for, already relative.
    const std::string& key = texture->cacheKey();
    if (!key.empty() && key[0] != '/') return key;
    const std::string& path = texture->path();
    if (path.empty()) return "";
    auto& files = loom::FileUtils::shared();
    std::string root = files.resourceRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    root += files.resourceDirectory();
    if (root.back() != '/') root += '/';
    if (path.compare(0, root.size(), root) == 0) return path.substr(root.size());
    const auto images = path.rfind("/Images/");
    if (images != std::string::npos) return path.substr(images + 8);
    return path;
}

namespace {
JsonValue textureFile(const loom::Texture2D* texture) {
    const std::string name = SceneDumper::pictureName(texture);
    return name.empty() ? JsonValue() : JsonValue(name);
}
}  // namespace

JsonValue SceneDumper::dumpNode(const loom::Node& node) {
    JsonValue out = JsonValue::object();
    out.set("class", loom::nodeClassName(node));

    JsonValue file, text, fontSize, enabled, percentage, modal;
    if (auto* sprite = dynamic_cast<const loom::Sprite*>(&node)) file = textureFile(sprite->getTexture());
    if (auto* label = dynamic_cast<const loom::Label*>(&node)) {
        text = label->getString();
        fontSize = label->getFontSize();
    }
    if (auto* item = dynamic_cast<const loom::MenuItem*>(&node)) enabled = item->isEnabled();
    if (auto* menu = dynamic_cast<const loom::Menu*>(&node)) enabled = menu->isEnabled();
    if (auto* layer = dynamic_cast<const loom::Layer*>(&node); layer && layer->isModal()) modal = true;
    if (auto* timer = dynamic_cast<const loom::ProgressTimer*>(&node)) {
        percentage = timer->getPercentage();
        if (timer->getSprite()) file = textureFile(timer->getSprite()->getTexture());
    }

    const auto& size = node.getContentSize();
    out.set("file", std::move(file))
        .set("text", std::move(text))
        .set("fontSize", std::move(fontSize))
        .set("x", node.getPositionX())
        .set("y", node.getPositionY())
        .set("anchorX", node.getAnchorPoint().x)
        .set("anchorY", node.getAnchorPoint().y)
        .set("ignoreAnchor", node.isIgnoreAnchorPointForPosition())
        .set("width", size.width)
        .set("height", size.height)
        .set("scaleX", node.getScaleX())
        .set("scaleY", node.getScaleY())
        .set("rotation", node.getRotation())
        .set("visible", node.isVisible())
        .set("opacity", static_cast<int>(node.getOpacity()))
        .set("tag", node.getTag())
        .set("z", node.getZOrder())
        .set("enabled", std::move(enabled))
        .set("percentage", std::move(percentage))
        .set("modal", std::move(modal));

    JsonValue children = JsonValue::array();
    for (const loom::Node* child : node.getChildren()) children.push(dumpNode(*child));
    out.set("children", std::move(children));
    return out;
}

JsonValue SceneDumper::dumpState(loom::Node* running) {
    GameManager* gm = GameManager::sharedGameManager();
    JsonValue state = JsonValue::object();
    JsonValue status = JsonValue::array();
    for (int s : gm->sceneStatus) status.push(s);
    state.set("sceneStatus", std::move(status))
        .set("completedScenes", gm->completedScenes)
        .set("inGameScene", gm->inGameScene)
        .set("houseBannerActive", gm->houseBannerActive)
        .set("afterFirstSession", gm->afterFirstSession)
        .set("soundOn", SoundManager::sharedSoundManager()->soundOn);

    JsonValue progress, mode;
    loom::Node* layer = loom::sceneLayer(running);
    if (auto* scene = dynamic_cast<BaseScene*>(layer)) {
        progress = scene->progressPercent;
        if (scene->currentGameMode() >= 0) mode = scene->currentGameMode();
    }
    state.set("progressPercent", std::move(progress)).set("gameMode", std::move(mode));
    return state;
}

JsonValue SceneDumper::dump(loom::Node* running) {
    JsonValue out = JsonValue::object();
    out.set("scene", running ? dumpNode(*running) : JsonValue());
    out.set("state", dumpState(running));
    // What the engine draws above the scene (an open message box), which
    // also takes the touches.
    loom::Node* overlay = loom::Director::sharedDirector()->notificationNode();
    out.set("overlay", overlay ? dumpNode(*overlay) : JsonValue());
    // What the GPU holds and what the last frame cost, for scripts to read.
    JsonValue render = JsonValue::object();
    const size_t bytes = loom::Texture2D::residentBytes();
    render.set("residentTextureBytes", static_cast<double>(bytes))
        .set("residentTextureMB", static_cast<double>(bytes) / (1024.0 * 1024.0))
        .set("drawCalls", loom::Renderer::shared().drawCallsLastFrame())
        .set("overdraw", loom::Renderer::shared().overdrawLastFrame())
        .set("shadedBy", ShadeListing::of(running, overlay));
    out.set("render", std::move(render));
    // The frame and the density the game sizes things by.
    loom::GLView* view = loom::GLView::sharedOpenGLView();
    JsonValue screen = JsonValue::object();
    screen.set("width", view->getFrameSize().width)
        .set("height", view->getFrameSize().height)
        .set("dpi", view->getScreenDensity());
    out.set("screen", std::move(screen));
    return out;
}

bool SceneDumper::write(const std::string& path, loom::Node* running, std::string& error) {
    const std::string text = dump(running).toString() + "\n";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write dump '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write dump '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace silkora::desktop
