#include "ads/VorloHouseAdsBGX.h"

#include "engine/director/Director.h"
#include "engine/director/TouchDispatcher.h"

using namespace loom;

VorloHouseAdsBGX* VorloHouseAdsBGX::create() {
    auto* layer = new VorloHouseAdsBGX();
    return loom::finishCreate(layer, layer->init());
}

bool VorloHouseAdsBGX::init() {
    if (!LayerColor::init()) return false;
    Director::sharedDirector()->touchDispatcher()->addTargetedDelegate(this, kMenuHandlerPriority, true);
    registered_ = true;
    return true;
}

void VorloHouseAdsBGX::unregisterTouches() {
    if (!registered_) return;
    registered_ = false;
    Director::sharedDirector()->touchDispatcher()->removeDelegate(this);
}

void VorloHouseAdsBGX::onExit() {
    unregisterTouches();
    LayerColor::onExit();
}

bool VorloHouseAdsBGX::touchBegan(Touch*) { return true; }
void VorloHouseAdsBGX::touchMoved(Touch*) {}
void VorloHouseAdsBGX::touchEnded(Touch*) {}
void VorloHouseAdsBGX::touchCancelled(Touch*) {}
