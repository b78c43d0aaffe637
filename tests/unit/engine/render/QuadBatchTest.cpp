// Where the batch breaks into draw calls and which program draws each part,
// worked out without a GL context.
#include "engine/render/QuadBatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace loom;

namespace {

constexpr BlendFunc kErase{0, 0x0303};

Quad square(float x, float y, float side, Color4B c = {255, 255, 255, 255}) {
    Quad q;
    q.bl = {{x, y}, c, 0, 1};
    q.br = {{x + side, y}, c, 1, 1};
    q.tl = {{x, y + side}, c, 0, 0};
    q.tr = {{x + side, y + side}, c, 1, 0};
    return q;
}

struct Draw {
    unsigned int texture;  // 0: a colour quad
    float x, y;
    BlendFunc blend = BlendFunc::premultiplied();
};

struct PartsCase {
    const char* name;
    std::vector<Draw> draws;
    std::vector<unsigned int> parts;  // each part's texture, in drawing order
};

class QuadBatchPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(QuadBatchPartsTest, BreaksWhereTheOrderNeedsIt) {
    const PartsCase& c = GetParam();
    QuadBatch batch;
    for (const Draw& d : c.draws) batch.addQuad(square(d.x, d.y, 10), d.texture, nullptr, d.blend, false, false);
    std::vector<unsigned int> parts;
    size_t vertices = 0;
    for (int i = 0; i < batch.partCount(); ++i) {
        parts.push_back(batch.part(i).texture);
        vertices += batch.part(i).vertices.size();
    }
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(vertices, 4 * c.draws.size()) << "every quad drawn once";
}

// Textures 1 and 2; squares of side 10, so x 0 and x 20 lie apart and x 0
// and x 5 overlap; x 10 touches x 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadBatchPartsTest,
    ::testing::Values(
        PartsCase{"OneTexture", {{1, 0, 0}, {1, 5, 0}, {1, 5, 5}}, {1}},
        PartsCase{"InterleavedApart", {{1, 0, 0}, {2, 20, 0}, {1, 40, 0}, {2, 60, 0}}, {1, 2}},
        PartsCase{"InterleavedOverlapping", {{1, 0, 0}, {2, 5, 0}, {1, 8, 0}}, {1, 2, 1}},
        PartsCase{"TouchingCountsAsOverlapping", {{1, 0, 0}, {2, 10, 0}, {1, 20, 0}}, {1, 2, 1}},
        // The third overlaps the second: it may not pass it, though the
        // first part it would join lies further back and apart.
        PartsCase{"BlockedByAPartBetween", {{1, 0, 0}, {2, 40, 0}, {3, 45, 0}, {1, 80, 0}, {2, 50, 5}},
                  {1, 2, 3, 2}},
        PartsCase{"ColourQuadsGroupToo", {{0, 0, 0}, {1, 20, 0}, {0, 40, 0}}, {0, 1}},
        PartsCase{"BlendBreaksTheKey",
                  {{1, 0, 0}, {1, 20, 0, kErase}, {1, 40, 0}, {1, 60, 0, kErase}},
                  {1, 1}},
        PartsCase{"BlendOverlapping", {{1, 0, 0}, {1, 5, 0, kErase}, {1, 8, 0}}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

TEST(QuadBatchTest, LooksBackOnlySoFar) {
    QuadBatch batch;
    // Texture 1, then kLookBack parts of other textures apart from it: a
    // second quad of texture 1 no longer reaches the first part.
    batch.addQuad(square(0, 0, 1), 1, nullptr, BlendFunc::premultiplied(), false, false);
    for (int i = 0; i < QuadBatch::kLookBack; ++i)
        batch.addQuad(square(10.0f + 10 * i, 0, 1), 2 + i, nullptr, BlendFunc::premultiplied(), false, false);
    batch.addQuad(square(0, 50, 1), 1, nullptr, BlendFunc::premultiplied(), false, false);
    EXPECT_EQ(batch.partCount(), QuadBatch::kLookBack + 2);
}

TEST(QuadBatchTest, APartStopsShortOfSixteenBitIndices) {
    QuadBatch batch;
    const int quads = static_cast<int>(QuadBatch::kMaxVertices / 4) + 1;
    for (int i = 0; i < quads; ++i) batch.addQuad(square(0, 0, 1), 1, nullptr, BlendFunc::premultiplied(), false, false);
    ASSERT_EQ(batch.partCount(), 2);
    EXPECT_LE(batch.part(0).vertices.size(), QuadBatch::kMaxVertices);
    EXPECT_EQ(batch.part(0).vertices.size() + batch.part(1).vertices.size(), 4u * quads);
}

TEST(QuadBatchTest, TrianglesJoiningQuadsGetEveryIndex) {
    QuadBatch batch;
    batch.addQuad(square(0, 0, 10), 1, nullptr, BlendFunc::premultiplied(), true, false);
    const Vertex tri[3] = {{{0, 0}, {255, 255, 255, 255}, 0, 0},
                           {{5, 0}, {255, 255, 255, 255}, 1, 0},
                           {{0, 5}, {255, 255, 255, 255}, 0, 1}};
    batch.addTriangles(tri, 3, 1, nullptr, BlendFunc::premultiplied());
    ASSERT_EQ(batch.partCount(), 1);
    const QuadBatch::Part& p = batch.part(0);
    EXPECT_FALSE(p.quadsOnly);
    EXPECT_FALSE(p.pixelExact);
    EXPECT_EQ(p.indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6}));
}

struct ProgramCase {
    const char* name;
    unsigned int texture;
    Color4B color;
    ShaderCache::Kind program;
};

class QuadBatchProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(QuadBatchProgramTest, DrawsWithThePlainestProgram) {
    const ProgramCase& c = GetParam();
    QuadBatch batch;
    batch.addQuad(square(0, 0, 10), c.texture, nullptr, BlendFunc::premultiplied(), false, false);
    batch.addQuad(square(0, 0, 10, c.color), c.texture, nullptr, BlendFunc::premultiplied(), false, false);
    ASSERT_EQ(batch.partCount(), 1);
    EXPECT_EQ(QuadBatch::programFor(batch.part(0)), c.program);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadBatchProgramTest,
    ::testing::Values(ProgramCase{"ColourOnly", 0, {10, 20, 30, 255}, ShaderCache::Color},
                      ProgramCase{"OpaqueWhite", 1, {255, 255, 255, 255}, ShaderCache::PlainTextured},
                      ProgramCase{"Tinted", 1, {255, 128, 255, 255}, ShaderCache::Textured},
                      ProgramCase{"Faded", 1, {128, 128, 128, 128}, ShaderCache::Textured}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

TEST(QuadBatchTest, KnowsWhatItCoversAndUses) {
    QuadBatch batch;
    batch.addQuad(square(0, 0, 10), 7, nullptr, BlendFunc::disabled(), false, true);
    batch.addQuad(square(0, 0, 10), 8, nullptr, BlendFunc::premultiplied(), false, false);
    EXPECT_TRUE(batch.coversFrame());
    EXPECT_TRUE(batch.uses(7));
    EXPECT_FALSE(batch.uses(9));
    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.uses(7));
    EXPECT_FALSE(batch.coversFrame());
}

}  // namespace
