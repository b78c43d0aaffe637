#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/TouchDispatcher.h"

namespace loom {

Layer::Layer() = default;

Layer::~Layer() {
    // Normally done in onExit; a layer freed while running must not stay registered.
    Director* d = Director::sharedDirector();
    if (touchRegistered_) d->touchDispatcher()->removeDelegate(this);
    if (keypadRegistered_) d->keypadDispatcher()->removeDelegate(this);
}

Layer* Layer::create() {
    auto* l = new Layer();
    return finishCreate(l, l->init());
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::sharedDirector()->winSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* td = Director::sharedDirector()->touchDispatcher();
    if (touchMode_ == TouchMode::AllAtOnce)
        td->addStandardDelegate(this, touchPriority_);
    else
        td->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() {
    if (!touchRegistered_) return;
    Director::sharedDirector()->touchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchRegistered_) {
        unregisterTouch();
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) {
        unregisterTouch();
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    if (touchRegistered_) {
        unregisterTouch();
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::setModal(bool modal) {
    if (modal_ == modal) return;
    modal_ = modal;
    setTouchEnabled(false);
    if (modal) {
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(kMenuHandlerPriority);
        setSwallowsTouches(true);
        setTouchEnabled(true);
    } else {
        setTouchMode(TouchMode::AllAtOnce);
        setTouchPriority(0);
        setSwallowsTouches(true);
    }
}

bool Layer::touchBegan(Touch*) {
    if (!modal_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    KeypadDispatcher* kd = Director::sharedDirector()->keypadDispatcher();
    if (enabled) {
        kd->addDelegate(this);
        keypadRegistered_ = true;
    } else {
        kd->removeDelegate(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    Node::onEnter();
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::sharedDirector()->keypadDispatcher()->addDelegate(this);
        keypadRegistered_ = true;
    }
}

void Layer::onExit() {
    unregisterTouch();
    if (keypadRegistered_) {
        Director::sharedDirector()->keypadDispatcher()->removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

void Layer::onEnterTransitionDidFinish() { Node::onEnterTransitionDidFinish(); }

}  // namespace loom
