// Header-only, so the rewards tests share it.
//
// A director on a 768 x 1024 frame that steps frames without drawing, the
// real asset tree, a fresh writable folder, and a host that records every
// call: what the screens' tests run on.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "app/SoundManager.h"
#include "host/HostBackend.h"
#include "host/HostSeam.h"

namespace screens_test {

struct HostCallRecord {
    std::string method;
    std::vector<std::string> args;  // ints as decimal text
};

// Answers every call as found; NetworkIsPresent answers `network`.
class RecordingHost : public HostBackend {
public:
    HostResult callStatic(const char*, const char* method, const char*, const HostArgs& args) override {
        HostCallRecord record{method, {}};
        for (const HostArg& arg : args) {
            record.args.push_back(arg.type == HostArg::Type::String ? arg.text : std::to_string(arg.intValue));
        }
        calls.push_back(record);
        HostResult result;
        result.found = true;
        if (record.method == "NetworkIsPresent") result.intValue = network;
        return result;
    }

    std::vector<HostCallRecord> named(const std::string& method) const {
        std::vector<HostCallRecord> found;
        for (const HostCallRecord& call : calls) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }

    std::vector<HostCallRecord> calls;
    int network = 2;
};

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrameWidth = 768;
    static constexpr float kFrameHeight = 1024;

    void SetUp() override {
        HostSeam::setBackend(&host);
        loom::FileUtils& files = loom::FileUtils::shared();
        files.setResourceRoot(SILKORA_SOURCE_DIR);
        files.setResourceDirectory("Images");
        char folder[] = "/tmp/screens-test-XXXXXX";
        writable = mkdtemp(folder) ? std::string(folder) + "/" : std::string("/tmp/");
        files.setWritablePath(writable);
        loom::GLView* view = loom::GLView::sharedOpenGLView();
        view->setFrameSize(kFrameWidth, kFrameHeight);
        loom::Director* director = loom::Director::sharedDirector();
        director->setOpenGLView(view);
        director->setContentScaleFactor(1024.0f / kFrameHeight);
        director->setDrawingEnabled(false);
        SoundManager::sharedSoundManager()->soundOn = true;
    }

    void TearDown() override {
        loom::Director::sharedDirector()->reset();
        HostSeam::setBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }

    // Runs frames of 1/60 s for `seconds` (rounded to whole frames).
    void step(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) loom::Director::sharedDirector()->mainLoop(1.0f / 60);
    }

    // A finger down and up at a window point (origin bottom left); one frame
    // runs after each.
    void tap(const loom::Point& point) {
        const int id = 1;
        const float x = point.x, y = kFrameHeight - point.y;
        loom::GLView* view = loom::GLView::sharedOpenGLView();
        view->handleTouchesBegin(1, &id, &x, &y);
        step(1.0f / 60);
        view->handleTouchesEnd(1, &id, &x, &y);
        step(1.0f / 60);
    }

    void keyBack() {
        loom::GLView::sharedOpenGLView()->handleKeyBack();
        step(1.0f / 60);
    }

    // Runs the node as the director's scene and lets one frame pass.
    void run(loom::Node* scene) {
        loom::Director::sharedDirector()->runWithScene(scene);
        step(1.0f / 60);
    }

    loom::Node* runningScene() const { return loom::Director::sharedDirector()->runningScene(); }

    // The game layer of the running scene (the scene node may wrap it).
    template <typename T>
    T* runningLayer() const {
        loom::Node* scene = runningScene();
        if (!scene) return nullptr;
        if (T* layer = dynamic_cast<T*>(scene)) return layer;
        for (loom::Node* child : scene->getChildren()) {
            if (T* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // A node's anchor point in window points.
    static loom::Point worldPosition(const loom::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    // Whether a sprite (or an image item's normal picture) shows the file.
    static bool shows(const loom::Node* node, const std::string& picture) {
        if (auto* item = dynamic_cast<const loom::MenuItemSprite*>(node)) node = item->getNormalImage();
        auto* sprite = dynamic_cast<const loom::Sprite*>(node);
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == loom::TextureCache::shared().addImage(picture);
    }

    static std::vector<loom::Node*> childrenShowing(const loom::Node* parent, const std::string& picture) {
        std::vector<loom::Node*> found;
        for (loom::Node* child : parent->getChildren()) {
            if (shows(child, picture)) found.push_back(child);
        }
        return found;
    }

    RecordingHost host;
    std::string writable;
};

}  // namespace screens_test
