#include "rewards/DailyBonusMessage.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

using namespace loom;

DailyBonusMessage* DailyBonusMessage::create(Ref* target, const std::string& text, SEL_CallFuncO selector) {
    DailyBonusMessage* message = new DailyBonusMessage();
    if (!message->initPanel(target, selector)) {
        message->release();
        return nullptr;
    }
    message->messageText = text;
    message->setContent();
    message->autorelease();
    return message;
}

void DailyBonusMessage::setContent() {
    const Size size = getContentSize();
    Sprite* background = Sprite::create("DailyBonus/Popup/background.png");
    background->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    addChild(background);
    const Size b = background->getContentSize();

    MenuItemImage* okay = MenuItemImage::create("DailyBonus/Popup/okay.png", "DailyBonus/Popup/okay.png", this,
                                                loom_menu_selector(DailyBonusMessage::destroySelf));
    okay->setPosition(Point(0.5f * b.width, 0.385f * b.height));
    Menu* menu = Menu::create(okay);
    menu->setPosition(Point(0, 0));
    background->addChild(menu);

    const float fontSize = 22.0f / Director::sharedDirector()->contentScaleFactor();
    Label* text = Label::create(messageText, "Fonts/GROBOLD.ttf", fontSize);
    text->setHorizontalAlignment(TextHAlignment::Center);
    text->setColor(Color3B{0, 0, 0});
    text->setPosition(Point(0.51f * b.width, 0.542f * b.height));
    background->addChild(text);
}

void DailyBonusMessage::destroySelf(Ref*) {
    shrinkAway(loom_callfunc_selector(DailyBonusMessage::removeDailyBonusMessage));
}

void DailyBonusMessage::removeDailyBonusMessage() { notifyOwnerAndRemove(); }
