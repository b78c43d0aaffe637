// The game state's hooks: the server client starts only while the start is
// pending, and only once; its results reach the game state, which hands the
// promoted games on to the cross promotion.
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "app/AccountSettings.h"
#include "app/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "server/VorloGRPServer.h"
#include "server/VorloHTTPServiceX.h"

namespace servertest {
namespace {

const std::string kDocument =
    R"({"crossPromoMode":true,"adPlacementPriorities":[],"crossPromo":{"crossPromoDetails":[)"
    R"({"priority":2,"gameImpl":{"gameImplementationName":"Two","icon":"http://icons.invalid/2.png"}},)"
    R"({"priority":1,"gameImpl":{"gameImplementationName":"One","icon":"http://icons.invalid/1.png"}}]}})";

struct StartCase {
    const char* name;
    bool pending;
    int networkStatus;
    int documentRequests;  // made by two calls in a row
    int crossPromoGames;   // handed to the cross promotion; -1: nothing handed over
    const char* modeLine;  // nullptr: no delegate call
};

class InitiateServer : public ServerTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        gm->grpServer = nullptr;
        CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(nullptr);
        service()->productionBaseUrl = server.base();
        service()->setSuperCrossPromoMode(false);
    }
    void TearDown() override {
        ServerTest::TearDown();
        gm->grpServer = nullptr;
        gm->serverStartPending = false;
        service()->productionBaseUrl = "http://unused.invalid";
        service()->setSuperCrossPromoMode(false);
        CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(nullptr);
    }
    static VorloHTTPServiceX* service() { return VorloGRPServer::instance()->service(); }

    GameManager* gm = GameManager::sharedGameManager();
    DocumentServer server;
};

TEST_P(InitiateServer, StartsOnlyWhenPendingAndOnce) {
    const StartCase& c = GetParam();
    ASSERT_GT(server.port(), 0);
    server.serve(std::string("/rest/game/impl/") + AccountSettings::kGameImplementationKey, kDocument);
    host.networkStatus = c.networkStatus;
    gm->serverStartPending = c.pending;

    gm->initiateVorloGRPSDK();
    EXPECT_FALSE(gm->serverStartPending);
    gm->initiateVorloGRPSDK();
    pump();

    EXPECT_EQ(gm->grpServer, c.pending ? VorloGRPServer::instance() : nullptr);
    EXPECT_EQ(logged("SDK::TEST::initiateVorloGRPSDK()"), c.pending);
    EXPECT_EQ(static_cast<int>(server.requests().size()), c.documentRequests);
    loom::Array* handed = CrossPromoX::sharedCrossPromoX()->serverList;
    EXPECT_EQ(handed ? static_cast<int>(handed->count()) : -1, c.crossPromoGames);
    if (c.modeLine) {
        EXPECT_TRUE(logged("GRPSDK::Delegate Received"));
        EXPECT_TRUE(logged(c.modeLine));
        EXPECT_TRUE(logged("SDK::Ad Mediation Dictionary Received"));
    } else {
        EXPECT_FALSE(logged("GRPSDK::Delegate Received"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, InitiateServer,
    ::testing::Values(StartCase{"NotPending", false, 2, 0, -1, nullptr},
                      StartCase{"PendingOnline", true, 2, 1, 2, "GRPSDK::SuperCrossPromo Value : True"},
                      // Offline without a cache: the shipped sample's four games.
                      StartCase{"PendingOffline", true, 0, 0, 4, "GRPSDK::SuperCrossPromo Value : False"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servertest
