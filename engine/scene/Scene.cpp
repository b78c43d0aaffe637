#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace loom {

Scene* Scene::create() {
    auto* s = new Scene();
    return finishCreate(s, s->init());
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::sharedDirector()->winSize());
    return true;
}

}  // namespace loom
