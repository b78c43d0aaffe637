// VorloPrivacyPolicyX: the information panel for parents. It drops in from
// the top with a header, a scrolling privacy and advertising notice, a
// "Privacy Policy" link that the host opens in its browser, and an accept
// button that records "VorloPrivacyPolicy" in the settings store and sends
// the panel back up. It stays in its parent, out of view, until the owner
// removes it.
//
//     auto* panel = VorloPrivacyPolicyX::create(this, nullptr);
//     addChild(panel, 80);
//
// The panel takes no touches itself: only its two buttons (and the notice's
// scroll view) react, and touches elsewhere reach what lies beneath.
#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace loom {
class Label;
class MenuItem;
class ScrollView;
class Sprite;
}  // namespace loom

class VorloPrivacyPolicyX : public loom::Layer {
public:
    // The panel never calls back; target and selector are kept for owners
    // that pass them.
    static VorloPrivacyPolicyX* create(loom::Ref* target, loom::SEL_CallFuncO selector);

    bool init() override;
    void onEnter() override;

    void setBackground();
    void setPrivacyText();

    void privacyPolicyLinkCallback(loom::Ref* sender = nullptr);
    void okayBtnCallback(loom::Ref* sender = nullptr);
    void removeFromParentWithAnimation(loom::Ref* sender = nullptr);

    // The notice as printed, with the deployment's address and e-mail.
    static std::string noticeText();

    static constexpr const char* kAcceptedKey = "VorloPrivacyPolicy";

    loom::Size windowSize;
    // The panel's scale on this screen: 1 on tablets, the fit to the
    // window's width on phones (its buttons and texts grow to their floors
    // inside it).
    float drawnScale = 1;
    // The band of the panel's picture the notice scrolls in.
    float textBottom = 0, textTop = 0;
    loom::Sprite* panelBackground = nullptr;
    loom::MenuItem* acceptButton = nullptr;
    loom::MenuItem* policyLink = nullptr;
    loom::ScrollView* textScroll = nullptr;
    loom::Label* noticeLabel = nullptr;
    loom::Ref* panelTarget = nullptr;  // not retained
    loom::SEL_CallFuncO panelSelector = nullptr;

protected:
    VorloPrivacyPolicyX() = default;
};
