#include "desktop/WindowRunner.h"

#include <SDL.h>

#include <cstdio>

#include "desktop/DesktopHost.h"
#include "desktop/ExitStatus.h"
#include "desktop/GameSession.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace silkora::desktop {

int WindowRunner::run() {
    GameSession session(options_, DesktopHost::defaultPicturesDir());
    std::string error;
    if (!session.setUp(error)) {
        std::fprintf(stderr, "silkora: %s\n", error.c_str());
        return kExitUsage;
    }
    loom::SdlWindow window;
    if (!window.create(options_.width, options_.height, "Silkora")) {
        std::fprintf(stderr, "silkora: cannot open a window: %s\n", window.lastError().c_str());
        return kExitCannotStart;
    }
    session.setShowHostCalls(true);
    bool minimized = false;
    window.setCallbacks({
        [&] { minimized = true; session.background(); },
        [&] { minimized = false; session.foreground(); },
        [] {},
    });
    session.rendererInit();

    auto* director = loom::Director::sharedDirector();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (window.pollEvents() && !session.ended()) {
        if (minimized) {
            // Nothing is drawn while the app is in the background.
            SDL_Delay(50);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // A stall (a dragged window, a debugger) must not fling actions ahead.
        if (dt > 0.25) dt = 0.25;
        session.frame(dt);
        window.swapBuffers();

        const double interval = director->animationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    window.destroy();
    return kExitDone;
}

}  // namespace silkora::desktop
