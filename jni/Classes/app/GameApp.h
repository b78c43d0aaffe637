// GameApp: the application object. The renderer's first native init creates
// it and runs the engine loop, which calls applicationDidFinishLaunching once.
// It keeps no state; the game state lives in the singletons.
#pragma once

#include "engine/director/Application.h"

class GameApp : public loom::Application {
public:
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
