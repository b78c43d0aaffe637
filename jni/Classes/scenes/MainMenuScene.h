// MainMenuScene: the home screen. The first scene at launch and the target
// of every home button: it starts the music, shows the daily bonus when one
// is due, schedules the reminder notification, and offers play, the daily
// bonus board, more fun (the more-apps page) and feedback (rating).
#pragma once

#include "scenes/BaseScene.h"

class MainMenuScene : public BaseScene {
public:
    static MainMenuScene* create();
    static loom::Scene* scene();

    bool init() override;

    // Enables the four buttons again; the close callback of the bonus
    // message and of the board.
    void enableButtons(loom::Ref* sender = nullptr);

    void playButtonCallback(loom::Ref* sender);
    void morefunButtonCallback(loom::Ref* sender);
    void dailyBonusButtonCallback(loom::Ref* sender);
    void feedbackButtonCallback(loom::Ref* sender);

    static constexpr const char* kReminderTitle = "Silkora";
    static constexpr const char* kReminderMessage = "Collect your daily bonus NOW!";
    static constexpr int kReminderDelaySeconds = 86460;  // one day and one minute

    loom::Menu* mainMenu = nullptr;

protected:
    MainMenuScene() = default;
    void buildButtons();
    static void scheduleReminder();
};
