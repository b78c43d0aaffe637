// PlayBonusMessage: the banner that tells the player to come back for the
// daily bonus, shown when a locked strip is picked. Its picture carries the
// message; the owning scene (BaseScene::showPlayDailyBonusMessage) slides
// it up from below the screen and back down. Transparent and window-sized;
// while it is up it owns the screen (the scene makes it modal), and a tap
// anywhere answers by calling onTap (the scene sends it down early).
#pragma once

#include <functional>

#include "engine/scene/LayerColor.h"

namespace loom {
class Sprite;
}

class PlayBonusMessage : public loom::LayerColor {
public:
    static PlayBonusMessage* create(loom::Ref* owner);

    void setContent();

    // "DailyBonus/background.png"; the scene measures it to place the banner.
    loom::Sprite* bannerImage = nullptr;
    loom::Ref* owner = nullptr;  // not owned
    std::function<void()> onTap;

    void touchEnded(loom::Touch* touch) override;

protected:
    PlayBonusMessage() = default;
    bool initWithOwner(loom::Ref* owner);
};
