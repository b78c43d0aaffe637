// Every way out of the app asks the parental gate first: the rating and
// more-apps buttons of the home screen, the parents' corner, the house icons
// banner's games and publisher picture, the play-game scene's games and the
// house ads. Nothing reaches the host until the gate is answered right; a
// wrong answer or Cancel opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "../scenes/ScreenFixture.h"
#include "../support/GateAnswers.h"
#include "ads/VorloHouseAdsX.h"
#include "app/GameManager.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/base/Array.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/services/AssetPacks.h"
#include "parental/ParentalExit.h"
#include "parental/VorloParentalGateX.h"
#include "parental/VorloPrivacyPolicyX.h"
#include "scenes/MainMenuScene.h"
#include "server/CrossPromo.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// Has to be a link that ExitLinks accepts; with a refused one no gate would open and the exit
// cases could not run.
const char* const kGameUrl = "market://details?id=com.test.pony";

// The screen helpers are public because the lambdas in kExits use them from outside the class.
class ParentalExitTest : public ScreenFixture {
public:
    // What the exit cases use to put their screen up.
    MainMenuScene* mainMenu() { return showMainMenu(); }
    void show(Node* scene) { run(scene); }
    // Puts a layer into a scene of its own, since run() is given the scene and not the layer.
    void showOver(Node* layer) {
        Scene* scene = Scene::create();
        scene->addChild(layer);
        run(scene);
    }

    // One promoted game, not installed, with a shipped icon.
    static Array* oneGame(const char* url = kGameUrl) {
        Array* games = Array::create();
        games->addObject(CrossPromo::create(1, "Pony", "", "CrossPromoX/Icon-NailSpa.png", url, "", "com.test.pony"));
        return games;
    }

protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The lock after a wrong answer is static state of the gate, so without this reset a Wrong
        // case would leave the next test facing a locked gate.
        VorloParentalGateX::resetLockout();
    }
    void TearDown() override {
        // The house ads belong to a shared object that outlives the test, so they are taken down
        // before the fixture ends.
        VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_hideHouseInterstitialAd();
        VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_hideHouseBannerAd();
        VorloParentalGateX::resetLockout();
        ScreenFixture::TearDown();
    }

    MainMenuScene* showMainMenu() {
        run(MainMenuScene::scene());
        // Forgets what the host was asked while the menu went up; the tests count calls from here
        // on.
        host.calls.clear();
        return runningLayer<MainMenuScene>();
    }

    // Lists the calls that leave the app, in order and with repeats, so an exit made twice shows
    // up as two entries.
    std::vector<std::string> leaving() const {
        std::vector<std::string> calls;
        for (const auto& call : host.calls) {
            if (call.method == "openURL") calls.push_back("openURL " + call.args.at(0));
            if (call.method == "rateApp" || call.method == "showMoreApps") calls.push_back(call.method);
        }
        return calls;
    }
};

// ---------------------------------------------------------------------------
// Each exit, each answer
// ---------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    std::function<void(ParentalExitTest&)> leave;  // shows the screen and touches the exit
    std::vector<std::string> afterPass;             // what reaches the host after a right answer
};

// The order must match the `answers` array in caseName(), which is indexed by these values.
enum class Answer { Right, Wrong, Cancel };

// Pairs each exit with each answer: seven exits and three answers make 21 tests.
class EveryExit : public ParentalExitTest,
                  public ::testing::WithParamInterface<std::tuple<ExitCase, Answer>> {};

TEST_P(EveryExit, OnlyARightAnswerLeaves) {
    const ExitCase& c = std::get<0>(GetParam());
    const Answer answer = std::get<1>(GetParam());
    c.leave(*this);
    // Drops the calls a screen makes while it is being shown. The three kinds that leave the app
    // stay in, so one made too early is still caught below.
    host.calls.erase(std::remove_if(host.calls.begin(), host.calls.end(),
                                    [](const auto& call) { return call.method != "openURL" &&
                                                                  call.method != "rateApp" &&
                                                                  call.method != "showMoreApps"; }),
                     host.calls.end());
    // Stops here if no gate came up, because the answer helpers need one.
    ASSERT_NE(ParentalExit::openGate(), nullptr) << "no gate opened";
    // The message is built only when the check fails, so at(0) is not reached with an empty list.
    EXPECT_TRUE(leaving().empty()) << "left before the gate: " << leaving().at(0);
    step(1.6f);  // the gate drops in

    if (answer == Answer::Right) {
        ASSERT_TRUE(game_test::passGate());
    }
    if (answer == Answer::Wrong) {
        ASSERT_TRUE(game_test::failGate());
    }
    if (answer == Answer::Cancel) {
        ASSERT_TRUE(game_test::cancelGate());
    }
    // Checked before any more frames run: a right answer reaches the host at once and does not
    // wait for the gate to close.
    EXPECT_EQ(leaving(), answer == Answer::Right ? c.afterPass : std::vector<std::string>{});
    // Long enough for the verdict to blink and the gate to rise away. The list is then compared
    // again, so a second exit made on closing would fail.
    step(3.0f);
    EXPECT_EQ(ParentalExit::openGate(), nullptr);
    EXPECT_EQ(leaving(), answer == Answer::Right ? c.afterPass : std::vector<std::string>{}) << "once only";
}

// Each row calls the button's callback directly, so these cases depend on what the button does and
// not on where it stands.
const ExitCase kExits[] = {
    {"Rating", [](ParentalExitTest& t) { t.mainMenu()->feedbackButtonCallback(nullptr); }, {"rateApp"}},
    {"MoreApps", [](ParentalExitTest& t) { t.mainMenu()->morefunButtonCallback(nullptr); }, {"showMoreApps"}},
    {"BannerGame",
     [](ParentalExitTest& t) {
         HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(ParentalExitTest::oneGame());
         t.showOver(banner);
         // The list holds a single game, so item 0 is the one carrying kGameUrl.
         banner->gameItemCallBack(banner->menuItems->objectAtIndex(0));
     },
     {std::string("openURL ") + kGameUrl}},
    {"BannerPublisher",
     [](ParentalExitTest& t) {
         // Set on the shared manager before the banner is created, so the banner is built with
         // this brand in place.
         GameManager::sharedGameManager()->publisherBrand = 1;
         // An empty game list is enough here, as the publisher picture works without any games.
         HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(Array::create());
         t.showOver(banner);
         banner->publisherURLCallBack();
     },
     {"openURL market://search?q=pub:Vorlo Apps"}},
    {"PlayGameSceneGame",
     [](ParentalExitTest& t) {
         PlayGameScene* scene = PlayGameScene::create(nullptr, ParentalExitTest::oneGame());
         t.showOver(scene);
         scene->gameItemCallBack(scene->iconItems->objectAtIndex(0));
     },
     {std::string("openURL ") + kGameUrl}},
    {"HouseBanner",
     [](ParentalExitTest& t) {
         // The gate is added to the running scene, so an empty scene is run first to hold it.
         t.show(Scene::create());
         VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_BannerClicked();
     },
     {"openURL market://search?q=pub:Vorlo Apps"}},
    {"HouseInterstitial",
     [](ParentalExitTest& t) {
         t.show(Scene::create());
         // The interstitial is shown before it is clicked, whereas the banner case above clicks
         // without showing.
         VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_showHouseInterstitialAd();
         VorloHouseAdsX::sharedVorloHouseAdsX()->NHA_InterstitialClicked();
     },
     {"openURL market://search?q=pub:Vorlo Apps"}},
};

// Gives names such as "Rating_Wrong".
std::string caseName(const ExitCase& exit, Answer answer) {
    const char* const answers[] = {"Right", "Wrong", "Cancel"};
    return std::string(exit.name) + "_" + answers[static_cast<int>(answer)];
}

INSTANTIATE_TEST_SUITE_P(
    Exits, EveryExit,
    ::testing::Combine(::testing::ValuesIn(kExits), ::testing::Values(Answer::Right, Answer::Wrong, Answer::Cancel)),
    [](const auto& info) { return caseName(std::get<0>(info.param), std::get<1>(info.param)); });

// ---------------------------------------------------------------------------
// Around the gate
// ---------------------------------------------------------------------------

TEST_F(ParentalExitTest, OneGateAtATime) {
    MainMenuScene* menu = showMainMenu();
    menu->feedbackButtonCallback(nullptr);
    VorloParentalGateX* first = ParentalExit::openGate();
    ASSERT_NE(first, nullptr);
    // Requests made while a gate is open are dropped, not queued: after the pass only the first
    // one, the rating, reaches the host.
    menu->feedbackButtonCallback(nullptr);
    menu->morefunButtonCallback(nullptr);
    EXPECT_EQ(ParentalExit::openGate(), first);
    int gates = 0;
    // Adds 1 for each child that is a gate. This catches a second gate that openGate() would not
    // report.
    for (Node* child : runningScene()->getChildren()) gates += dynamic_cast<VorloParentalGateX*>(child) != nullptr;
    EXPECT_EQ(gates, 1);

    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(host.named("rateApp").size(), 1u) << "the first request is the one answered";
    EXPECT_TRUE(host.named("showMoreApps").empty());
    // Lets the passed gate leave the screen; until then a new request would be dropped.
    step(3.0f);
    menu->feedbackButtonCallback(nullptr);
    EXPECT_NE(ParentalExit::openGate(), nullptr) << "a new gate once the first has gone";
}

namespace {

// The fonts' pack of a web page, still on its way until the test lets it in.
class FontsLater : public AssetPacks::Source {
public:
    // Takes a pointer so the test can still change the flag after the source has been handed over.
    // The flag must outlive the source.
    explicit FontsLater(bool* in) : in_(in) {}
    // Every other folder counts as arrived, so the menu itself can be shown while the fonts are
    // held back.
    bool arrived(const std::string& folder) override { return folder != "fonts" || *in_; }
    void waitFor(const std::string&, bool) override {}

private:
    bool* in_;
};

}  // namespace

TEST_F(ParentalExitTest, TheGateWaitsForItsFontsAndOpensWhenTheyArrive) {
    bool in = false;
    AssetPacks::shared().setSource(std::make_unique<FontsLater>(&in));
    MainMenuScene* menu = showMainMenu();
    menu->feedbackButtonCallback(nullptr);
    EXPECT_EQ(ParentalExit::openGate(), nullptr) << "no gate without its fonts";
    // Neither time passing nor an update may open the gate while the fonts are out.
    step(0.5f);
    AssetPacks::shared().update();
    EXPECT_EQ(ParentalExit::openGate(), nullptr);
    in = true;
    // The update is what notices the arrival. It opens the gate for the earlier request, with no
    // second touch.
    AssetPacks::shared().update();
    ASSERT_NE(ParentalExit::openGate(), nullptr) << "the gate once its fonts are in";
    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(host.named("rateApp").size(), 1u) << "the exit asked for before the fonts came";
    // Takes the source out before the local flag it points at goes away.
    AssetPacks::shared().setSource(nullptr);
}

TEST_F(ParentalExitTest, ALinkThatCannotLeaveOpensNoGate) {
    HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(oneGame("javascript:alert(1)"));
    Scene* scene = Scene::create();
    scene->addChild(banner);
    run(scene);
    // The link is checked before the gate is asked for, so a refused link brings up no question at
    // all.
    banner->gameItemCallBack(banner->menuItems->objectAtIndex(0));
    EXPECT_EQ(ParentalExit::openGate(), nullptr);
    EXPECT_TRUE(host.named("openURL").empty());
}

TEST_F(ParentalExitTest, MoreAppsWithoutNetworkShowsTheMessageAndNoGate) {
    // With this network answer the button stops before the gate, so neither the gate nor the
    // host's showMoreApps is reached.
    host.network = 1;
    showMainMenu()->morefunButtonCallback(nullptr);
    EXPECT_EQ(ParentalExit::openGate(), nullptr);
    EXPECT_TRUE(host.named("showMoreApps").empty());
}

// ---------------------------------------------------------------------------
// The parents' corner of the home screen
// ---------------------------------------------------------------------------

TEST_F(ParentalExitTest, ParentsCornerSitsInTheMenuAtTheLowerLeft) {
    MainMenuScene* menu = showMainMenu();
    ASSERT_NE(menu->parentsButton, nullptr);
    EXPECT_EQ(menu->parentsButton->getParent(), menu->mainMenu);
    EXPECT_TRUE(shows(menu->parentsButton, "1_MainMenu/for-parents.png"));
    const Point at = worldPosition(menu->parentsButton);
    // The place is a share of the frame, so it moves with the frame size; half a unit is allowed
    // for rounding.
    EXPECT_NEAR(at.x, 0.16f * kFrameWidth, 0.5f);
    EXPECT_NEAR(at.y, 0.07f * kFrameHeight, 0.5f);
    // Looks at the left and lower edges, the two that a button in this corner could cross.
    const Rect box = menu->parentsButton->boundingBox();
    EXPECT_GE(box.minX(), 0.0f);
    EXPECT_GE(box.minY(), 0.0f);
}

TEST_F(ParentalExitTest, ParentsCornerOpensThePrivacyPanelBehindTheGate) {
    MainMenuScene* menu = showMainMenu();
    // A real tap at the button's place, so this also shows that nothing covers it and that the
    // menu passes the touch on.
    tap(worldPosition(menu->parentsButton));
    EXPECT_EQ(menu->privacyPanel, nullptr);
    ASSERT_NE(ParentalExit::openGate(), nullptr);
    ASSERT_TRUE(game_test::failGate());
    // The failed gate has to be gone before the next tap, as one gate at a time is allowed.
    step(3.0f);
    EXPECT_EQ(menu->privacyPanel, nullptr) << "a wrong answer opened the panel";

    tap(worldPosition(menu->parentsButton));
    ASSERT_TRUE(game_test::passGate());
    VorloPrivacyPolicyX* panel = menu->privacyPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), menu);
    // The panel is a child of the menu layer itself, at this fixed order among the layer's
    // children.
    EXPECT_EQ(panel->getZOrder(), 80);

    // Opened again: the earlier panel goes, a new one takes its place.
    step(3.5f);
    // Keeps the old panel alive after the menu lets go of it, so that its parent can be read and
    // its address cannot be reused by the new panel, which would spoil the comparison.
    panel->retain();
    menu->parentsButtonCallback(nullptr);
    ASSERT_TRUE(game_test::passGate());
    EXPECT_NE(menu->privacyPanel, panel);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    EXPECT_EQ(menu->privacyPanel->getParent(), menu);
    int panels = 0;
    for (Node* child : menu->getChildren()) panels += dynamic_cast<VorloPrivacyPolicyX*>(child) != nullptr;
    // The replaced panel has really left the menu, not just the `privacyPanel` field.
    EXPECT_EQ(panels, 1);
}

TEST_F(ParentalExitTest, MoreFunAndTheBonusBoardRemoveTheHeldPanel) {
    MainMenuScene* menu = showMainMenu();
    // Called directly to have a panel without passing the gate first.
    menu->openPrivacyPanel();
    ASSERT_NE(menu->privacyPanel, nullptr);
    menu->morefunButtonCallback(nullptr);
    // The panel goes as soon as the button is pressed, before the gate is answered.
    EXPECT_EQ(menu->privacyPanel, nullptr);
    // Clears the gate away so that the second half starts from the plain menu.
    game_test::cancelGate();
    step(3.0f);

    menu->openPrivacyPanel();
    menu->dailyBonusButtonCallback(nullptr);
    EXPECT_EQ(menu->privacyPanel, nullptr);
    // Searches the children as well, because a cleared field alone would not prove that the panel
    // left the screen.
    for (Node* child : menu->getChildren()) EXPECT_EQ(dynamic_cast<VorloPrivacyPolicyX*>(child), nullptr);
}

}  // namespace
