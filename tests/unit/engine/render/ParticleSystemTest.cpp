#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ParticlePlist.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace loom;
using namespace loom::testing;

namespace {

// A particle-designer plist with the given keys (numbers as <real>, the rest as <string>).
std::string plistXml(const std::map<std::string, std::string>& keys) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (auto& [k, v] : keys) {
        bool number = !v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-');
        o << "<key>" << k << "</key>" << (number ? "<real>" : "<string>") << v << (number ? "</real>" : "</string>")
          << "\n";
    }
    o << "</dict></plist>\n";
    return o.str();
}

std::map<std::string, std::string> baseKeys() {
    return {{"maxParticles", "10"}, {"duration", "-1"}, {"emitterType", "0"}, {"particleLifespan", "1"},
            {"startParticleSize", "8"}, {"finishParticleSize", "8"}, {"speed", "0"}, {"angle", "90"},
            {"startColorRed", "1"}, {"startColorGreen", "1"}, {"startColorBlue", "1"}, {"startColorAlpha", "1"},
            {"finishColorRed", "1"}, {"finishColorGreen", "1"}, {"finishColorBlue", "1"},
            {"finishColorAlpha", "1"}, {"blendFuncSource", "770"}, {"blendFuncDestination", "771"},
            {"textureFileName", "dot.png"}};
}

// The texture lives beside the plist, as designer exports put it; a
// "dot.png" texture name means this test's own white dot.
std::string writePlist(const std::string& name, std::map<std::string, std::string> keys) {
    std::string dot = tempPath("dot.png");
    if (auto t = keys.find("textureFileName"); t != keys.end() && t->second == "dot.png")
        t->second = dot.substr(dot.find_last_of('/') + 1);
    std::string path = tempPath(name);
    std::ofstream(path) << plistXml(keys);
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    Image img;
    img.initWithRawRGBA(white.data(), 8, 8, false);
    img.saveToPNG(dot, true);
    return path;
}

void step(ParticleSystem* p, float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) p->update(dt);
}

TEST(ParticlePlistTest, ReadsTheDesignerKeys) {
    ParticlePlist p;
    ASSERT_TRUE(p.loadString(
        "<plist><dict><key>maxParticles</key><integer>40</integer><key>angle</key><real>-12.5</real>"
        "<key>textureFileName</key><string>spark.png</string><key>flag</key><true/></dict></plist>"));
    EXPECT_EQ(p.integer("maxParticles"), 40);
    EXPECT_FLOAT_EQ(p.number("angle"), -12.5f);
    EXPECT_EQ(p.text("textureFileName"), "spark.png");
    EXPECT_EQ(p.integer("flag"), 1);
    EXPECT_FLOAT_EQ(p.number("missing", 7), 7);

    ParticlePlist bad;
    EXPECT_FALSE(bad.loadString("<plist><dict><key>a</key>"));
    EXPECT_FALSE(bad.lastError().empty());
    EXPECT_FALSE(bad.loadString("<html></html>"));
}

// Numbers from a file are never trusted: what is no finite number gives the
// default, what lies outside the field's range is clamped, both are logged.
TEST(ParticlePlistTest, HostileNumbersFallBackOrAreClamped) {
    struct Case {
        const char* text;
        int integer;   // integer("k", 5, -10, 10)
        float number;  // number("k", 5, -10, 10)
        bool logged;
    } cases[] = {
        {"7", 7, 7, false},
        {"-3.5", -3, -3.5f, false},
        {"nan", 5, 5, true},
        {"-inf", 5, 5, true},
        {"1e400", 5, 5, true},  // beyond double: strtod says infinity
        {"1e30", 10, 10, true},
        {"-2000000000000", -10, -10, true},
        {"words", 5, 5, true},
        {"", 5, 5, false},
    };
    std::vector<std::string> lines;
    const int sink = addLogSink([&](const std::string& line) { lines.push_back(line); });
    setLogToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParticlePlist p;
        ASSERT_TRUE(p.loadString(std::string("<plist><dict><key>k</key><real>") + c.text + "</real></dict></plist>"));
        lines.clear();
        EXPECT_EQ(p.integer("k", 5, -10, 10), c.integer);
        EXPECT_FLOAT_EQ(p.number("k", 5, -10, 10), c.number);
        EXPECT_EQ(!lines.empty(), c.logged);
        if (c.logged) {
            EXPECT_NE(lines[0].find("k"), std::string::npos) << lines[0];
        }
    }
    setLogToStderr(true);
    removeLogSink(sink);
}

TEST(ParticleSystemTest, HostileFileIsHeldToSaneNumbers) {
    auto keys = baseKeys();
    keys["maxParticles"] = "2000000000";
    keys["speed"] = "nan";
    keys["particleLifespan"] = "-5";
    keys["angle"] = "1e39";  // beyond float
    ParticleSystem* p = ParticleSystem::create(writePlist("hostile.plist", keys));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), ParticleSystem::kMaxParticles);
    p->retain();
    step(p, 2);
    EXPECT_LE(p->getParticleCount(), ParticleSystem::kMaxParticles);
    p->release();
}

TEST(ParticleSystemTest, LoadsSettingsFromItsFile) {
    auto keys = baseKeys();
    keys["emitterType"] = "1";
    keys["maxRadius"] = "50";
    keys["gravityx"] = "3";
    keys["gravityy"] = "-4";
    keys["sourcePositionVariancex"] = "6";
    ParticleSystem* p = ParticleSystem::create(writePlist("settings.plist", keys));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 10);
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    EXPECT_EQ(p->getGravity(), Point(3, -4));
    EXPECT_EQ(p->getPosVar(), Point(6, 0));
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);  // maxParticles / lifespan
    ASSERT_NE(p->getTexture(), nullptr) << "texture beside the plist";
    // Premultiplied textures: GL_SRC_ALPHA stands as GL_ONE.
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));

    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, ABadFileGivesAnEmitterThatShowsNothing) {
    std::ofstream(tempPath("broken.plist")) << "<plist><dict>";
    auto none = baseKeys();
    none["maxParticles"] = "0";
    const std::string files[] = {tempPath("no-such.plist"), tempPath("broken.plist"), writePlist("none.plist", none)};
    for (const std::string& f : files) {
        ParticleSystem* p = ParticleSystem::create(f);
        ASSERT_NE(p, nullptr) << f;
        EXPECT_FALSE(p->isActive()) << f;
        p->resetSystem();
        step(p, 1.0f);
        EXPECT_EQ(p->getParticleCount(), 0) << f;
    }
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, EmitsStopsResetsAndRemovesItself) {
    ParticleSystem* p = ParticleSystem::create(writePlist("run.plist", baseKeys()));
    ASSERT_NE(p, nullptr);
    Node* parent = Node::create();
    parent->addChild(p);

    step(p, 0.5f);
    EXPECT_NEAR(p->getParticleCount(), 5, 1);
    step(p, 1.0f);
    EXPECT_LE(p->getParticleCount(), 10);
    EXPECT_GE(p->getParticleCount(), 9) << "the rate keeps the system near full";

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    int before = p->getParticleCount();
    step(p, 0.5f);
    EXPECT_LT(p->getParticleCount(), before) << "no new particles";
    step(p, 0.6f);
    EXPECT_EQ(p->getParticleCount(), 0) << "the living ones finish";

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    step(p, 0.3f);
    EXPECT_GT(p->getParticleCount(), 0);

    p->setAutoRemoveOnFinish(true);
    p->retain();
    p->stopSystem();
    step(p, 1.2f);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    p->release();
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, AFiniteDurationStopsByItself) {
    auto keys = baseKeys();
    keys["duration"] = "0.25";
    ParticleSystem* p = ParticleSystem::create(writePlist("short.plist", keys));
    ASSERT_NE(p, nullptr);
    step(p, 0.3f);
    EXPECT_FALSE(p->isActive());
    int emitted = p->getParticleCount();
    EXPECT_GE(emitted, 2);
    step(p, 0.2f);
    EXPECT_EQ(p->getParticleCount(), emitted);
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, GravityAndRadialMotion) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> extra;
        Point expected;  // the first particle's offset after one second
        float tolerance;
    } cases[] = {
        {"speed along the angle", {{"speed", "30"}, {"angle", "0"}}, {30, 0}, 0.6f},
        {"gravity pulls", {{"gravityy", "-20"}}, {0, -10}, 0.6f},
        // Radial: starts at maxRadius opposite the angle, circles towards minRadius.
        {"radius shrinks", {{"emitterType", "1"}, {"maxRadius", "40"}, {"minRadius", "0"}, {"angle", "0"},
                            {"particleLifespan", "2"}}, {-20, 0}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = baseKeys();
        keys["particleLifespan"] = "3";
        keys["maxParticles"] = "1";
        keys["emissionRate"] = "1000";  // the one particle at the first update
        for (auto& [k, v] : c.extra) keys[k] = v;
        ParticleSystem* p = ParticleSystem::create(writePlist("motion.plist", keys));
        ASSERT_NE(p, nullptr);
        p->update(1.0f / 60);  // emits the one particle
        ASSERT_EQ(p->getParticleCount(), 1);
        step(p, 1.0f);
        Point at = p->particles()[0].pos;
        EXPECT_NEAR(at.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(at.y, c.expected.y, c.tolerance);
    }
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, RunsFromTheSchedulerWhileInARunningScene) {
    auto keys = baseKeys();
    keys["emissionRate"] = "600";
    ParticleSystem* p = ParticleSystem::create(writePlist("scheduled.plist", keys));
    ASSERT_NE(p, nullptr);
    Director* d = Director::sharedDirector();
    Scene* scene = Scene::create();
    scene->addChild(p);
    d->setDrawingEnabled(false);
    d->runWithScene(scene);
    for (int i = 0; i < 10; ++i) d->mainLoop(1.0f / 60);
    EXPECT_GT(p->getParticleCount(), 0);
    d->pause();
    int paused = p->getParticleCount();
    for (int i = 0; i < 10; ++i) d->mainLoop(1.0f / 60);
    EXPECT_EQ(p->getParticleCount(), paused) << "a paused director stops particles";
    d->resume();
    d->reset();
    d->setDrawingEnabled(true);
}

class ParticleDrawTest : public GLTest {
protected:
    int frameWidth() const override { return 128; }
    int frameHeight() const override { return 128; }
};

TEST_F(ParticleDrawTest, PositionTypesWhenTheEmitterMoves) {
    struct Case {
        const char* name;
        ParticleSystem::PositionType type;
        bool followsEmitter;
    } cases[] = {
        {"free stays", ParticleSystem::PositionType::Free, false},
        {"relative stays", ParticleSystem::PositionType::Relative, false},
        {"grouped follows", ParticleSystem::PositionType::Grouped, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = baseKeys();
        keys["maxParticles"] = "1";
        keys["particleLifespan"] = "10";
        keys["emissionRate"] = "1000";
        ParticleSystem* p = ParticleSystem::create(writePlist("moving.plist", keys));
        ASSERT_NE(p, nullptr);
        Node* root = Node::create();
        root->addChild(p);
        p->setPositionType(c.type);
        p->setPosition(Point(30, 30));
        p->update(1.0f / 60);
        drawNodeFrame(root);
        EXPECT_TRUE(near(screenPixel(30, 30), {255, 255, 255, 255}));
        p->setPosition(Point(90, 30));
        drawNodeFrame(root);
        EXPECT_TRUE(near(screenPixel(90, 30), c.followsEmitter ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255}));
        EXPECT_TRUE(near(screenPixel(30, 30), c.followsEmitter ? Color4B{0, 0, 0, 255} : Color4B{255, 255, 255, 255}));
    }
}

TEST_F(ParticleDrawTest, ScaleGrowsParticlesAndTextureCanBeReplaced) {
    auto keys = baseKeys();
    keys["maxParticles"] = "1";
    keys["particleLifespan"] = "10";
    keys["emissionRate"] = "1000";
    ParticleSystem* p = ParticleSystem::create(writePlist("scaled.plist", keys));
    ASSERT_NE(p, nullptr);
    p->setPositionType(ParticleSystem::PositionType::Grouped);
    p->setPosition(Point(64, 64));
    p->setScale(4);  // 8-point particles drawn 32 pixels wide
    p->setTexture(solidTexture({255, 0, 0, 255}));
    p->update(1.0f / 60);
    drawNodeFrame(p);
    EXPECT_TRUE(near(screenPixel(64 + 14, 64), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(64 + 18, 64), {0, 0, 0, 255}));

    // Emits, then after a stop and the particles' life, nothing is left on screen.
    p->stopSystem();
    for (int i = 0; i < 60 * 11; ++i) p->update(1.0f / 60);
    drawNodeFrame(p);
    EXPECT_TRUE(near(screenPixel(64, 64), {0, 0, 0, 255}));
}

}  // namespace

namespace {

// Particle files that once made undefined conversions or reserved 200 GB.
TEST(ParticleSystemTest, HostileFilesFoundByFuzzingLoadWithSaneNumbers) {
    const std::string dir = std::string(SILKORA_SOURCE_DIR) + "/fuzz/regressions/particles/";
    struct Case {
        const char* file;
        bool loads;
        int total;
        ParticleSystem::EmitterMode mode;
    } cases[] = {
        // No particle count at all: an inactive stand-in.
        {"nan-numbers.plist", false, 0, ParticleSystem::EmitterMode::Gravity},
        // emitterType 1e300 is clamped to the radius mode.
        {"out-of-range-numbers.plist", true, 40, ParticleSystem::EmitterMode::Radius},
        {"huge-max-particles.plist", true, ParticleSystem::kMaxParticles, ParticleSystem::EmitterMode::Gravity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ParticlePlist plist;
        ASSERT_TRUE(plist.loadFile(dir + c.file)) << plist.lastError();
        ParticleSystem* p = ParticleSystem::create(dir + c.file);
        ASSERT_NE(p, nullptr);
        if (!c.loads) {
            EXPECT_FALSE(p->isActive());
            continue;
        }
        EXPECT_EQ(p->getTotalParticles(), c.total);
        EXPECT_EQ(p->getEmitterMode(), c.mode);
        step(p, 1);
        EXPECT_LE(p->getParticleCount(), c.total);
    }
}

}  // namespace
