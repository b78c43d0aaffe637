// What the runners report of a running scene, from engine nodes without a GL
// context: class names, and the layer a scene shows.
#include "engine/scene/SceneLayer.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// A game layer in the global namespace, as the game's screens are.
class PictureLayer : public loom::Layer {
public:
    static PictureLayer* create() {
        auto* l = new PictureLayer();
        l->init();
        l->autorelease();
        return l;
    }
};

class SceneLayerTest : public ::testing::Test {
protected:
    void TearDown() override { loom::AutoreleasePool::current().drain(); }
};

TEST_F(SceneLayerTest, NamesClassesWithoutTheEngineNamespace) {
    EXPECT_EQ(loom::nodeClassName(*loom::Sprite::create()), "Sprite");
    EXPECT_EQ(loom::nodeClassName(*loom::Scene::create()), "Scene");
    EXPECT_EQ(loom::nodeClassName(*PictureLayer::create()), "PictureLayer");
}

TEST_F(SceneLayerTest, TheLayerOfARunningScene) {
    PictureLayer* bare = PictureLayer::create();
    EXPECT_EQ(loom::sceneLayer(bare), bare) << "a layer run as the scene itself";

    loom::Scene* wrapped = loom::Scene::create();
    loom::Sprite* backdrop = loom::Sprite::create();
    PictureLayer* layer = PictureLayer::create();
    wrapped->addChild(backdrop, -1);
    wrapped->addChild(layer);
    EXPECT_EQ(loom::sceneLayer(wrapped), layer) << "the layer, not a sprite drawn before it";

    loom::Node* fade = loom::TransitionFade::create(0.5f, loom::Scene::create());
    EXPECT_EQ(loom::sceneLayer(fade), fade) << "a transition is not yet the next screen";
    EXPECT_EQ(loom::sceneLayer(nullptr), nullptr);
}
