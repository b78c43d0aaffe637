// ActionManager: runs every node's actions, one step per frame. The
// director's scheduler drives it first in each frame.
//
// A target with actions is retained until its last action is removed.
// Actions may start, stop or remove nodes from inside their own step (a
// call-function action that replaces the scene, say): the action being
// stepped and its target stay alive until the step returns, and entries
// are compacted after the pass.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace loom {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (paused: held until resumeTarget).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are removed actions
        bool paused = false;
        std::size_t index = 0;  // in elements_
    };
    Element* find(const Node* target) const;
    void removeActionAt(Element* e, std::size_t index);
    // Drops removed slots, and the element once it is empty (deferred
    // while updating).
    void tidy(Element* e);
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace loom
