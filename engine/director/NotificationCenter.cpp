#include "engine/director/NotificationCenter.h"

#include <algorithm>

namespace loom {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* center = new NotificationCenter();  // lives for the process
    return *center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    if (!target || !selector || hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, selector, name, object}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (auto& o : observers_)
        if (o->target == target) o->removed = true;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A snapshot: observers may change the list while they are called.
    std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (auto& o : snapshot) {
        if (o->removed || o->name != name) continue;
        if (o->object && object && o->object != object) continue;
        (o->target->*(o->selector))(object);
    }
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](auto& o) { return !o->removed && o->target == target && o->name == name; });
}

}  // namespace loom
