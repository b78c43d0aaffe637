#include "rewards/DailyBonusBoard.h"

#include <cstdio>

#include "app/BaseItem.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "rewards/DailyBonus.h"

using namespace loom;

namespace {

const char* const kFont = "Fonts/GROBOLD.ttf";
const char* const kDayBox = "DailyBonus/StatusBoard/day_box.png";
const char* const kLastBox = "DailyBonus/StatusBoard/box_last.png";

Label* blackLabel(const std::string& text, float scale) {
    Label* label = Label::create(text, kFont, 17.5f / Director::sharedDirector()->contentScaleFactor());
    label->setColor(Color3B{0, 0, 0});
    label->setScale(scale);
    return label;
}

}  // namespace

DailyBonusBoard* DailyBonusBoard::create(Ref* target, SEL_CallFuncO selector) {
    DailyBonusBoard* board = new DailyBonusBoard();
    if (!board->initPanel(target, selector)) {
        board->release();
        return nullptr;
    }
    board->setContent();
    board->autorelease();
    return board;
}

void DailyBonusBoard::setContent() {
    const Size size = getContentSize();
    Sprite* background = Sprite::create("DailyBonus/StatusBoard/background.png");
    background->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    addChild(background);
    const Size b = background->getContentSize();

    MenuItemImage* close = MenuItemImage::create("DailyBonus/StatusBoard/cross.png",
                                                 "DailyBonus/StatusBoard/cross.png", this,
                                                 loom_menu_selector(DailyBonusBoard::destroySelf));
    close->setPosition(Point(0.85f * b.width, 0.76f * b.height));
    Menu* menu = Menu::create(close);
    menu->setPosition(Point(0, 0));
    background->addChild(menu);

    DailyBonus::ItemList& items = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    const int n = static_cast<int>(items.size());
    ScrollView* strip = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            Sprite* box = Sprite::create(kLastBox);
            box->setPosition(Point(0.5f * b.width, 0.42f * b.height));
            background->addChild(box);
            addBoxContent(box, i, items[i]);
            continue;
        }
        Sprite* box = Sprite::create(kDayBox);
        const float dayWidth = box->getContentSize().width;
        if (!strip) {
            strip = ScrollView::create(Size(0.694f * b.width, 0.65f * b.height));
            strip->setPosition(Point(0.155f * b.width, 0.045f * b.height));
            strip->setDirection(ScrollViewDirection::Horizontal);
            strip->setBounceable(true);
            strip->setContentSize(Size(n * 1.1f * dayWidth, 0.78f * b.height));
            strip->setContentOffset(Point(0, -0.2f * b.height), false);
            background->addChild(strip, 1);
        }
        const int k = i + 1;
        box->setPosition(Point((b.width + 1.5f * dayWidth) * (0.12f * k - 0.1f), 0.667f * b.height));
        strip->getContainer()->addChild(box);
        addBoxContent(box, i, items[i]);
    }
}

void DailyBonusBoard::addBoxContent(Sprite* box, int index, BaseItem* item) {
    const Size s = box->getContentSize();
    char day[24];
    std::snprintf(day, sizeof day, "Day%i", index + 1);
    Label* dayLabel = blackLabel(day, 1.5f);
    dayLabel->setPosition(Point(0.5f * s.width, 0.8f * s.height));
    box->addChild(dayLabel, 1);

    Sprite* picture = Sprite::create(item->getGridImageName());
    picture->setPosition(Point(0.5f * s.width, 0.39f * s.height));
    picture->setScale(0.5f);
    box->addChild(picture);

    Label* kind = blackLabel(item->category, 1.0f);
    kind->setPosition(Point(0.5f * s.width, 0.124f * s.height));
    box->addChild(kind, 1);

    if (!item->locked) {
        Sprite* tick = Sprite::create("DailyBonus/StatusBoard/tick.png");
        tick->setPosition(Point(0.5f * s.width, 0.4f * s.height));
        box->addChild(tick, 1);
    }
}

void DailyBonusBoard::destroySelf(Ref*) {
    shrinkAway(loom_callfunc_selector(DailyBonusBoard::removeDailyBonusBoard));
}

void DailyBonusBoard::removeDailyBonusBoard() { notifyOwnerAndRemove(); }
