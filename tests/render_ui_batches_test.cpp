// How the UI's triangles are split into runs drawn without a texture, without blending, or both.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/UiRenderer.h"

using namespace ws;

namespace {

const ImVec2 kWhite{0.5f, 0.25f};
constexpr ImU32 kOpaque = IM_COL32(200, 40, 40, 255), kHalf = IM_COL32(200, 40, 40, 128);

// Triangles given as (fill, side): a right triangle of `side` x `side` units, area side²/2, made
// plain opaque, plain translucent or textured (its corners off the white texel).
struct Tri {
    UiFill fill;
    float side;
};

struct Mesh {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    explicit Mesh(const std::vector<Tri>& tris) {
        for (const Tri& t : tris) {
            const ImVec2 uv = t.fill == UiFill::Textured ? ImVec2(0.9f, 0.1f) : kWhite;
            const ImU32 col = t.fill == UiFill::Opaque ? kOpaque : kHalf;
            const ImVec2 corners[3] = {{0, 0}, {t.side, 0}, {0, t.side}};
            for (const ImVec2& p : corners) {
                indices.push_back(static_cast<ImDrawIdx>(vertices.size()));
                vertices.push_back({p, uv, col});
            }
        }
    }
    std::vector<UiRun> Split(const ImVec2* white, float foldBelow) const {
        std::vector<UiRun> runs;
        SplitUiTriangles(vertices.data(), indices.data(), static_cast<unsigned>(indices.size()), white, foldBelow, runs);
        return runs;
    }
};

struct Want {
    UiFill fill;
    unsigned first, count;
};

}  // namespace

TEST(UiBatches, RunsKeepTheOrderAndFoldOnlyIntoARunThatCanDrawThem) {
    using enum UiFill;
    struct Case {
        const char* what;
        std::vector<Tri> tris;
        float foldBelow;
        std::vector<Want> runs;
    };
    const Case cases[] = {
        {"alike neighbours join", {{Opaque, 100}, {Opaque, 100}, {Plain, 100}}, 0, {{Opaque, 0, 6}, {Plain, 6, 3}}},
        {"no folding: every change of fill starts a run",
         {{Plain, 100}, {Opaque, 100}, {Plain, 1}, {Textured, 100}, {Opaque, 100}}, 0,
         {{Plain, 0, 3}, {Opaque, 3, 3}, {Plain, 6, 3}, {Textured, 9, 3}, {Opaque, 12, 3}}},
        // A big opaque fill, its thin translucent edge, then text: the edge is drawn with the text.
        {"a small run joins the next run when that one can draw it", {{Opaque, 100}, {Plain, 2}, {Textured, 100}}, 100,
         {{Opaque, 0, 3}, {Textured, 3, 6}}},
        {"a small run joins the run before when that one can draw it", {{Textured, 100}, {Opaque, 2}, {Plain, 3}}, 100,
         {{Textured, 0, 9}}},
        // An opaque triangle cannot draw a translucent one (no blending), whatever their sizes.
        {"a big run keeps a small run it cannot draw apart", {{Opaque, 100}, {Plain, 2}, {Opaque, 100}}, 100,
         {{Opaque, 0, 3}, {Plain, 3, 3}, {Opaque, 6, 3}}},
        {"big runs stay apart", {{Plain, 100}, {Opaque, 100}, {Plain, 100}}, 100, {{Plain, 0, 3}, {Opaque, 3, 3}, {Plain, 6, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<UiRun> runs = Mesh(c.tris).Split(&kWhite, c.foldBelow);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].fill, c.runs[i].fill) << "run " << i;
            EXPECT_EQ(runs[i].first, c.runs[i].first) << "run " << i;
            EXPECT_EQ(runs[i].count, c.runs[i].count) << "run " << i;
        }
    }
}

// An image command samples its own texture, so even its white-looking corners are textured; a
// triangle with one corner off the white texel samples the atlas.
TEST(UiBatches, ImagesAndPartlyTexturedTrianglesSampleTheirTexture) {
    Mesh image({{UiFill::Opaque, 100}, {UiFill::Plain, 100}});
    const std::vector<UiRun> runs = image.Split(nullptr, 0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].fill, UiFill::Textured);
    EXPECT_EQ(runs[0].count, 6u);

    Mesh glyph({{UiFill::Opaque, 100}});
    glyph.vertices[2].uv = ImVec2(0.9f, 0.9f);
    EXPECT_EQ(glyph.Split(&kWhite, 0).at(0).fill, UiFill::Textured);
    EXPECT_FLOAT_EQ(glyph.Split(&kWhite, 0).at(0).area, 5000);
}
