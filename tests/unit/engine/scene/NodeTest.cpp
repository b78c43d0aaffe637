#include "../director/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

// Records its lifecycle notifications into a shared log.
class LoggingNode : public Node {
public:
    static LoggingNode* create(std::string name, std::vector<std::string>* log) {
        auto* n = new LoggingNode();
        n->name_ = std::move(name);
        n->log_ = log;
        n->autorelease();
        return n;
    }
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Node::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

void expectNear(const Point& actual, const Point& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace

// --- Transforms and spaces --------------------------------------------------

struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    bool ignoreAnchor;
    Size size;
    float sx, sy, rotation;
    Point local;     // a point in the node's space
    Point expected;  // where it lands in the parent's space
};

class NodeTransformTest : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsLocalPointsIntoParentAndBack) {
    const TransformCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->ignoreAnchorPointForPosition(c.ignoreAnchor);
    n->setPosition(c.position);
    n->setScaleX(c.sx);
    n->setScaleY(c.sy);
    n->setRotation(c.rotation);
    expectNear(n->nodeToParentTransform().apply(c.local), c.expected);
    expectNear(n->parentToNodeTransform().apply(c.expected), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"origin_anchor", {10, 20}, {0, 0}, false, {100, 50}, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"centre_anchor_counted", {100, 100}, {0.5f, 0.5f}, false, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}},
        TransformCase{"centre_anchor_ignored", {100, 100}, {0.5f, 0.5f}, true, {40, 20}, 1, 1, 0, {0, 0}, {100, 100}},
        TransformCase{"scale_about_anchor", {100, 100}, {0.5f, 0.5f}, false, {40, 20}, 2, 3, 0, {0, 0}, {60, 70}},
        // Clockwise: the local +x axis points down after 90 degrees.
        TransformCase{"rotate_90_clockwise", {50, 50}, {0, 0}, false, {10, 10}, 1, 1, 90, {10, 0}, {50, 40}},
        TransformCase{"rotate_about_centre", {50, 50}, {0.5f, 0.5f}, false, {20, 20}, 1, 1, 180, {20, 20}, {40, 40}},
        TransformCase{"ignored_anchor_still_pivots", {0, 0}, {0.5f, 0.5f}, true, {20, 20}, 2, 2, 0, {0, 0}, {-10, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, WorldConversionComposesTheParentChain) {
    Node* root = Node::create();
    root->setPosition(Point(100, 200));
    root->setScale(2);
    Node* child = Node::create();
    child->setPosition(Point(10, 5));
    child->setRotation(90);
    root->addChild(child);
    Node* leaf = Node::create();
    leaf->setPosition(Point(3, 0));
    child->addChild(leaf);

    // leaf origin: child space (3,0) -> rotated 90 cw -> (0,-3) + (10,5) = (10,2) -> *2 + (100,200)
    expectNear(leaf->convertToWorldSpace(Point(0, 0)), Point(120, 204));
    expectNear(leaf->convertToNodeSpace(Point(120, 204)), Point(0, 0));
    // Through world space and back into another node's space.
    Node* other = Node::create();
    other->setPosition(Point(20, 4));
    root->addChild(other);
    expectNear(other->convertToNodeSpace(leaf->convertToWorldSpace(Point())), Point(-10, -2));
}

TEST_F(EngineTest, AnchorRelativeConversionsAndBoundingBox) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(Point(100, 100));
    expectNear(n->convertToWorldSpaceAR(Point()), Point(100, 100));
    expectNear(n->convertToNodeSpaceAR(Point(110, 100)), Point(10, 0));
    n->setScale(2);
    const Rect box = n->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 60);
    EXPECT_FLOAT_EQ(box.origin.y, 80);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 40);
    // Edges belong to the box.
    EXPECT_TRUE(box.containsPoint(Point(140, 120)));
}

// --- Tree --------------------------------------------------------------------

TEST_F(EngineTest, ChildrenSortByZOrderKeepingArrivalForTies) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // Reordering counts as a new arrival among equals.
    parent->reorderChild(a, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    d->setZOrder(10);
    EXPECT_EQ(parent->getChildren().back(), d);
}

TEST_F(EngineTest, ChildByTagAndRemovalByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(EngineTest, AddingANodeThatHasAParentIsRefused) {
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
}

TEST_F(EngineTest, LifecycleNotificationsFollowTheRunningScene) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    LoggingNode* a = LoggingNode::create("a", &log);
    LoggingNode* b = LoggingNode::create("b", &log);
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(log.empty());
    director->runWithScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "b.enter", "a.finish", "b.finish"}));
    log.clear();
    // Adding to a running parent enters at once.
    LoggingNode* c = LoggingNode::create("c", &log);
    a->addChild(c);
    EXPECT_EQ(log, (std::vector<std::string>{"c.enter", "c.finish"}));
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.exit", "c.exit", "a.cleanup", "b.cleanup", "c.cleanup"}));
    EXPECT_FALSE(b->isRunning());
}

TEST_F(EngineTest, RemovalWithCleanupStopsActionsAndScheduledCalls) {
    Layer* layer = Layer::create();
    director->runWithScene(layer);
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveBy::create(1, Point(100, 0)));
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.1f, "later");
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    n->retain();
    n->removeFromParent();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    frames(30);
    EXPECT_EQ(calls, 0);
    n->release();
}

TEST_F(EngineTest, RemovalWithoutCleanupKeepsActionsForReuse) {
    Layer* layer = Layer::create();
    director->runWithScene(layer);
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveBy::create(1, Point(60, 0)));
    frames(15);
    n->retain();
    n->removeFromParentAndCleanup(false);
    // Off stage the action waits; back on stage it continues.
    const float x = n->getPositionX();
    frames(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    layer->addChild(n);
    n->release();
    frames(45);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
}

TEST_F(EngineTest, ActionsOnANodeBeforeItRunsStartWhenItEnters) {
    Layer* layer = Layer::create();
    director->runWithScene(layer);
    Node* n = Node::create();
    n->runAction(MoveTo::create(0.5f, Point(30, 0)));
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    layer->addChild(n);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(EngineTest, ANodeCanRemoveItselfFromItsOwnCallback) {
    Layer* layer = Layer::create();
    director->runWithScene(layer);
    Node* n = Node::create();
    layer->addChild(n);
    bool after = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create([&] { after = true; }), nullptr));
    frames(10);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The sequence was stopped by the removal's cleanup: nothing runs after it.
    EXPECT_FALSE(after);
}

// --- Colour and opacity --------------------------------------------------------

TEST_F(EngineTest, OpacityCascadesOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // The child does not cascade: its own children keep their opacity.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    // A child added later picks up the parent's displayed opacity.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(EngineTest, ColourCascadesMultiplying) {
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor(Color3B{255, 128, 0});
    child->setColor(Color3B{128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    EXPECT_EQ(child->getColor(), (Color3B{128, 255, 255}));
}
