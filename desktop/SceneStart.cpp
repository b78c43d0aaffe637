#include "desktop/SceneStart.h"

#include <algorithm>

#include "app/GameManager.h"
#include "engine/director/Director.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"
#include "scenes/MainMenuScene.h"
#include "treatments/ArmsScene.h"
#include "treatments/BackScene.h"
#include "treatments/BathroomScene.h"
#include "treatments/FaceScene.h"
#include "treatments/LegsScene.h"

namespace silkora::desktop {
namespace {

struct Start {
    const char* name;
    int completed;  // body parts done before it (arms, legs, back, face)
    loom::Scene* (*make)();
};

// In the order a visit reaches them.
const Start kStarts[] = {
    {"MainMenuScene", 0, nullptr},
    {"CharacterSelectionScene", 0, &CharacterSelectionScene::scene},
    {"ArmsScene", 0, &ArmsScene::scene},
    {"LegsScene", 1, &LegsScene::scene},
    {"BackScene", 2, &BackScene::scene},
    {"FaceScene", 3, &FaceScene::scene},
    {"BathroomScene", 4, &BathroomScene::scene},
    {"EndScene", 4, &EndScene::scene},
};

}  // namespace

const std::vector<std::string>& SceneStart::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto& s : kStarts) v.push_back(s.name);
        return v;
    }();
    return all;
}

bool SceneStart::isKnown(const std::string& name) {
    const auto& all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

bool SceneStart::apply(const std::string& name, std::string& error) {
    const Start* start = nullptr;
    for (const auto& s : kStarts) {
        if (name == s.name) start = &s;
    }
    if (!start) {
        error = "unknown scene '" + name + "' for --start";
        return false;
    }
    // The state completing the earlier body parts leaves behind.
    GameManager* game = GameManager::sharedGameManager();
    for (int k = 0; k < start->completed; ++k) game->onSceneCompleted();
    if (!start->make) return true;
    loom::Scene* scene = start->make();
    if (!scene) {
        error = "--start " + name + ": the scene could not be made";
        return false;
    }
    loom::Director::sharedDirector()->replaceScene(scene);
    return true;
}

}  // namespace silkora::desktop
