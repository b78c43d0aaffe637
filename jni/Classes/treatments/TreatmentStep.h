// TreatmentStep: one row of a treatment scene's step table — which tool the
// player drags, what its tip does to the render textures, how progress is
// counted and what happens when the step is done. TreatmentScene runs the
// rows; a scene only fills them in (see ArmsScene::setContent).
#pragma once

#include "app/SoundManager.h"
#include "engine/base/Selectors.h"

namespace loom {
class Node;
class RenderTexture;
class Sprite;
}  // namespace loom

class PointSet;

struct TreatmentStep {
    // What the player does in the step.
    enum class Kind {
        Drag,    // drags `tool`; its tip strokes `target` and flags points
        Strips,  // the strip button comes in (`onStripButton`), a strip is
                 // picked and pulled off through the scene's strip calls
    };

    // What a move of the held tool does.
    enum class Stroke {
        Erase,    // the tip (with eraseBlend) is drawn into `target`
        LayWax,   // the wax image through the tip, laid thick into `target`
    };

    // How the tip's box, a rect in the drawing layer's space, is brought
    // into the background's space for the hit test.
    enum class HitMapping {
        Layer,   // through world space, honouring the layer's position
        Direct,  // the layer-space origin read as a point of the background
    };

    Kind kind = Kind::Drag;
    loom::Sprite* tool = nullptr;
    loom::Sprite* tip = nullptr;
    Stroke stroke = Stroke::Erase;
    loom::RenderTexture* target = nullptr;
    HitMapping mapping = HitMapping::Direct;

    // A fresh point set for the step (every flag false).
    PointSet* (*points)() = nullptr;
    // Added to the progress percentage for each newly flagged point.
    float progressPerPoint = 0;

    // Started when the tool is grabbed (a looping effect, answering its
    // id), or none.
    unsigned (SoundManager::*grabSound)() = nullptr;
    // Faded out over 0.5 s when the step is complete, or none.
    loom::Node* fadeOnComplete = nullptr;
    // Also faded out, over 1 s, when the step is complete; the next step
    // waits for the end of this fade instead of starting at once. Or none.
    loom::Node* slowFadeBeforeNext = nullptr;
    // What sparkles when the step is complete; the tool when none.
    loom::Sprite* sparkleOn = nullptr;
    // Before the step starts, draw the laid wax into `target` and drop the
    // wax texture: from then on the tip removes wax and hair together.
    bool bakeWaxFirst = false;

    // A strip step's button callback on the scene. The step keeps the bar
    // and its progress as the step before left them, and touches stay off
    // until a strip is chosen; after the last strip step the scene leaves
    // 2 s after its strip is off.
    loom::SEL_MenuHandler onStripButton = nullptr;

    // A strip step's row.
    static TreatmentStep strips(loom::SEL_MenuHandler onStripButton) {
        TreatmentStep step;
        step.kind = Kind::Strips;
        step.onStripButton = onStripButton;
        return step;
    }
};
