#include "engine/services/AssetPacks.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace loom {

AssetPacks& AssetPacks::shared() {
    static AssetPacks packs;
    return packs;
}

void AssetPacks::setSource(std::unique_ptr<Source> source) {
    if (pending_) finish(false);
    source_ = std::move(source);
}

bool AssetPacks::arrived(const std::string& folder) const {
    return folder.empty() || !source_ || source_->arrived(folder);
}

bool AssetPacks::whenReady(const std::string& folder, std::function<void()> then) {
    if (!then) return false;
    if (pending_) return false;
    if (arrived(folder)) {
        then();
        return true;
    }
    pending_ = std::move(then);
    pendingFolder_ = folder;
    pendingScene_ = Director::sharedDirector()->runningScene();
    if (pendingScene_) pendingScene_->retain();
    source_->waitFor(folder, true);
    return true;
}

void AssetPacks::update() {
    if (!pending_) return;
    if (Director::sharedDirector()->runningScene() != pendingScene_) {
        finish(false);
    } else if (source_ && source_->arrived(pendingFolder_)) {
        finish(true);
    }
}

void AssetPacks::finish(bool run) {
    std::function<void()> then = std::move(pending_);
    pending_ = nullptr;
    const std::string folder = std::move(pendingFolder_);
    pendingFolder_.clear();
    Node* scene = pendingScene_;
    pendingScene_ = nullptr;
    if (source_) source_->waitFor(folder, false);
    if (run && then) then();
    if (scene) scene->release();
}

}  // namespace loom
