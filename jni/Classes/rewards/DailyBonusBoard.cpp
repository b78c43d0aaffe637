#include "rewards/DailyBonusBoard.h"

#include <algorithm>
#include <cstdio>

#include "app/BaseItem.h"
#include "app/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "app/ScreenFit.h"
#include "rewards/DailyBonus.h"

using namespace loom;

namespace {

const char* const kFont = "Fonts/GROBOLD.ttf";
const char* const kBackground = "DailyBonus/StatusBoard/background.png";
const char* const kClose = "DailyBonus/StatusBoard/cross.png";
const char* const kDayBox = "DailyBonus/StatusBoard/day_box.png";
const char* const kLastBox = "DailyBonus/StatusBoard/box_last.png";

// A label of the board at `scale`, its font at least a child's reading
// size once drawn at `drawn` (the scale of what holds it on the screen).
Label* blackLabel(const std::string& text, float scale, float drawn) {
    const float size = 17.5f / Director::sharedDirector()->contentScaleFactor();
    Label* label = Label::create(text, kFont, ScreenFit::fontSize(size, ScreenFit::kChildTextSp, drawn * scale));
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

std::vector<std::string> DailyBonusBoard::pictures() {
    std::vector<std::string> out = {kBackground, kClose, kDayBox, kLastBox};
    for (BaseItem* item : DailyBonus::dailyLoginBouns()->getBonusItemsList()) out.push_back(item->getGridImageName());
    return out;
}

void DailyBonusBoard::setContent() {
    const Size size = getContentSize();
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    addChild(background);
    // The board hides the home screen under it: that is not drawn there.
    OpaqueCover::shared().keep(background);
    const Size b = background->getContentSize();
    // The board's scale once it has grown in (the owner's fit).
    drawnScale = ScreenFit::panelScale(b.width);

    MenuItemImage* close = MenuItemImage::create(kClose, kClose, this,
                                                 loom_menu_selector(DailyBonusBoard::destroySelf));
    close->setScale(ScreenFit::targetScale(1, close->getContentSize(), drawnScale));
    close->setPosition(Point(0.85f * b.width, 0.76f * b.height));
    Menu* menu = Menu::create(close);
    menu->setPosition(Point(0, 0));
    background->addChild(menu);

    DailyBonus::ItemList& items = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    const int n = static_cast<int>(items.size());
    ScrollView* strip = nullptr;
    const Size day = Sprite::create(kDayBox)->getContentSize();
    layOutDayBoxes(day);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            Sprite* box = Sprite::create(kLastBox);
            box->setPosition(Point(0.5f * b.width, 0.42f * b.height));
            background->addChild(box);
            addBoxContent(box, i, items[i], 1, 1);
            addLastBoxTaps(box, items[i], strip);
            continue;
        }
        Sprite* box = Sprite::create(kDayBox);
        const float dayWidth = day.width;
        if (!strip) {
            strip = ScrollView::create(Size(0.694f * b.width, 0.65f * b.height));
            strip->setPosition(Point(0.155f * b.width, 0.045f * b.height));
            strip->setDirection(ScrollViewDirection::Horizontal);
            strip->setBounceable(true);
            strip->setContentSize(Size(n * 1.1f * dayWidth * dayBoxScale * dayBoxWide, 0.78f * b.height));
            strip->setContentOffset(Point(0, -0.2f * b.height), false);
            background->addChild(strip, 1);
        }
        const int k = i + 1;
        box->setPosition(Point((b.width + 1.5f * dayWidth) * (0.12f * k - 0.1f) * dayBoxScale * dayBoxWide,
                              0.667f * b.height));
        if (dayBoxScale != 1.0f || dayBoxWide != 1.0f) {
            box->setScaleX(dayBoxScale * dayBoxWide);
            box->setScaleY(dayBoxScale);
        }
        strip->getContainer()->addChild(box);
        addBoxContent(box, i, items[i], dayBoxScale, dayBoxWide);
        // The whole of a small box answers a tap.
        if (items[i]->locked) addLockedTap(box, items[i], Rect(Point(), box->getContentSize()));
    }
}

void DailyBonusBoard::layOutDayBoxes(const Size& day) {
    // A small box grows until its day label reads at a child's size, and
    // widens until its strip's name fits in it.
    const float size = 17.5f / Director::sharedDirector()->contentScaleFactor();
    const float dayFont = 1.5f * size * drawnScale;
    dayBoxScale = std::max(1.0f, ScreenFit::fontSize(dayFont, ScreenFit::kChildTextSp) / dayFont);
    float widest = 0;
    for (BaseItem* item : DailyBonus::dailyLoginBouns()->getBonusItemsList()) {
        Label* name = blackLabel(item->category, 1, drawnScale * dayBoxScale);
        widest = std::max(widest, name->getContentSize().width);
    }
    // Names raised to the floor get a margin; the art's own nearly fill it.
    const bool raised = ScreenFit::fontSize(size, ScreenFit::kChildTextSp, drawnScale * dayBoxScale) > size;
    dayBoxWide = std::max(1.0f, widest / ((raised ? 0.85f : 0.98f) * day.width));
}

void DailyBonusBoard::addBoxContent(Sprite* box, int index, BaseItem* item, float scale, float wide) {
    const Size s = box->getContentSize();
    const float drawn = drawnScale * scale;
    // A box widened for its name keeps what it holds in shape.
    auto keepShape = [wide](Node* node) { node->setScaleX(node->getScaleX() / wide); };
    char day[24];
    std::snprintf(day, sizeof day, "Day%i", index + 1);
    Label* dayLabel = blackLabel(day, 1.5f, drawn);
    dayLabel->setPosition(Point(0.5f * s.width, 0.8f * s.height));
    keepShape(dayLabel);
    box->addChild(dayLabel, 1);

    Sprite* picture = Sprite::create(item->getGridImageName());
    picture->setPosition(Point(0.5f * s.width, 0.39f * s.height));
    picture->setScale(0.5f);
    keepShape(picture);
    box->addChild(picture);

    Label* kind = blackLabel(item->category, 1.0f, drawn);
    kind->setPosition(Point(0.5f * s.width, 0.124f * s.height));
    keepShape(kind);
    box->addChild(kind, 1);

    if (!item->locked) {
        Sprite* tick = Sprite::create("DailyBonus/StatusBoard/tick.png");
        tick->setPosition(Point(0.5f * s.width, 0.4f * s.height));
        keepShape(tick);
        box->addChild(tick, 1);
    }
}

void DailyBonusBoard::addLastBoxTaps(Sprite* box, BaseItem* item, ScrollView* strip) {
    if (!item->locked) return;
    const Size s = box->getContentSize();
    if (!strip || strip->getContainer()->getChildren().empty()) {
        addLockedTap(box, item, Rect(0, 0, s.width, s.height));
        return;
    }
    // The strip's row crosses the last box: the box answers above and
    // below it, so no target of its own lies under a small box's.
    float rowBottom = s.height, rowTop = 0;
    Node* row = strip->getContainer();
    for (Node* day : row->getChildren()) {
        const Rect r = day->boundingBox();
        for (float y : {r.minY(), r.maxY()}) {
            const float inBox = box->convertToNodeSpace(row->convertToWorldSpace(Point(r.minX(), y))).y;
            rowBottom = std::min(rowBottom, inBox);
            rowTop = std::max(rowTop, inBox);
        }
    }
    rowBottom = std::max(0.0f, rowBottom);
    rowTop = std::min(s.height, rowTop);
    if (rowBottom > 0) addLockedTap(box, item, Rect(0, 0, s.width, rowBottom));
    if (rowTop < s.height) addLockedTap(box, item, Rect(0, rowTop, s.width, s.height - rowTop));
}

void DailyBonusBoard::addLockedTap(Sprite* box, BaseItem* item, const Rect& area) {
    // The bonus list keeps its items for the process.
    MenuItem* tap = MenuItem::create([this, item, box](Ref*) {
        if (!item->locked) return;  // granted since the board opened
        // A box scrolled out of the strip's sight takes no tap.
        auto* strip = box->getParent() ? dynamic_cast<ScrollView*>(box->getParent()->getParent()) : nullptr;
        if (strip && !strip->isNodeVisible(box)) return;
        SoundManager::sharedSoundManager()->playStripPickSound();
        if (onLockedTap) onLockedTap(item);
    });
    tap->setContentSize(area.size);
    tap->setPosition(Point(area.midX(), area.midY()));
    Menu* menu = Menu::create(tap);
    menu->setPosition(Point(0, 0));
    box->addChild(menu, 2);
}

void DailyBonusBoard::destroySelf(Ref*) {
    shrinkAway(loom_callfunc_selector(DailyBonusBoard::removeDailyBonusBoard));
}

void DailyBonusBoard::removeDailyBonusBoard() { notifyOwnerAndRemove(); }
