// DailyBonusMessage: announces a granted daily bonus with its text and an
// okay button. The okay button shrinks the message away, then tells the
// owner (the home screen enables its buttons) and removes the message.
#pragma once

#include <string>

#include "rewards/BonusPanel.h"

class DailyBonusMessage : public BonusPanel {
public:
    static DailyBonusMessage* create(loom::Ref* target, const std::string& text,
                                     loom::SEL_CallFuncO selector);

    void setContent();
    // The okay button: shrink, then removeDailyBonusMessage.
    void destroySelf(loom::Ref* sender);
    void removeDailyBonusMessage();

    std::string messageText;

protected:
    DailyBonusMessage() = default;
};
