#include "engine/director/KeypadDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/director/KeypadDelegate.h"

#include <algorithm>

namespace loom {

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || hasDelegate(delegate)) return;
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref) ref->retain();
    entries_.push_back(Entry{delegate, ref});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& e : entries_)
        if (e.delegate == delegate && !e.removed) {
            e.removed = true;
            dirty_ = true;
        }
    if (!dispatching_ && dirty_) {
        dirty_ = false;
        std::vector<Entry> keep;
        for (Entry& e : entries_) {
            if (e.removed) {
                if (e.ref) e.ref->release();
            } else {
                keep.push_back(e);
            }
        }
        entries_.swap(keep);
    }
}

void KeypadDispatcher::removeAllDelegates() {
    std::vector<KeypadDelegate*> all;
    for (Entry& e : entries_) all.push_back(e.delegate);
    for (KeypadDelegate* d : all) removeDelegate(d);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

bool KeypadDispatcher::dispatchKey(Key key) {
    ++dispatching_;
    bool delivered = false;
    // Delegates added during the dispatch wait for the next key.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        KeypadDelegate* d = entries_[i].delegate;
        Ref* ref = entries_[i].ref;
        if (ref) ref->retain();
        if (key == Key::Back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
        if (ref) ref->release();
        delivered = true;
    }
    --dispatching_;
    if (!dispatching_ && dirty_) removeDelegate(nullptr);
    return delivered;
}

}  // namespace loom
