#include "engine/scene/ScrollView.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace loom {

namespace {
constexpr int kOffsetActionTag = 0x5C01;
constexpr float kBounceBackDuration = 0.2f;
constexpr float kAnimatedOffsetDuration = 0.15f;
// A release counts as a flick when the finger moved this fast (points per
// second) within the last kFlickWindow seconds.
constexpr float kFlickSpeed = 120;
constexpr float kFlickWindow = 0.1f;
// A flick loses speed at exp(-rate * t): inside the content gently, past
// its ends (bounce on) quickly; below kRestSpeed it stops.
constexpr float kDecelerationRate = 4;
constexpr float kOverscrollDecelerationRate = 25;
constexpr float kRestSpeed = 15;

float length(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
}  // namespace

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* s = new ScrollView();
    return finishCreate(s, s->initWithViewSize(viewSize, container));
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) container = Layer::create();
    setContainer(container);
    setViewSize(viewSize);
    // Ahead of menus (the menus inside it included), without swallowing, so
    // a drag that starts on a button still scrolls; the button loses the
    // touch once the drag begins.
    touchMode_ = TouchMode::OneByOne;
    touchPriority_ = kMenuHandlerPriority - 1;
    swallowsTouches_ = false;
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    contentSize_ = size;  // the node's own size is the view
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(true);
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(Point(0, 0));
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_)
        container_->setContentSize(size);
    else
        Node::setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : contentSize_; }

// ---------------------------------------------------------------------------
// Offsets
// ---------------------------------------------------------------------------

Point ScrollView::minContainerOffset() const {
    const Size& c = getContentSize();
    return Point(viewSize_.width - c.width * container_->getScaleX(),
                 viewSize_.height - c.height * container_->getScaleY());
}

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::clampOffset(const Point& o) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the view rests at its top (or left) edge. Only
    // the axes the view scrolls along are held in range: the other keeps the
    // offset it was given (a horizontal strip may sit lower in its view).
    const bool clampX = direction_ == ScrollViewDirection::Horizontal || direction_ == ScrollViewDirection::Both;
    const bool clampY = direction_ == ScrollViewDirection::Vertical || direction_ == ScrollViewDirection::Both;
    return Point(clampX ? std::max(lo.x, std::min(hi.x, o.x)) : o.x,
                 clampY ? std::max(lo.y, std::min(hi.y, o.y)) : o.y);
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::stopOffsetAnimation() { container_->stopActionByTag(kOffsetActionTag); }

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    stopOffsetAnimation();
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    stopOffsetAnimation();
    Action* move = MoveTo::create(duration, offset);
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
}

void ScrollView::relocateContainer(bool animated) {
    const Point now = getContentOffset();
    const Point target = clampOffset(now);
    if (target == now) return;
    if (animated) {
        stopOffsetAnimation();
        Action* back = EaseSineOut::create(MoveTo::create(kBounceBackDuration, target));
        back->setTag(kOffsetActionTag);
        container_->runAction(back);
    } else {
        container_->setPosition(target);
    }
}

// ---------------------------------------------------------------------------
// Visibility
// ---------------------------------------------------------------------------

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    const Rect box = node->getParent() ? node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox())
                                       : node->boundingBox();
    return viewRectInWorld().intersectsRect(box);
}

bool ScrollView::isPointVisible(const Point& worldPoint) const { return viewRectInWorld().containsPoint(worldPoint); }

// ---------------------------------------------------------------------------
// Touch
// ---------------------------------------------------------------------------

void ScrollView::registerWithTouchDispatcher() {
    Director::sharedDirector()->touchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

bool ScrollView::touchBegan(Touch* touch) {
    if (touch_ || !visible_ || direction_ == ScrollViewDirection::None) return false;
    for (Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!isPointVisible(touch->getLocation())) return false;
    stopDeceleration();  // a finger catches a flick
    touch_ = touch;
    dragging_ = true;
    touchMoved_ = false;
    clock_ = lastMoveTime_ = 0;
    unsampledMove_ = Point();
    scheduleUpdate();  // the clock for the finger's speed
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (touch != touch_) return;
    if (!touchMoved_) {
        if (touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
        touchMoved_ = true;
        stopOffsetAnimation();
        // From here the finger scrolls: buttons under it let go.
        Director::sharedDirector()->touchDispatcher()->claimTouchExclusively(touch, this);
    }
    // The finger's movement in the container's parent space (this view).
    const Point now = convertToNodeSpace(touch->getLocation());
    const Point before = convertToNodeSpace(touch->getPreviousLocation());
    Point delta = now - before;
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0;
    const Point was = getContentOffset();
    const Point target = was + delta;
    container_->setPosition(bounceable_ ? target : clampOffset(target));

    // Moves that arrive within one frame add up; a velocity needs time.
    unsampledMove_ = unsampledMove_ + (getContentOffset() - was);
    if (clock_ > lastMoveTime_) {
        const float dt = clock_ - lastMoveTime_;
        const Point v(unsampledMove_.x / dt, unsampledMove_.y / dt);
        scrollVelocity_ = Point(v.x * 0.7f + scrollVelocity_.x * 0.3f, v.y * 0.7f + scrollVelocity_.y * 0.3f);
        unsampledMove_ = Point();
    }
    lastMoveTime_ = clock_;
}

void ScrollView::touchEnded(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    const bool flick = touchMoved_ && clock_ - lastMoveTime_ <= kFlickWindow && length(scrollVelocity_) >= kFlickSpeed;
    if (flick) {
        decelerating_ = true;  // update() carries it on
        return;
    }
    stopDeceleration();
    relocateContainer(true);
}

void ScrollView::touchCancelled(Touch* touch) { touchEnded(touch); }

void ScrollView::stopDeceleration() {
    decelerating_ = false;
    scrollVelocity_ = Point();
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    clock_ += dt;
    if (!decelerating_) return;
    const Point now = getContentOffset();
    Point next(now.x + scrollVelocity_.x * dt, now.y + scrollVelocity_.y * dt);
    if (!bounceable_) {
        const Point clamped = clampOffset(next);
        if (clamped.x != next.x) scrollVelocity_.x = 0;  // at an end: that axis stops
        if (clamped.y != next.y) scrollVelocity_.y = 0;
        next = clamped;
    }
    container_->setPosition(next);
    const bool past = clampOffset(next) != next;
    const float keep = std::exp(-(past ? kOverscrollDecelerationRate : kDecelerationRate) * dt);
    scrollVelocity_ = Point(scrollVelocity_.x * keep, scrollVelocity_.y * keep);
    if (length(scrollVelocity_) < kRestSpeed) {
        stopDeceleration();
        relocateContainer(true);
    }
}

void ScrollView::onExit() {
    // The dispatcher forgets our finger when we leave; so do we.
    touch_ = nullptr;
    dragging_ = false;
    touchMoved_ = false;
    stopDeceleration();
    Layer::onExit();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void ScrollView::visit(const AffineTransform& parentToWorld) {
    if (!visible_) return;
    if (!clipping_) {
        Layer::visit(parentToWorld);
        return;
    }
    const AffineTransform t = nodeToParentTransform().concat(parentToWorld);
    Renderer& r = Renderer::shared();
    r.pushScissor(t.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(parentToWorld);
    r.popScissor();
}

}  // namespace loom
