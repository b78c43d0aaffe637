#include "engine/director/TouchDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/director/TouchDelegate.h"

#include <algorithm>

namespace loom {

TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

void TouchDispatcher::releaseHandler(Handler& h) {
    if (h.ref) h.ref->release();
    h.ref = nullptr;
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(Handler{delegate, nullptr, priority, false, false, false, {}});
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(Handler{delegate, nullptr, priority, true, swallowsTouches, false, {}});
}

void TouchDispatcher::add(Handler h) {
    if (!h.delegate || hasDelegate(h.delegate)) return;
    h.ref = dynamic_cast<Ref*>(h.delegate);
    if (h.ref) h.ref->retain();
    if (dispatching_) {
        pending_.push_back(std::move(h));
        return;
    }
    // Targeted before standard; by priority; ahead of equal priorities.
    auto it = std::lower_bound(handlers_.begin(), handlers_.end(), h, [](const Handler& a, const Handler& b) {
        if (a.targeted != b.targeted) return a.targeted;
        return a.priority < b.priority;
    });
    handlers_.insert(it, std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto* list : {&handlers_, &pending_})
        for (Handler& h : *list)
            if (h.delegate == delegate) h.removed = true;
    if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&handlers_, &pending_})
        for (Handler& h : *list) h.removed = true;
    if (!dispatching_) applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto& h : handlers_)
        if (h.delegate == delegate && !h.removed) {
            Handler copy{h.delegate, nullptr, priority, h.targeted, h.swallows, false, {}};
            removeDelegate(delegate);
            add(copy);
            return;
        }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (auto* list : {&handlers_, &pending_})
        for (const Handler& h : *list)
            if (h.delegate == delegate && !h.removed) return true;
    return false;
}

void TouchDispatcher::applyPending() {
    for (Handler& h : handlers_)
        if (h.removed) releaseHandler(h);
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    std::vector<Handler> pending;
    pending.swap(pending_);
    for (Handler& h : pending) {
        if (h.removed) {
            releaseHandler(h);
            continue;
        }
        // add() retains again; drop the reference taken when it was queued.
        Ref* ref = h.ref;
        h.ref = nullptr;
        add(std::move(h));
        if (ref) ref->release();
    }
}

void TouchDispatcher::touchesBegan(const TouchSet& touches) { dispatch(touches, Phase::Began); }
void TouchDispatcher::touchesMoved(const TouchSet& touches) { dispatch(touches, Phase::Moved); }
void TouchDispatcher::touchesEnded(const TouchSet& touches) { dispatch(touches, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const TouchSet& touches) { dispatch(touches, Phase::Cancelled); }

void TouchDispatcher::dispatch(const TouchSet& touches, Phase phase) {
    if (!dispatchEvents_ && phase == Phase::Began) return;
    ++dispatching_;
    // Retain what we hand out so handlers can drop scenes mid-event.
    for (Touch* t : touches) t->retain();
    TouchSet remaining = touches;

    const std::size_t count = handlers_.size();
    for (Touch* touch : touches) {
        for (std::size_t i = 0; i < count; ++i) {
            Handler& h = handlers_[i];
            if (!h.targeted) break;
            if (h.removed) continue;
            auto claimed = std::find(h.claimed.begin(), h.claimed.end(), touch);
            const bool isClaimed = claimed != h.claimed.end();
            bool swallow = false;
            if (phase == Phase::Began) {
                if (!dispatchEvents_) break;
                if (h.ref) h.ref->retain();
                const bool took = h.delegate->touchBegan(touch);
                if (took && !h.removed) {
                    handlers_[i].claimed.push_back(touch);
                    swallow = handlers_[i].swallows;
                }
                if (handlers_[i].ref) handlers_[i].ref->release();
            } else if (isClaimed) {
                // While events are off (a transition), claimed touches still
                // end, so handlers are never left holding a finger.
                if (phase == Phase::Moved && !dispatchEvents_) continue;
                if (phase != Phase::Moved) h.claimed.erase(claimed);
                Ref* ref = h.ref;
                TouchDelegate* d = h.delegate;
                const bool swallows = h.swallows;
                if (ref) ref->retain();
                if (phase == Phase::Moved)
                    d->touchMoved(touch);
                else if (phase == Phase::Ended)
                    d->touchEnded(touch);
                else
                    d->touchCancelled(touch);
                if (ref) ref->release();
                swallow = swallows;
            }
            if (swallow) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }

    if (!remaining.empty() && dispatchEvents_) {
        for (std::size_t i = 0; i < count; ++i) {
            Handler& h = handlers_[i];
            if (h.targeted || h.removed) continue;
            Ref* ref = h.ref;
            TouchDelegate* d = h.delegate;
            if (ref) ref->retain();
            switch (phase) {
                case Phase::Began: d->touchesBegan(remaining); break;
                case Phase::Moved: d->touchesMoved(remaining); break;
                case Phase::Ended: d->touchesEnded(remaining); break;
                case Phase::Cancelled: d->touchesCancelled(remaining); break;
            }
            if (ref) ref->release();
        }
    }

    for (Touch* t : touches) t->release();
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::claimTouchExclusively(Touch* touch, TouchDelegate* owner) {
    ++dispatching_;
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler& h = handlers_[i];
        if (!h.targeted || h.removed || h.delegate == owner) continue;
        auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
        if (it == h.claimed.end()) continue;
        h.claimed.erase(it);
        TouchDelegate* d = h.delegate;
        Ref* ref = h.ref;
        if (ref) ref->retain();
        d->touchCancelled(touch);
        if (ref) ref->release();
    }
    if (--dispatching_ == 0) applyPending();
}

}  // namespace loom
