// MenuItemLabel: an item showing a label (any node; usually a Label). While
// pressed the label is scaled up slightly; while disabled it takes the
// disabled colour.
#pragma once

#include "engine/scene/MenuItem.h"

namespace loom {

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, std::function<void(Ref*)> callback);
    bool initWithLabel(Node* label);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& c) { disabledColor_ = c; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B colorBackup_;
    float originalScale_ = 1;
};

}  // namespace loom
