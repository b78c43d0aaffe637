// 10,000 nodes with running actions for 600 frames: prints the median time
// of a frame's update (actions and scheduled calls) and the heap
// allocations per frame once the first frames have settled.
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<unsigned long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace loom;

namespace {

constexpr int kNodes = 10000;
constexpr int kFrames = 600;
constexpr int kWarmup = 60;  // frames before steady state is measured
constexpr float kDt = 1.0f / 60;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
    Director* d = Director::sharedDirector();
    GLView::sharedOpenGLView()->setFrameSize(768, 1024);
    d->setOpenGLView(GLView::sharedOpenGLView());
    d->setDrawingEnabled(false);

    Layer* root = Layer::create();
    d->runWithScene(root);
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(20, 20));
        n->setPosition(Point(static_cast<float>(i % 768), static_cast<float>(i % 1024)));
        root->addChild(n, i % 7);
        // A mix of the action kinds the game runs: a forever patrol with an
        // ease, plus a spin and a fade on some nodes.
        n->runAction(RepeatForever::create(Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, Point(-10, 0))),
                                                            MoveBy::create(0.5f, Point(10, 0)), nullptr)));
        if (i % 3 == 0) n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        if (i % 5 == 0) n->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f), nullptr)));
    }
    AutoreleasePool::current().drain();

    std::vector<double> updateMs, visitMs;
    unsigned long steadyAllocs = 0, maxFrameAllocs = 0;
    for (int f = 0; f < kFrames; ++f) {
        const unsigned long before = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        d->mainLoop(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        const unsigned long allocs = g_allocations.load() - before;
        // The tree walk drawing does, without a GL context (submissions dropped).
        const auto t2 = std::chrono::steady_clock::now();
        root->visit();
        const auto t3 = std::chrono::steady_clock::now();
        updateMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        visitMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        if (f >= kWarmup) {
            steadyAllocs += allocs;
            maxFrameAllocs = std::max(maxFrameAllocs, allocs);
        }
    }
    const int steadyFrames = kFrames - kWarmup;
    std::printf("bench_nodes: %d nodes, %d frames, actions per node 1-3\n", kNodes, kFrames);
    std::printf("median update time per frame: %.3f ms\n", median(updateMs));
    std::printf("median tree walk (visit) per frame: %.3f ms\n", median(visitMs));
    std::printf("heap allocations per frame (steady state, frames %d-%d): %.2f average, %lu max\n", kWarmup, kFrames,
                static_cast<double>(steadyAllocs) / steadyFrames, maxFrameAllocs);
    d->reset();
    return 0;
}
