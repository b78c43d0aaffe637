// MainMenuScene: the home screen. The first scene at launch and the target
// of every home button: it starts the music, shows the daily bonus when one
// is due, schedules the reminder notification, and offers play, the daily
// bonus board, more fun (the more-apps page) and feedback (rating), and in
// its lower left corner a button for parents that opens the privacy panel.
// Each way out of the app (more fun, feedback, the parents' panel) first
// asks the parental gate.
#pragma once

#include "engine/render/PrefetchedPictures.h"
#include "scenes/BaseScene.h"

class VorloPrivacyPolicyX;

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
    // The parents' corner: behind the gate, opens the privacy panel.
    void parentsButtonCallback(loom::Ref* sender);
    // Replaces a panel opened before with a new privacy panel at z 80.
    void openPrivacyPanel();
    void removeHeldPanel();

    static constexpr const char* kReminderTitle = "Silkora";
    static constexpr const char* kReminderMessage = "Collect your daily bonus NOW!";
    static constexpr int kReminderDelaySeconds = 86460;  // one day and one minute

    loom::Menu* mainMenu = nullptr;
    loom::MenuItemImage* parentsButton = nullptr;
    VorloPrivacyPolicyX* privacyPanel = nullptr;  // held while in the layer

protected:
    MainMenuScene() = default;
    ~MainMenuScene() override;
    void buildButtons();
    static void scheduleReminder();
    // The daily bonus board's pictures, loaded while the home screen runs.
    loom::PrefetchedPictures boardPictures;
};
