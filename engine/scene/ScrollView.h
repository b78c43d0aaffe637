// ScrollView: a window (view size) onto a larger container that the finger
// drags. The container's position is the content offset; it ranges from
// minContainerOffset() (content scrolled fully) to (0, 0). With bounce on,
// a drag may pull the content past its ends and it springs back on release;
// without it the offset is clamped. A flick carries on after release and
// slows down to rest. Drawing is clipped to the view.
//
//     ScrollView* s = ScrollView::create(Size(400, 600));
//     s->setDirection(ScrollViewDirection::Vertical);
//     s->getContainer()->addChild(menu);
//     s->setContentSize(Size(400, 1500));
//
// The container is a window-sized layer until setContentSize is called;
// getContentSize() and setContentSize() are the container's size.
#pragma once

#include "engine/scene/Layer.h"

namespace loom {

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void setDirection(ScrollViewDirection d) { direction_ = d; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }

    // The container's position.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    // Still moving by itself after a flick.
    bool isDecelerating() const { return decelerating_; }
    bool isTouchMoved() const { return touchMoved_; }

    // Whether a node's bounding box (or a world point) overlaps the visible
    // part of the view.
    bool isNodeVisible(const Node* node) const;
    bool isPointVisible(const Point& worldPoint) const;
    // The view's rect in world points.
    Rect viewRectInWorld() const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void visit(const AffineTransform& parentToWorld) override;
    void update(float dt) override;
    void onExit() override;

    // Distance a finger moves before it counts as a drag (points).
    static constexpr float kDragThreshold = 7;

private:
    ScrollView() = default;
    Point clampOffset(const Point& offset) const;
    void relocateContainer(bool animated);
    void stopOffsetAnimation();
    void stopDeceleration();

    Size viewSize_;
    Node* container_ = nullptr;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Touch* touch_ = nullptr;
    // Points per second of the finger's last moves, then of the flick.
    Point scrollVelocity_;
    bool decelerating_ = false;
    // Frame time since the finger came down, when it last moved, and the
    // movement not yet turned into a velocity (moves within one frame).
    float clock_ = 0;
    float lastMoveTime_ = 0;
    Point unsampledMove_;
};

}  // namespace loom
