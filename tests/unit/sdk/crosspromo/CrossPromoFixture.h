// The cross promotion's tests run on the screens' fixture (a 768 x 1024
// director stepping frames without drawing, the real pictures, a fresh
// writable folder) with a host that also says which packages are
// installed, and a controller and game state put back as the game starts.
#pragma once

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../../game/scenes/ScreenFixture.h"
#include "app/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/base/Array.h"
#include "engine/services/Image.h"
#include "server/PromotedIcon.h"
#include "server/CrossPromo.h"

namespace crosspromo_test {

class PromoHost : public screens_test::RecordingHost {
public:
    HostResult callStatic(const char* classPath, const char* method, const char* signature,
                          const HostArgs& args) override {
        HostResult result = RecordingHost::callStatic(classPath, method, signature, args);
        if (std::string(method) == "isApplicationInstalled" && !args.empty()) {
            result.boolValue = installed.count(args[0].text) > 0;
        }
        return result;
    }

    // {category, action, label} of every analytics event.
    std::vector<std::vector<std::string>> events() const {
        std::vector<std::vector<std::string>> out;
        for (const screens_test::HostCallRecord& call : named("GASendEvent")) out.push_back(call.args);
        return out;
    }

    std::vector<std::string> openedURLs() const {
        std::vector<std::string> out;
        for (const screens_test::HostCallRecord& call : named("openURL")) out.push_back(call.args.at(0));
        return out;
    }

    std::set<std::string> installed;
};

// How a promoted game's icon file stands in the writable folder.
enum class Icon { Present, Missing, Corrupt, Oversized };

class CrossPromoFixture : public screens_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        HostSeam::setBackend(&promo);
        resetController();
        resetGame();
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        loom::AutoreleasePool::current().drain();
        resetController();
        resetGame();
    }

    // The game's settings that the promotion reads, as a fresh launch has them.
    static void resetGame() {
        GameManager* game = GameManager::sharedGameManager();
        game->publisherBrand = 2;
        game->screenOrientation = 1;
        game->houseIconsBannerPosition = 1;
        game->houseBannerActive = false;
        game->inGameScene = false;
    }

    static void resetController() {
        CrossPromoX* controller = CrossPromoX::sharedCrossPromoX();
        controller->CPX_setGamesItemsOnResponse(nullptr);
        controller->signedIn = false;
        controller->playGameSceneOn = false;
    }

    // A server-style list: game i is "Game i" (package "com.test.gamei",
    // priority i + 1), its icon in the writable folder as `icons` says.
    loom::Array* serverGames(const std::vector<Icon>& icons) {
        loom::Array* games = loom::Array::create();
        for (size_t i = 0; i < icons.size(); ++i) {
            const std::string name = "Game " + std::to_string(i);
            const std::string path = writable + name + ".png";
            if (icons[i] == Icon::Present) copyFile(iconSource(), path);
            if (icons[i] == Icon::Corrupt) std::ofstream(path, std::ios::binary) << "<html>not found</html>";
            if (icons[i] == Icon::Oversized) writeOversizedIcon(path);
            const std::string package = "com.test.game" + std::to_string(i);
            games->addObject(CrossPromo::create(static_cast<int>(i) + 1, name.c_str(),
                                                ("https://127.0.0.1/" + name).c_str(), path.c_str(),
                                                ("market://details?id=" + package).c_str(), "", package.c_str()));
        }
        return games;
    }

    // A real picture one pixel wider than an icon may be, as an icon saved
    // before icons were bounded.
    static void writeOversizedIcon(const std::string& path) {
        const int side = PromotedIcon::kMaxSide + 1;
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 0x80);
        loom::Image image;
        image.initWithRawRGBA(pixels.data(), side, side, false);
        image.saveToPNG(path, false);
    }

    loom::Array* serverGames(size_t count) { return serverGames(std::vector<Icon>(count, Icon::Present)); }

    static std::string iconSource() { return std::string(SILKORA_SOURCE_DIR) + "/Images/CrossPromoX/Icon-Music.png"; }

    static void copyFile(const std::string& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary);
        out << in.rdbuf();
    }

    static CrossPromo* gameAt(loom::Array* games, size_t i) {
        return dynamic_cast<CrossPromo*>(games->objectAtIndex(i));
    }

    PromoHost promo;
};

}  // namespace crosspromo_test
