#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace loom {

namespace {
unsigned long g_nextArrival = 1;
float g_drawOpacityScale = 1;
// The pixels of the frame `g_ownFrame` that nodes' own draws have shaded so
// far: a draw that visits other nodes (a transition drawing its scenes, a
// render texture its pictures) keeps only what they did not shade.
double g_ownShaded = 0;
unsigned long g_ownFrame = 0;
}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

Node::Node() = default;

Node::~Node() {
    // Nothing may call back into a dead node.
    Director* d = Director::sharedDirector();
    d->scheduler()->unscheduleAllForTarget(this);
    NotificationCenter::shared().removeAllObservers(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    releaseAndClear(userObject_);
}

Node* Node::create() {
    auto* n = new Node();
    return finishCreate(n, n->init());
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::sharedDirector()->scheduler(); }
ActionManager* Node::getActionManager() const { return Director::sharedDirector()->actionManager(); }

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

void Node::setPosition(const Point& position) { position_ = position; }
void Node::setAnchorPoint(const Point& anchor) { anchorPoint_ = anchor; }
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setVisible(bool visible) { visible_ = visible; }

Point Node::getAnchorPointInPoints() const {
    const Size& s = getContentSize();
    return Point(anchorPoint_.x * s.width, anchorPoint_.y * s.height);
}

// ---------------------------------------------------------------------------
// Colour and opacity
// ---------------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor;
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255);
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    const uint8_t mine = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(mine);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B mine = enabled ? displayedColor_ : Color3B{};
    for (Node* child : children_) child->updateDisplayedColor(mine);
}

void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

// ---------------------------------------------------------------------------
// Tree
// ---------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNodeTagInvalid); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        // Adding a node that already has a parent would corrupt both trees.
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = g_nextArrival++;
    // After every child of equal or lower z: equal z-orders keep arrival order.
    auto it = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(it, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Take it out first so that callbacks during exit see a consistent tree.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Index walk: a child's onEnter may add or remove siblings.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// ---------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    const Point ap = getAnchorPointInPoints();
    Point origin = position_;
    if (ignoreAnchor_) origin += ap;
    // Around the anchor: move it to the origin, scale, rotate, place.
    AffineTransform t = AffineTransform::translation(-ap.x, -ap.y);
    if (scaleX_ != 1 || scaleY_ != 1) t = t.concat(AffineTransform::scaling(scaleX_, scaleY_));
    if (rotation_ != 0) t = t.concat(AffineTransform::rotationDegrees(rotation_));
    return t.concat(AffineTransform::translation(origin.x, origin.y));
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Rect Node::boundingBox() const {
    const Size& s = getContentSize();
    return nodeToParentTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void Node::visit() {
    visit(parent_ ? parent_->nodeToWorldTransform() : AffineTransform::identity());
}

void Node::visit(const AffineTransform& parentToWorld) {
    if (!visible_) return;
    renderTransform_ = nodeToParentTransform().concat(parentToWorld);
    // Children below zero first, then this node, then the rest. Index walk
    // with a bounds check: a draw may change the tree.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visitChild(children_[i]);
    drawCounted();
    for (; i < children_.size(); ++i) visitChild(children_[i]);
}

void Node::visitChild(Node* child) {
    // Kept alive through its own visit even if a draw removes it.
    child->retain();
    child->visit(renderTransform_);
    child->release();
}

void Node::drawAlone(const AffineTransform& nodeToWorld) {
    if (!visible_) return;
    const AffineTransform visited = renderTransform_;
    renderTransform_ = nodeToWorld;
    drawCounted();
    renderTransform_ = visited;
}

void Node::drawCounted() {
    const Renderer& r = Renderer::shared();
    if (!r.drawingFrame()) {  // into a render texture between frames
        draw();
        return;
    }
    if (g_ownFrame != r.frameNumber()) {
        g_ownFrame = r.frameNumber();
        g_ownShaded = 0;
    }
    const double before = r.shadedPixelsSoFar(), othersBefore = g_ownShaded;
    draw();
    const double own = (r.shadedPixelsSoFar() - before) - (g_ownShaded - othersBefore);
    if (shadedFrame_ != r.frameNumber()) {
        shadedFrame_ = r.frameNumber();
        shadedPixels_ = 0;
    }
    // A node drawn twice in a frame (into a render texture, then on screen)
    // shaded both.
    shadedPixels_ += own;
    g_ownShaded += own;
}

double Node::ownShadedPixels() const {
    return shadedFrame_ == Renderer::shared().frameNumber() ? shadedPixels_ : 0;
}

float Node::drawOpacityScale() { return g_drawOpacityScale; }
void Node::setDrawOpacityScale(float scale) { g_drawOpacityScale = std::clamp(scale, 0.0f, 1.0f); }

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
unsigned int Node::numberOfRunningActions() const { return getActionManager()->numberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------------------
// Scheduling
// ---------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, key, 0, 0, delay, !running_);
}

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }
void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

}  // namespace loom
