// Application: the game's application object. The game derives from it and
// implements the launch handler; the platform creates one instance, calls
// run() once, then drives Director::mainLoop and the two lifecycle handlers.
#pragma once

#include <string>

namespace loom {

enum class LanguageType { English, Other };
enum class TargetPlatform { Linux, Android };

class Application {
public:
    Application();
    virtual ~Application();
    // The one instance (nullptr before it exists).
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    virtual void setAnimationInterval(double interval);
    virtual LanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

    // Calls the launch handler (only the first time); returns 0.
    int run();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

}  // namespace loom
