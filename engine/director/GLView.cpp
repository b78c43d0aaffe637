#include "engine/director/GLView.h"

#include "engine/director/Director.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/Touch.h"
#include "engine/director/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace loom {

GLView* GLView::sharedOpenGLView() {
    static GLView* view = new GLView();  // lives for the process
    return view;
}

GLView::GLView() = default;

GLView::~GLView() {
    for (auto& kv : touches_) kv.second->release();
}

void GLView::setFrameSize(float width, float height) { frameSize_ = Size(width, height); }

void GLView::setScreenDensity(float dpi) {
    screenDensity_ = std::isfinite(dpi) && dpi > 0 && dpi <= 10000 ? dpi : 0;
}

float GLView::getScreenDensity() const {
    return screenDensity_ > 0 ? screenDensity_ : typicalDensity(frameSize_.width, frameSize_.height);
}

float GLView::typicalDensity(float width, float height) {
    const float shortSide = std::min(width, height), longSide = std::max(width, height);
    if (!(shortSide > 0) || !std::isfinite(longSide)) return 160;
    const float aspect = longSide / shortSide;
    float diagonalInches;
    if (aspect <= 4.0f / 3.0f + 0.01f) {
        diagonalInches = 9.7f;
    } else if (aspect <= 1.6f + 0.01f) {
        diagonalInches = 10.1f;
    } else if (shortSide <= 720) {
        diagonalInches = 4.6f;
    } else {
        // Phones of 19.5:9 and taller run to 6.5 inches and more; 16:9 ones
        // of 1080 px are about 5.2 inches.
        diagonalInches = aspect < 2.0f ? 5.2f : 6.5f;
    }
    return std::hypot(width, height) / diagonalInches;
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Begin, count, ids, xs, ys);
}
void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Move, count, ids, xs, ys);
}
void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::End, count, ids, xs, ys);
}
void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Cancel, count, ids, xs, ys);
}

void GLView::handleTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    TouchDispatcher* dispatcher = Director::sharedDirector()->touchDispatcher();
    TouchSet set;
    std::vector<Touch*> endedHere;
    for (int i = 0; i < count; ++i) {
        // Pixels, origin top left -> points, origin bottom left.
        const Point p(xs[i], frameSize_.height - ys[i]);
        auto it = touches_.find(ids[i]);
        if (phase == Phase::Begin) {
            if (it != touches_.end()) {
                // The platform reuses ids: a begin for a finger we think is
                // still down means its end was lost. Cancel it, start afresh.
                Touch* stale = it->second;
                touches_.erase(it);
                dispatcher->touchesCancelled(TouchSet{stale});
                stale->release();
            }
            Touch* t = Touch::create(ids[i], p);
            t->retain();
            touches_[ids[i]] = t;
            set.push_back(t);
            continue;
        }
        if (it == touches_.end()) continue;  // a finger we never saw go down
        it->second->setLocation(p);
        set.push_back(it->second);
        if (phase != Phase::Move) {
            endedHere.push_back(it->second);
            touches_.erase(it);
        }
    }
    if (!set.empty()) {
        switch (phase) {
            case Phase::Begin: dispatcher->touchesBegan(set); break;
            case Phase::Move: dispatcher->touchesMoved(set); break;
            case Phase::End: dispatcher->touchesEnded(set); break;
            case Phase::Cancel: dispatcher->touchesCancelled(set); break;
        }
    }
    for (Touch* t : endedHere) t->release();
}

void GLView::cancelAllTouches() {
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (auto& kv : touches_) {
        ids.push_back(kv.first);
        xs.push_back(kv.second->getLocation().x);
        ys.push_back(frameSize_.height - kv.second->getLocation().y);
    }
    handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

void GLView::handleKeyBack() { Director::sharedDirector()->keypadDispatcher()->dispatchKey(KeypadDispatcher::Key::Back); }

void GLView::handleKeyMenu() { Director::sharedDirector()->keypadDispatcher()->dispatchKey(KeypadDispatcher::Key::Menu); }

}  // namespace loom
