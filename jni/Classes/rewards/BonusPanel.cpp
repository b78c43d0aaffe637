#include "rewards/BonusPanel.h"

#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

using namespace loom;

bool BonusPanel::initPanel(Ref* target, SEL_CallFuncO selector) {
    const Size win = Director::sharedDirector()->winSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height)) return false;
    // The panel owns the screen: only its own buttons take touches.
    setModal(true);
    setPosition(Point(0, 0));
    closeTarget = target;
    closeSelector = selector;
    return true;
}

void BonusPanel::shrinkAway(SEL_CallFunc then) {
    SoundManager::sharedSoundManager()->playPanelCloseSound();
    // On its way out it leaves the screen to what is beneath.
    setModal(false);
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0.0f)),
                               CallFunc::create(this, then)));
}

void BonusPanel::notifyOwnerAndRemove() {
    // The owner may drop its last reference to us in the callback.
    retain();
    if (closeTarget && closeSelector) (closeTarget->*closeSelector)(nullptr);
    removeFromParentAndCleanup(true);
    release();
}
