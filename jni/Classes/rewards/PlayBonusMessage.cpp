#include "rewards/PlayBonusMessage.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace loom;

PlayBonusMessage* PlayBonusMessage::create(Ref* owner) {
    PlayBonusMessage* message = new PlayBonusMessage();
    if (!message->initWithOwner(owner)) {
        message->release();
        return nullptr;
    }
    message->setContent();
    message->autorelease();
    return message;
}

bool PlayBonusMessage::initWithOwner(Ref* ownerScene) {
    const Size win = Director::sharedDirector()->winSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height)) return false;
    setPosition(Point(0, 0));
    owner = ownerScene;
    return true;
}

void PlayBonusMessage::setContent() {
    const Size size = getContentSize();
    bannerImage = Sprite::create("DailyBonus/background.png");
    bannerImage->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    addChild(bannerImage);
}

void PlayBonusMessage::touchEnded(Touch*) {
    // The callback may send this prompt down, which keeps it alive.
    if (onTap) onTap();
}
