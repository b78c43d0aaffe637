// NotificationCenter: named posts to observers (target + selector).
//
//     NotificationCenter::shared().addObserver(this, loom_callfuncO_selector(Me::onForeground),
//                                              "event_come_to_foreground", nullptr);
//     NotificationCenter::shared().postNotification("event_come_to_foreground");
//
// An observer added with an object only hears posts of that object (or
// posts without one). Observers may add or remove observers while a post
// is delivered; a removed observer is not called again. A node that is
// destroyed stops observing; other observers remove themselves.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <memory>
#include <string>
#include <vector>

namespace loom {

class NotificationCenter {
public:
    static NotificationCenter& shared();

    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    bool hasObserver(const Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        std::string name;
        Ref* object;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace loom
