/*
 * Holds an exit action until the parental gate reports a pass. A keeper node, added as a child of
 * the gate, owns the action and receives the gate's callbacks. The file-level pointer enforces one
 * gate at a time; it is set once the gate is in the scene and cleared by closed or by the keeper's
 * destructor.
 */
#include "parental/ParentalExit.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/AssetPacks.h"
#include "parental/VorloParentalGateX.h"

using namespace loom;

namespace {

VorloParentalGateX* shown = nullptr;  // the gate open now

}  // namespace

VorloParentalGateX* ParentalExit::request(Exit exit) {
    if (shown) return nullptr;
    // The gate's and the privacy panel's fonts.
    const std::string fonts = "fonts";
    loom::AssetPacks& packs = loom::AssetPacks::shared();
    if (!packs.arrived(fonts)) {
        // The action moves into the callback, since the caller returns before the fonts arrive.
        // open tests for a gate again because another request may have opened one during the wait.
        packs.whenReady(fonts, [exit = std::move(exit)] { open(exit); });
        return nullptr;
    }
    return open(std::move(exit));
}

VorloParentalGateX* ParentalExit::open(Exit exit) {
    if (shown) return nullptr;
    Node* scene = Director::sharedDirector()->runningScene();
    if (!scene) return nullptr;

    // The keeper lives inside the gate, so the gate's callbacks always find
    // it, and it goes when the gate goes.
    auto* keeper = new ParentalExit();
    keeper->init();
    keeper->autorelease();
    keeper->exit_ = std::move(exit);
    VorloParentalGateX* gate = VorloParentalGateX::create(keeper, loom_callfuncO_selector(ParentalExit::passed),
                                                          loom_callfuncO_selector(ParentalExit::closed));
    if (!gate) return nullptr;
    // Set only after creation succeeds, and not retained: the keeper is the gate's child, so
    // owning its parent would form a cycle.
    keeper->gate_ = gate;
    gate->addChild(keeper);
    scene->addChild(gate, kGateZ);
    shown = gate;
    loom::log("Parental gate opened before leaving the app");
    return gate;
}

VorloParentalGateX* ParentalExit::openGate() { return shown; }

// Covers a gate that goes away without closed being called, for example with its scene. The
// comparison matters when a new gate has opened after closed: the old keeper must not clear the
// new entry.
ParentalExit::~ParentalExit() {
    if (shown && shown == gate_) shown = nullptr;
}

// The action is moved to a local first, so it runs at most once and stays alive even if running it
// destroys this keeper. A moved-from std::function has no specified content, hence the explicit
// reset.
void ParentalExit::passed(Ref*) {
    Exit exit = std::move(exit_);
    exit_ = nullptr;
    if (exit) exit();
}

void ParentalExit::closed(Ref*) {
    if (shown == gate_) shown = nullptr;
}
