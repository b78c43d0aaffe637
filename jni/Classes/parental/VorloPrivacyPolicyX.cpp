#include "parental/VorloPrivacyPolicyX.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "parental/ExitLinks.h"
#include "parental/PrivacyPolicySettings.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

const char* const kBackground = "VorloParentalControls/ppx_background.png";
const char* const kHeader = "VorloParentalControls/ppx_header.png";
const char* const kAccept = "VorloParentalControls/ppx_accept.png";
const char* const kAppIcon = "Icon@2x.png";
const char* const kFont = "Arial";

}  // namespace

// ------------------------------------------------------------------ Creation

VorloPrivacyPolicyX* VorloPrivacyPolicyX::create(Ref* target, SEL_CallFuncO selector) {
    auto* panel = new VorloPrivacyPolicyX();
    panel->panelTarget = target;
    panel->panelSelector = selector;
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool VorloPrivacyPolicyX::init() {
    if (!Layer::init()) return false;
    windowSize = Director::sharedDirector()->winSize();
    setContentSize(windowSize);
    // The panel owns the screen: only its link, its text and OK take touches.
    setModal(true);
    drawnScale = ScreenFit::panelScale(Sprite::create(kBackground)->getContentSize().width);
    setBackground();
    setPrivacyText();
    // Scaled about the window's centre to fit a narrow frame.
    if (drawnScale < 1.0f) setScale(drawnScale);
    return true;
}

void VorloPrivacyPolicyX::onEnter() {
    Layer::onEnter();
    // From just above the screen it drops into place and wobbles.
    setPosition(Point(0, windowSize.height));
    runAction(EaseElasticOut::create(MoveBy::create(3.0f, Point(0, -getContentSize().height)), 0.5f));
}

// ------------------------------------------------------------------ Contents

void VorloPrivacyPolicyX::setBackground() {
    panelBackground = Sprite::create(kBackground);
    panelBackground->setPosition(Point(0.5f * windowSize.width, 0.5f * windowSize.height));
    addChild(panelBackground);
    // The panel hides what is under it: that is not drawn there.
    OpaqueCover::shared().keep(panelBackground);
    const Size b = panelBackground->getContentSize();

    Sprite* header = Sprite::create(kHeader);
    const Size h = header->getContentSize();
    header->setPosition(Point(0.5f * b.width, b.height - 0.5f * h.height));
    panelBackground->addChild(header);
    OpaqueCover::shared().keep(header);

    Sprite* icon = Sprite::create(kAppIcon);
    icon->setPosition(Point(0.9f * icon->getContentSize().width, 0.5f * h.height));
    header->addChild(icon);

    const float factor = Director::sharedDirector()->contentScaleFactor();
    Label* linkText =
        Label::create("Privacy Policy", kFont, ScreenFit::fontSize(20.0f / factor, ScreenFit::kParentTextSp, drawnScale));
    linkText->setColor(Color3B{0, 0, 255});
    policyLink = MenuItemLabel::create(linkText, this, loom_menu_selector(VorloPrivacyPolicyX::privacyPolicyLinkCallback));
    // The text stays where it is; the place a finger takes it is a
    // finger's size around it.
    const Size l = policyLink->getContentSize();
    const float least = ScreenFit::pixelsForMm(ScreenFit::kTargetMm) / drawnScale;
    const Size target(std::max(l.width, least), std::max(l.height, least));
    policyLink->setContentSize(target);
    linkText->setPosition(Point(0.5f * (target.width - l.width), 0.5f * (target.height - l.height)));

    // OK at the bottom, the link above it, both centred and inside the
    // panel's frame; the notice fills the rest up to the header.
    acceptButton = MenuItemImage::create(kAccept, kAccept, this, loom_menu_selector(VorloPrivacyPolicyX::okayBtnCallback));
    acceptButton->setScale(ScreenFit::targetScale(1, acceptButton->getContentSize(), drawnScale));
    const float acceptHeight = acceptButton->getScaleY() * acceptButton->getContentSize().height;
    const float bottom = 0.03f * b.height;
    acceptButton->setPosition(Point(0.5f * b.width, bottom + 0.5f * acceptHeight));
    policyLink->setPosition(Point(0.5f * b.width, bottom + acceptHeight + 0.01f * b.height + 0.5f * target.height));
    textBottom = policyLink->getPositionY() + 0.5f * target.height + 0.01f * b.height;
    textTop = b.height - h.height - 0.02f * b.height;

    Menu* menu = Menu::create(acceptButton, policyLink);
    menu->setPosition(Point(0, 0));
    panelBackground->addChild(menu, 1);
}

std::string VorloPrivacyPolicyX::noticeText() {
    return std::string(
               "PRIVACY POLICY:\nAs a designer of kids games, we understand how important privacy is in this "
               "modern, digital world. You can read our privacy policy here: ") +
           PrivacyPolicySettings::kPrintedAddress +
           ".\n\n"
           "ADVERTISEMENT:\nThis app contains advertisements which may take you outside of our app.\n\n"
           "NEED HELP?\nContact us with any questions or comments: " +
           PrivacyPolicySettings::kSupportEmail;
}

void VorloPrivacyPolicyX::setPrivacyText() {
    const Size b = panelBackground->getContentSize();

    textScroll = ScrollView::create(Size(0.94f * b.width, std::max(0.1f * b.height, textTop - textBottom)));
    textScroll->setPosition(Point(0.03f * b.width, textBottom));
    textScroll->setDirection(ScrollViewDirection::Vertical);
    textScroll->setBounceable(true);
    textScroll->setContentSize(Size(0.94f * b.width, 0.9f * b.height));
    panelBackground->addChild(textScroll);

    // The notice's size is cut to whole points; the link's is not.
    const float fontSize = std::max(std::floor(20.0f / Director::sharedDirector()->contentScaleFactor()),
                                    std::ceil(ScreenFit::fontSize(0, ScreenFit::kParentTextSp, drawnScale)));
    noticeLabel = Label::create(noticeText(), kFont, fontSize, Size(0.9f * b.width, b.height), TextHAlignment::Left,
                                TextVAlignment::Top);
    noticeLabel->setColor(Color3B{0, 0, 0});

    const Size labelSize = noticeLabel->getContentSize();
    LayerColor* holder = LayerColor::create(Color4B{255, 255, 255, 0}, labelSize.width, labelSize.height);
    textScroll->getContainer()->addChild(holder);
    noticeLabel->setPosition(Point(0.5f * labelSize.width, 0.4f * b.height));
    holder->addChild(noticeLabel);

    textScroll->setContentOffset(Point(0, textScroll->minContainerOffset().y), false);
}

// ------------------------------------------------------------------ Buttons

void VorloPrivacyPolicyX::privacyPolicyLinkCallback(Ref*) { ExitLinks::open(PrivacyPolicySettings::kPolicyUrl); }

void VorloPrivacyPolicyX::okayBtnCallback(Ref*) {
    SettingsStore& settings = SettingsStore::shared();
    settings.setBoolForKey(kAcceptedKey, true);
    settings.flush();
    removeFromParentWithAnimation(nullptr);
}

void VorloPrivacyPolicyX::removeFromParentWithAnimation(Ref*) {
    // Rises out of view and stays in its parent (the owner removes it),
    // hidden; it leaves the screen to what is beneath at once.
    setModal(false);
    const float rise = 1.5f * panelBackground->getContentSize().height;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Point(0, rise)), 1.5f), Hide::create()));
}
