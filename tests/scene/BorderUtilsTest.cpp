#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"
#include "platform/display/MeshBatch.h"
#include "scene/BorderUtils.h"
#include "scene/SceneFixture.h"

namespace wsp {
namespace {

using test::SceneFixture;

struct Piece {
    std::string kind;
    int cx, cy, degrees; // centre and clockwise turn
    bool operator<(const Piece& o) const { return std::tie(kind, cx, cy, degrees) < std::tie(o.kind, o.cx, o.cy, o.degrees); }
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << p.kind << "@(" << p.cx << "," << p.cy << ")" << p.degrees;
}

// The pieces in the batch: every four vertices are one image; its kind is read from where its
// texture lies on the fixture atlas ("02" at x 64, "22" at x 134, "25" below y 80).
std::vector<Piece> pieces(const MeshBatch& batch) {
    std::vector<Piece> out;
    const auto& v = batch.vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        double cx = 0, cy = 0;
        for (std::size_t k = 0; k < 4; ++k) cx += v[i + k].x / 4, cy += v[i + k].y / 4;
        // Vertex 0 is the texture's top-left corner, at (-35, -35) from the centre when unturned.
        double turn = std::atan2(v[i].y - cy, v[i].x - cx) - std::atan2(-35.0, -35.0);
        int degrees = static_cast<int>(std::lround(turn * 180 / std::numbers::pi));
        degrees = ((degrees % 360) + 360) % 360;
        const std::string kind = v[i].v >= 0.49f ? "25" : (v[i].u >= 133.0f / 256 ? "22" : "02");
        out.push_back({kind, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)), degrees});
    }
    std::sort(out.begin(), out.end());
    return out;
}

constexpr std::uint32_t A = 1;             // an area cell (plain)
constexpr std::uint32_t O = 0;             // a hole
constexpr std::uint32_t P = 1u << 26;      // a hole of open water for platforms

std::vector<Piece> outline(SceneFixture& f, int width, int height, const std::vector<std::uint32_t>& cells) {
    GamePrototypeConfig config;
    config.init(width, height);
    MeshBatch batch;
    BorderUtils border;
    border.init(*f.library, cells, batch, config);
    for (int i = 0; i < width * height; ++i) border.tryCreateBorders(i);
    border.destroy();
    return pieces(batch);
}

int count(const std::vector<Piece>& list, const std::string& kind) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Piece& p) { return p.kind == kind; }));
}

TEST(BorderUtils, ALoneCellGetsFourSidesAndFourOuterCorners) {
    SceneFixture f;
    const auto list = outline(f, 3, 3, {O, O, O, O, A, O, O, O, O});
    std::vector<Piece> expected = {
        {"02", 35, 105, 0},   {"02", 105, 35, 90},  {"02", 175, 105, 180}, {"02", 105, 175, 270},
        {"22", 35, 35, 0},    {"22", 175, 35, 90},  {"22", 175, 175, 180}, {"22", 35, 175, 270},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list, expected);
}

TEST(BorderUtils, OutlineCases) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::uint32_t> cells;
        int sides, outer, inner;
    } cases[] = {
        {"two in a row", 4, 3, {O, O, O, O, O, A, A, O, O, O, O, O}, 6, 4, 0},
        {"touching at a corner", 3, 3, {O, A, O, A, O, O, O, O, O}, 8, 6, 2},
        {"L of three", 3, 3, {A, O, O, A, A, O, O, O, O}, 8, 5, 1},
        {"full 2 x 2 board", 2, 2, {A, A, A, A}, 8, 4, 0},
        {"platform water inside a ring", 3, 3, {A, A, A, A, P, A, A, A, A}, 12, 4, 0},
        {"plain hole inside a ring", 3, 3, {A, A, A, A, O, A, A, A, A}, 16, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        const auto list = outline(f, c.width, c.height, c.cells);
        EXPECT_EQ(count(list, "02"), c.sides);
        EXPECT_EQ(count(list, "22"), c.outer);
        EXPECT_EQ(count(list, "25"), c.inner);
    }
}

TEST(BorderUtils, InnerCornersLieInTheEmptyCellBetweenTheirAreaCells) {
    SceneFixture f;
    // Upper-right and lower-left cells touch at a corner: one inner corner in each empty cell.
    auto list = outline(f, 2, 2, {O, A, A, O});
    std::vector<Piece> inner;
    std::copy_if(list.begin(), list.end(), std::back_inserter(inner), [](const Piece& p) { return p.kind == "25"; });
    EXPECT_EQ(inner, (std::vector<Piece>{{"25", 35, 35, 0}, {"25", 105, 105, 180}}));
    // No outer corner at the touching corner (70, 70).
    for (const Piece& p : list) {
        if (p.kind == "22") {
            EXPECT_FALSE(std::abs(p.cx - 70) < 40 && std::abs(p.cy - 70) < 40) << p;
        }
    }

    // The L: its inner corner fills the empty cell inside it.
    list = outline(f, 2, 2, {A, O, A, A});
    inner.clear();
    std::copy_if(list.begin(), list.end(), std::back_inserter(inner), [](const Piece& p) { return p.kind == "25"; });
    EXPECT_EQ(inner, (std::vector<Piece>{{"25", 105, 35, 90}}));
}

TEST(BorderUtils, CellsOnTheEdgeReachOneCellBeyondTheBoard) {
    SceneFixture f;
    const auto list = outline(f, 2, 2, {A, O, O, O});
    EXPECT_NE(std::find(list.begin(), list.end(), Piece{"02", -35, 35, 0}), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), Piece{"22", -35, -35, 0}), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), Piece{"02", 35, -35, 90}), list.end());
    // A hole or an index outside the list draws nothing.
    GamePrototypeConfig config;
    config.init(2, 2);
    MeshBatch batch;
    BorderUtils border;
    const std::vector<std::uint32_t> cells{O, A};
    border.init(*f.library, cells, batch, config);
    border.tryCreateBorders(0);
    border.tryCreateBorders(7);
    border.tryCreateBorders(-1);
    EXPECT_EQ(batch.numVertices(), 0);
}

} // namespace
} // namespace wsp
