// A treatment scene running on a 768 x 1024 frame with a real headless GL
// context (render textures need one), the real pictures, and a finger that
// can be put on the tools and on the target points.
#pragma once

#include <gtest/gtest.h>

#include "../scenes/ScreenFixture.h"
#include "app/PointSet.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Image.h"
#include "treatments/TreatmentScene.h"

namespace treatments_test {

class TreatmentFixture : public screens_test::ScreenFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.create(static_cast<int>(kFrameWidth), static_cast<int>(kFrameHeight))) << gl.lastError();
        ScreenFixture::SetUp();
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        gl.destroy();
    }

    template <typename T>
    T* start() {
        run(T::scene());
        step(1.1f);  // the first tool has slid in
        return runningLayer<T>();
    }

    // Finger events at a window point (origin bottom left); a frame after each.
    void down(const loom::Point& p) { touch(&loom::GLView::handleTouchesBegin, p); }
    void move(const loom::Point& p) { touch(&loom::GLView::handleTouchesMove, p); }
    void up(const loom::Point& p) { touch(&loom::GLView::handleTouchesEnd, p); }

    // Where the finger must be for the step's tip box to be centred on a
    // point given in the background's space.
    static loom::Point fingerOver(const TreatmentScene* scene, const TreatmentStep& step,
                                  const loom::Point& inBackground) {
        const loom::Size tip = step.tip->getContentSize();
        const loom::Point boxOrigin = inBackground - loom::Point(0.5f * tip.width, 0.5f * tip.height);
        loom::Point originInLayer;
        if (step.mapping == TreatmentStep::HitMapping::Direct) {
            originInLayer = boxOrigin;
        } else {
            originInLayer = scene->drawLayer->convertToNodeSpace(scene->background->convertToWorldSpace(boxOrigin));
        }
        const loom::Point anchor = step.tip->getAnchorPointInPoints();
        return scene->drawLayer->convertToWorldSpace(originInLayer + anchor);
    }

    // The point's position in the background's space.
    static loom::Point pointPosition(const TreatmentScene* scene, const PointFlag* point) {
        const loom::Size size = scene->background->getContentSize();
        return loom::Point(size.width * point->x, size.height * point->y);
    }

    // Grabs the current tool where it rests.
    void grabTool(TreatmentScene* scene) {
        down(worldPosition(scene->currentStep()->tool));
    }

    // Drags the tip over every target point of the step, in list order.
    void sweepPoints(TreatmentScene* scene) {
        const TreatmentStep& step = *scene->currentStep();
        for (PointFlag* point : *scene->points) move(fingerOver(scene, step, pointPosition(scene, point)));
    }

    // Plays the current step to its end: grab, sweep, lift, let it leave.
    void playStep(TreatmentScene* scene) {
        grabTool(scene);
        sweepPoints(scene);
        up(worldPosition(scene->currentStep()->tool));
        step(1.2f);
    }

    // One pixel of a render texture, (x, y) in its own points from the bottom left.
    static loom::Color4B texturePixel(loom::RenderTexture* texture, float x, float y) {
        loom::Image image;
        if (!texture->readPixels(image)) return {0, 0, 0, 0};
        const int px = static_cast<int>(x), py = image.height() - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return {0, 0, 0, 0};
        const uint8_t* p = image.data() + (static_cast<size_t>(py) * image.width() + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    loom::HeadlessGLContext gl;

private:
    using TouchEntry = void (loom::GLView::*)(int, const int[], const float[], const float[]);
    void touch(TouchEntry entry, const loom::Point& p) {
        const int id = 1;
        const float x = p.x, y = kFrameHeight - p.y;
        (loom::GLView::sharedOpenGLView()->*entry)(1, &id, &x, &y);
        step(1.0f / 60);
    }
};

}  // namespace treatments_test
