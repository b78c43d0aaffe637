/*
 * Steps actions grouped by the node they run on. elements_ fixes the stepping order and byTarget_
 * finds a node's entry; both point to the same Element, so an entry must join or leave the two
 * together. Removing an action only empties its slot. While update() walks the lists, erasing is
 * put off through dirty_ and done by compact() afterwards, which keeps the indexes of the running
 * loops valid.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace loom {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A set target marks an action as running; it can serve only one node at a time.
    if (action->getTarget()) {
        log("ActionManager: action is already running on a node; run a clone instead");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        // The paused argument counts only when the element is created; a node that already has one
        // keeps its current state.
        e->paused = paused;
        e->index = elements_.size();
        // One reference per element, however many actions it holds; tidy() gives it back.
        target->retain();
        elements_.push_back(e);
        byTarget_.emplace(target, e);
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// Leaves the vector's length alone, so the caller must follow up with tidy() or set dirty_. The
// slot is emptied before stop(), so a nested removal of the same action finds null and cannot
// release it twice.
void ActionManager::removeActionAt(Element* e, std::size_t index) {
    Action* a = e->actions[index];
    if (!a) return;
    e->actions[index] = nullptr;
    if (a->getTarget()) a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] == action) {
            removeActionAt(e, i);
            break;
        }
    tidy(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeActionAt(e, i);
            break;
        }
    tidy(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) removeActionAt(e, i);
    tidy(e);
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        for (std::size_t j = 0; j < e->actions.size(); ++j) removeActionAt(e, j);
    }
    // Inside update(), compact() returns at once and this flag makes the end of the pass do the
    // work.
    dirty_ = true;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<unsigned int>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions added during the pass start stepping next frame.
    const std::size_t nElements = elements_.size();
    for (std::size_t i = 0; i < nElements; ++i) {
        Element* e = elements_[i];
        // Read when this element's turn comes: an action added to it earlier in the pass is
        // included, one added by its own actions is not.
        const std::size_t nActions = e->actions.size();
        for (std::size_t j = 0; j < nActions && !e->paused; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            a->retain();  // its own callback may remove it
            a->step(dt);
            // If the step already removed the action, the slot no longer holds it and the
            // manager's reference is gone, so it must not be removed again.
            if (e->actions[j] == a && a->isDone()) {
                removeActionAt(e, j);
                dirty_ = true;
            }
            a->release();
        }
    }
    // Must be cleared first, as compact() does nothing while it is set.
    updating_ = false;
    compact();
}

void ActionManager::tidy(Element* e) {
    if (updating_) {
        dirty_ = true;
        return;
    }
    auto& v = e->actions;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    if (!v.empty()) return;
    byTarget_.erase(e->target);
    // Fills the gap with the last element instead of shifting: removing A from [A, B, C] gives [C,
    // B], and C's index becomes 0.
    Element* last = elements_.back();
    elements_[e->index] = last;
    last->index = e->index;
    elements_.pop_back();
    // Deferred release: the target may be in the middle of a call of its own.
    e->target->autorelease();
    delete e;
}

void ActionManager::compact() {
    if (updating_ || !dirty_) return;
    dirty_ = false;
    // Goes backwards because tidy() moves the last element into the freed slot; that element has
    // already been visited.
    for (std::size_t i = elements_.size(); i-- > 0;) {
        if (i < elements_.size()) tidy(elements_[i]);
    }
}

}  // namespace loom
