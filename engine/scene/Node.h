// Node: the element of the scene tree. Everything on screen is a node; a
// node draws itself (draw) and then its children (visit) in z-order.
//
// Geometry. A node sits at `position` in its parent's space. Its anchor
// point (fractions of the content size) is the pivot of scale and rotation
// and, unless ignoreAnchorPointForPosition(true), also the point that lands
// on `position`. Rotation is clockwise in degrees.
//
// Lifetime. Children are retained by their parent. removeFromParent (with
// cleanup, the default) stops the node's actions and scheduled calls, and
// those of its whole subtree. The tree may change while it is walked:
// visits iterate by index and re-check the bounds.
//
// Colour and opacity are carried by every node; drawing nodes (Sprite,
// LayerColor, Label) use the displayed values. With cascading enabled on a
// node, its displayed opacity (or colour) multiplies into its children's.
//
//     Sprite* s = Sprite::create("hand.png");
//     s->setPosition(Point(100, 200));
//     s->runAction(MoveBy::create(0.5f, Point(40, 0)));
//     layer->addChild(s, 20, kHandTag);
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/base/Size.h"

#include <functional>
#include <string>
#include <vector>

namespace loom {

class Action;
class ActionManager;
class Scheduler;
class Touch;

constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- Geometry ------------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // true: the node's origin (not its anchor) lands on its position.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }  // the x scale when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- Colour and opacity ----------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recompute displayed values from the parent's (called down the tree).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Identity ------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);  // retained
    Ref* getUserObject() const { return userObject_; }

    // --- Tree ------------------------------------------------------------------
    // Equal z-orders keep arrival order; children are kept sorted.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;  // the first with that tag
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);  // reorders within the parent
    bool isRunning() const { return running_; }

    // --- Lifecycle (called by the parent / director) -------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops actions and scheduled calls of this node and its subtree.
    virtual void cleanup();

    // --- Transforms and spaces -------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the node's origin.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rect (0, 0, content size) in the parent's space.
    Rect boundingBox() const;

    // --- Drawing ---------------------------------------------------------------
    // Visits with the parent's world transform computed from the tree (or
    // identity for a node without parent).
    void visit();
    // Draws this node and its visible children; parentToWorld is the
    // transform of the parent's space into the space being drawn.
    virtual void visit(const AffineTransform& parentToWorld);
    // Draws the node itself. renderTransform() is valid here.
    virtual void draw() {}
    // Draws this node alone, none of its children, with nodeToWorld as its
    // transform (into a render texture, a copy of what the screen shows);
    // the visit's transform is kept.
    void drawAlone(const AffineTransform& nodeToWorld);
    // The node-to-world transform of the visit in progress (or the last one).
    const AffineTransform& renderTransform() const { return renderTransform_; }
    // Scales every drawn opacity during a visit; whole-scene fades set it.
    static float drawOpacityScale();
    static void setDrawOpacityScale(float scale);
    // The pixels this node's own draw() shaded in the renderer's last frame
    // (in every target, what nodes it visited from there not counted); 0
    // when it was not drawn in that frame. Where a frame's fill goes.
    double ownShadedPixels() const;

    // --- Actions ----------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // --- Scheduling -----------------------------------------------------------
    // Per-frame update(dt), called while the node is running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Calls target->selector every `interval` seconds (0: every frame),
    // `repeat` extra times after the first call (kRepeatForever: forever),
    // starting after `delay`.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    // One call after `delay` seconds.
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    // Pauses or resumes this node's actions and scheduled calls.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    Node();
    void insertChild(Node* child, int zOrder);
    void visitChild(Node* child);
    // draw(), keeping what it shaded.
    void drawCounted();
    void detachChild(std::size_t index, bool cleanup);

    Point position_;
    Point anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    Color3B realColor_, displayedColor_;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int tag_ = kNodeTagInvalid;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;

    AffineTransform renderTransform_;
    double shadedPixels_ = 0;
    unsigned long shadedFrame_ = 0;
};

}  // namespace loom
