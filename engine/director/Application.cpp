#include "engine/director/Application.h"

#include "engine/director/Director.h"

namespace loom {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::sharedApplication() { return g_application; }

void Application::setAnimationInterval(double interval) { Director::sharedDirector()->setAnimationInterval(interval); }

LanguageType Application::getCurrentLanguage() { return LanguageType::English; }

// LOOM_TARGET_PLATFORM names the platform, from the build.
TargetPlatform Application::getTargetPlatform() { return TargetPlatform::LOOM_TARGET_PLATFORM; }

int Application::run() {
    if (launched_) return 0;
    launched_ = true;
    applicationDidFinishLaunching();
    return 0;
}

}  // namespace loom
