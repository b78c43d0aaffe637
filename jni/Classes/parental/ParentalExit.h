// ParentalExit: every way out of the app (a store page, the rating flow,
// the more-apps page, the privacy page) goes through here. It opens the
// parental gate over the running scene and lets the exit happen only after
// a right answer; a wrong answer or Cancel returns to the game with nothing
// opened.
//
//     ParentalExit::request([] { RateX::rateApp(""); });
//
// One gate at a time: a request while a gate is open is ignored. The exit
// runs on the main thread from the gate's Done key; it holds copies of what
// it needs, since the screen that asked may be gone by then.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class VorloParentalGateX;

class ParentalExit : public loom::Node {
public:
    using Exit = std::function<void()>;

    // The gate it opened, or nullptr when none was (a gate is already open,
    // or no scene runs). Where the gate's fonts are still on their way (a
    // web page's later asset pack), it opens when they arrive (nullptr now).
    static VorloParentalGateX* request(Exit exit);
    // The gate open now (not yet closing), if any.
    static VorloParentalGateX* openGate();

    static constexpr int kGateZ = 10000;  // above the scene, its HUD and banners

    ~ParentalExit() override;

private:
    ParentalExit() = default;
    static VorloParentalGateX* open(Exit exit);
    void passed(loom::Ref* sender);
    void closed(loom::Ref* sender);

    Exit exit_;
    VorloParentalGateX* gate_ = nullptr;  // our parent
};
