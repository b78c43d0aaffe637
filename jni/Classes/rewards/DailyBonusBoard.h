// DailyBonusBoard: the status board of the daily bonus, opened by the home
// screen's daily bonus button. One box per bonus item, labelled Day1, Day2,
// and so on, with the item's picture and type name and a tick when it is
// unlocked; the last item has a box of its own, the others scroll in a
// horizontal strip that crosses it. Built once from the list as it is at
// creation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rewards/BonusPanel.h"

namespace loom {
class ScrollView;
class Sprite;
struct Rect;
}

class BaseItem;

class DailyBonusBoard : public BonusPanel {
public:
    static DailyBonusBoard* create(loom::Ref* target, loom::SEL_CallFuncO selector);
    // The pictures a board made now shows (the home screen loads them ahead,
    // so that opening the board does not decode them).
    static std::vector<std::string> pictures();

    void setContent();
    // The close button: shrink, then removeDailyBonusBoard.
    void destroySelf(loom::Ref* sender);
    void removeDailyBonusBoard();

    // A tap on a box whose strip is still locked answers as a locked strip
    // does anywhere: the pick sound, and then this (the home screen shows
    // the play-for-bonus prompt). May be empty.
    std::function<void(BaseItem*)> onLockedTap;

    // The board's scale on screen, and how much a small day box grows
    // (its height and width) and widens beyond that: 1 on tablets.
    float drawnScale = 1;
    float dayBoxScale = 1;
    float dayBoxWide = 1;

protected:
    DailyBonusBoard() = default;
    void layOutDayBoxes(const loom::Size& dayBox);
    // `scale` and `wide` are the box's own growth (1 for the last box).
    void addBoxContent(loom::Sprite* box, int index, BaseItem* item, float scale, float wide);
    // A locked box answers a tap in `area` (its own space): the pick sound,
    // then onLockedTap.
    void addLockedTap(loom::Sprite* box, BaseItem* item, const loom::Rect& area);
    // The last box answers where it shows, above and below the strip's row.
    void addLastBoxTaps(loom::Sprite* box, BaseItem* item, loom::ScrollView* strip);
};
