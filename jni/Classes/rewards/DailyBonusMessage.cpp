#include "rewards/DailyBonusMessage.h"

#include <algorithm>

#include "app/ScreenFit.h"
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

    // Its scale on screen (the owner's fit): the text and OK reach their
    // floors inside it.
    const float drawn = ScreenFit::panelScale(b.width);
    MenuItemImage* okay = MenuItemImage::create("DailyBonus/Popup/okay.png", "DailyBonus/Popup/okay.png", this,
                                                loom_menu_selector(DailyBonusMessage::destroySelf));
    const float okayScale = ScreenFit::targetScale(1, okay->getContentSize(), drawn);
    if (okayScale != 1.0f) okay->setScale(okayScale);
    okay->setPosition(Point(0.5f * b.width, 0.385f * b.height));
    Menu* menu = Menu::create(okay);
    menu->setPosition(Point(0, 0));
    background->addChild(menu);

    const float artSize = 22.0f / Director::sharedDirector()->contentScaleFactor();
    const float fontSize = ScreenFit::fontSize(artSize, ScreenFit::kChildTextSp, drawn);
    Label* text = nullptr;
    if (fontSize <= artSize) {
        text = Label::create(messageText, "Fonts/GROBOLD.ttf", fontSize);
        text->setHorizontalAlignment(TextHAlignment::Center);
        text->setPosition(Point(0.51f * b.width, 0.542f * b.height));
    } else {
        // Larger than the art's lines allow: the sentence wraps to the
        // panel's width below the gift, and OK moves down below it.
        std::string flowing;
        for (char c : messageText) {
            const char put = c == '\n' ? ' ' : c;
            if (put == ' ' && (flowing.empty() || flowing.back() == ' ')) continue;
            flowing += put;
        }
        text = Label::create(flowing, "Fonts/GROBOLD.ttf", fontSize, Size(0.88f * b.width, 0), TextHAlignment::Center);
        const float top = 0.7f * b.height;
        text->setPosition(Point(0.5f * b.width, top - 0.5f * text->getContentSize().height));
        const float below = top - text->getContentSize().height - 0.02f * b.height -
                            0.5f * okayScale * okay->getContentSize().height;
        okay->setPositionY(std::max(0.26f * b.height, std::min(0.385f * b.height, below)));
    }
    text->setColor(Color3B{0, 0, 0});
    background->addChild(text);
}

void DailyBonusMessage::destroySelf(Ref*) {
    shrinkAway(loom_callfunc_selector(DailyBonusMessage::removeDailyBonusMessage));
}

void DailyBonusMessage::removeDailyBonusMessage() { notifyOwnerAndRemove(); }
