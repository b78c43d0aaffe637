// MenuItem: a touchable element of a Menu. It calls its callback (target +
// selector, or a std::function) with itself as the sender when activated.
// A disabled or invisible item ignores touches. Opacity cascades to the
// item's pictures, so fades on an item show.
#pragma once

#include "engine/base/Selectors.h"
#include "engine/scene/Node.h"

#include <functional>

namespace loom {

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(std::function<void(Ref*)> callback);
    ~MenuItem() override;
    bool init() override;

    void setTarget(Ref* target, SEL_MenuHandler selector);  // target not retained
    void setCallback(std::function<void(Ref*)> callback);
    Ref* getTarget() const { return target_; }

    // Calls the callback if the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item's area in its parent's space (the menu's).
    Rect rect() const;

protected:
    MenuItem();
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    std::function<void(Ref*)> callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace loom
