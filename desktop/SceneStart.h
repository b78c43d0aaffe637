// SceneStart: a testing aid that starts the game at a given scene, with the
// game state a player has on reaching it, so checks (the random-input
// monkey) can begin anywhere without playing every treatment first.
//
//     silkora --headless --start BackScene --script poke.script
//
// The app launches as always (the main menu runs, the services start);
// then the game state is set and the named scene replaces the main menu
// before the first frame. Known names: MainMenuScene,
// CharacterSelectionScene, ArmsScene, LegsScene, BackScene, FaceScene,
// BathroomScene, EndScene.
#pragma once

#include <string>
#include <vector>

namespace silkora::desktop {

class SceneStart {
public:
    static const std::vector<std::string>& names();
    static bool isKnown(const std::string& name);
    // With the app launched; false with a reason for an unknown name.
    static bool apply(const std::string& name, std::string& error);
};

}  // namespace silkora::desktop
