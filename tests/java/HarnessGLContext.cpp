// The JVM harness's GL: the Java VM the harness runs the library in has no
// GL surface, so the library draws on a headless EGL context of its own.
// Built into the desktop libsilkora.so only (tests/java/tests.cmake); it
// installs itself as the library loads.
#include "jni/HostlessContext.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessGLContext.h"

namespace {

class HarnessGLContext : public HostlessContext {
public:
    void remake(int width, int height) override {
        if (made_) gl_.destroy();
        made_ = true;
        if (!gl_.create(width, height)) loom::log("headless GL context: %s", gl_.lastError().c_str());
    }
    bool made() const override { return made_; }

private:
    loom::HeadlessGLContext gl_;
    bool made_ = false;
};

[[maybe_unused]] const bool kInstalled = [] {
    HostlessContext::install(new HarnessGLContext());  // lives for the whole process
    return true;
}();

}  // namespace
