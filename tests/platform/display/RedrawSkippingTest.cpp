#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/RedrawSkippingBackend.h"
#include "RecordingBackend.h"

namespace wsp {
namespace {

// Whether one of the parts of a frame drawn over the last covers the whole place.
bool covered(const std::vector<ClipRect>& parts, const ClipRect& p) {
    return std::any_of(parts.begin(), parts.end(), [&](const ClipRect& r) {
        return r.x <= p.x && r.y <= p.y && r.x + r.width >= p.x + p.width && r.y + r.height >= p.y + p.height;
    });
}

// Each step changes (or keeps) something and says whether the real backend must draw again.
TEST(RedrawSkipping, OnlyAChangedFrameReachesTheWindow) {
    test::RecordingBackend inner;
    RedrawSkippingBackend window(inner);
    auto stage = std::make_shared<Stage>();
    auto quad = std::make_shared<Quad>(100, 50, 0x336699);
    stage->addChild(quad);
    Painter painter(window);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Step steps[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"a move", [&] { quad->setX(10); }, true},
        {"a colour", [&] { quad->setColor(0x112233); }, true},
        {"an alpha", [&] { quad->setAlpha(0.5); }, true},
        {"after the alpha", [] {}, false},
        {"a texture upload", [&] { window.destroyTexture(window.createTexture(PixelImage{1, 1, {1, 2, 3, 4}})); }, true},
        {"an exposed window", [&] { window.invalidate(); }, true},
        {"a new size", [&] { inner.width = 800; }, true},
        {"a hidden quad", [&] { quad->setVisible(false); }, true},
        {"still hidden", [] {}, false},
    };
    int frames = 0;
    for (const Step& s : steps) {
        s.change();
        painter.drawFrame(*stage);
        if (s.drawn) ++frames;
        EXPECT_EQ(inner.frames, frames) << s.what;
    }
    EXPECT_EQ(window.drawnFrames(), static_cast<std::uint64_t>(frames));
    EXPECT_EQ(window.skippedFrames(), std::size(steps) - static_cast<std::uint64_t>(frames));
    EXPECT_TRUE(inner.calls.empty()) << "the last drawn frame had nothing visible";
}

// Headless: a finished frame is kept and drawn only when read, with its textures as they were.
TEST(RedrawSkipping, OnlyAReadFrameIsDrawnHeadless) {
    test::RecordingBackend inner;
    RedrawSkippingBackend headless(inner, RedrawSkippingBackend::DrawWhen::Read);
    const TextureId kept = headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}});
    const TextureId other = headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}});
    auto stage = std::make_shared<Stage>();
    auto quad = std::make_shared<Quad>(100, 50, 0x336699);
    stage->addChild(quad);
    Painter painter(headless);
    auto frame = [&](TextureId texture) {
        headless.beginFrame(0);
        const Vertex v[3] = {};
        const int i[3] = {0, 1, 2};
        headless.drawTriangles(texture, BlendMode::Normal, v, i);
        headless.endFrame();
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        int drawn;         // frames the inner backend has drawn after it
        TextureId texture; // of the inner's last frame, when one was drawn
    };
    const Step steps[] = {
        {"frames nobody reads", [&] { frame(kept); frame(other); frame(kept); }, 0, 0},
        {"a read draws the last one", [&] { headless.readPixels(); }, 1, kept},
        {"a second read draws nothing", [&] { headless.readPixels(); }, 1, kept},
        {"the same frame again, read", [&] { frame(kept); headless.readPixels(); }, 1, kept},
        {"another texture's removal", [&] { frame(other); headless.destroyTexture(kept); }, 1, kept},
        {"the kept frame's texture updated", [&] { frame(other); headless.updateTexture(other, PixelImage{1, 1, {0, 0, 0, 0}}); }, 2, other},
        {"a texture no kept frame uses", [&] { headless.destroyTexture(headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}})); }, 2, other},
        {"the display tree's frames", [&] { painter.drawFrame(*stage); quad->setX(10); painter.drawFrame(*stage); }, 2, other},
        {"read after a texture change", [&] { headless.readPixels(); }, 3, 0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(inner.frames, s.drawn) << s.what;
        if (s.texture != 0) {
            ASSERT_EQ(inner.calls.size(), 1u) << s.what;
            EXPECT_EQ(inner.calls[0].texture, s.texture) << s.what;
        }
    }
    ASSERT_EQ(inner.calls.size(), 1u);
    float right = 0;
    for (const Vertex& v : inner.calls[0].vertices) right = std::max(right, v.x);
    EXPECT_EQ(right, 110.0f) << "the last frame of the tree, after its move";
    EXPECT_EQ(inner.destroyed, (std::vector<TextureId>{kept, 3}));
}

// A frame whose batches are those on screen, a few triangles moved, is drawn in parts: the boxes
// where the moved quad was and is now, each clipped to its box. A change over most of the frame
// or a window exposed draws the frame whole; a new small batch only where it is.
TEST(RedrawSkipping, SmallChangesAreDrawnOnlyWhereTheyAre) {
    test::RecordingBackend inner;
    inner.keepsFrames = true;
    RedrawSkippingBackend window(inner);
    auto stage = std::make_shared<Stage>();
    stage->fitToWindow(1024, 650);
    auto ground = std::make_shared<Quad>(1024, 650, 0x228822);
    auto corner = std::make_shared<Quad>(40, 40, 0x882222);
    auto wing = std::make_shared<Quad>(20, 10, 0x2222aa);
    corner->setPosition(900, 20);
    wing->setPosition(100, 100);
    for (const auto& q : {ground, corner, wing}) stage->addChild(q);
    Painter painter(window);
    auto inside = [](const ClipRect& outer, int x, int y, int w, int h) {
        return outer.x <= x && outer.y <= y && outer.x + outer.width >= x + w && outer.y + outer.height >= y + h;
    };

    painter.drawFrame(*stage);
    ASSERT_EQ(inner.frames, 1);
    EXPECT_TRUE(inner.areas.empty()) << "the first frame is whole";

    wing->setPosition(300, 200);
    painter.drawFrame(*stage);
    ASSERT_EQ(inner.frames, 2);
    EXPECT_EQ(window.partFrames(), 1u);
    ASSERT_EQ(inner.areas.size(), 2u);
    double area = 0;
    bool was = false, is = false;
    for (const ClipRect& r : inner.areas) {
        area += static_cast<double>(r.width) * r.height;
        was = was || inside(r, 100, 100, 20, 10);
        is = is || inside(r, 300, 200, 20, 10);
    }
    EXPECT_TRUE(was && is) << "the old and the new place";
    EXPECT_LT(area, 2 * 24 * 14) << "no more than the two places and their edges";
    // Every batch drawn is clipped to a part.
    ASSERT_FALSE(inner.calls.empty());
    for (const auto& call : inner.calls) {
        ASSERT_TRUE(call.clip.has_value());
        EXPECT_TRUE(inside(inner.areas[0], call.clip->x, call.clip->y, call.clip->width, call.clip->height) ||
                    inside(inner.areas[1], call.clip->x, call.clip->y, call.clip->width, call.clip->height));
    }

    struct Step {
        const char* what;
        std::function<void()> change;
        bool whole;
    };
    const Step steps[] = {
        {"the ground recoloured", [&] { ground->setColor(0x228823); }, true},
        {"a new batch",
         [&] {
             auto added = std::make_shared<Quad>(5, 5, 0);
             added->setBlendMode(BlendMode::Add);
             stage->addChild(added);
         },
         false},
        {"an exposed window", [&] { window.invalidate(); wing->setX(301); }, true},
        {"the wing again", [&] { wing->setX(320); }, false},
    };
    for (const Step& s : steps) {
        const std::uint64_t parts = window.partFrames();
        s.change();
        painter.drawFrame(*stage);
        EXPECT_EQ(window.partFrames(), parts + (s.whole ? 0 : 1)) << s.what;
        EXPECT_EQ(inner.areas.empty(), s.whole) << s.what;
    }
}

// A batch whose number of triangles changes (a sparkle born or gone over a board) is drawn in
// parts: the run of triangles between those it starts and ends with as before, where the run was
// and where it is now, unless that covers most of the frame. The sparkles that stay are kept.
TEST(RedrawSkipping, ABatchThatGainsOrLosesTrianglesIsDrawnWhereItChanged) {
    test::RecordingBackend inner;
    inner.keepsFrames = true;
    RedrawSkippingBackend window(inner);
    auto quads = [](std::vector<ClipRect> places) {
        std::vector<Vertex> v;
        for (const ClipRect& r : places) {
            const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
            const float x1 = x0 + static_cast<float>(r.width), y1 = y0 + static_cast<float>(r.height);
            for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
                v.push_back(Vertex{x, y, 255, 255, 255, 255, 0, 0});
        }
        return v;
    };
    const std::vector<Vertex> ground = quads({{0, 0, 1024, 650}});
    // The sparkles as one batch, as quads of four corners and six indices when `indexed`.
    auto frame = [&](const std::vector<ClipRect>& sparkles, bool indexed) {
        window.beginFrame(0x000000ff);
        window.drawTriangles(1, BlendMode::Normal, ground, {});
        std::vector<Vertex> v = quads(sparkles);
        std::vector<int> i;
        if (indexed) {
            std::vector<Vertex> corners;
            for (std::size_t q = 0; q < sparkles.size(); ++q) {
                const int at = static_cast<int>(corners.size());
                corners.insert(corners.end(), {v[q * 6], v[q * 6 + 1], v[q * 6 + 2], v[q * 6 + 5]});
                i.insert(i.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
            }
            v = corners;
        }
        window.drawTriangles(2, BlendMode::Add, v, i);
        window.endFrame();
    };
    // Whether any part reaches inside the place (the parts reach a pixel or two past a box).
    auto touched = [&](const ClipRect& p) {
        return std::any_of(inner.areas.begin(), inner.areas.end(), [&](const ClipRect& r) {
            return r.x < p.x + p.width - 2 && p.x + 2 < r.x + r.width && r.y < p.y + p.height - 2 && p.y + 2 < r.y + r.height;
        });
    };
    const ClipRect a{100, 100, 20, 20}, b{160, 120, 20, 20}, m{400, 400, 20, 20}, back{300, 300, 10, 10};

    struct Step {
        const char* what;
        std::vector<ClipRect> sparkles;
        bool whole;
        std::vector<ClipRect> drawn, kept;
    };
    const Step steps[] = {
        {"one born after the first", {a, b}, false, {b}, {a}},
        {"one born between", {a, m, b}, false, {m}, {a, b}},
        {"the middle one gone", {a, b}, false, {m}, {a, b}},
        {"all gone", {}, false, {a, b}, {m}},
        {"one back", {back}, false, {back}, {a, b, m}},
        {"sparkles over most of the frame", {back, {0, 0, 1000, 600}}, true, {}, {}},
    };
    for (const bool indexed : {false, true}) {
        frame({a}, indexed);
        for (const Step& s : steps) {
            const std::string what = std::string(s.what) + (indexed ? ", indexed" : "");
            const int frames = inner.frames;
            const std::uint64_t parts = window.partFrames();
            frame(s.sparkles, indexed);
            ASSERT_EQ(inner.frames, frames + 1) << what;
            EXPECT_EQ(window.partFrames(), parts + (s.whole ? 0 : 1)) << what;
            if (s.whole) continue;
            for (const ClipRect& p : s.drawn) EXPECT_TRUE(covered(inner.areas, p)) << what << ": drawn again at " << p.x << "," << p.y;
            for (const ClipRect& p : s.kept) EXPECT_FALSE(touched(p)) << what << ": kept at " << p.x << "," << p.y;
            // The ground is drawn again under the parts, clipped to them, and the sparkles as they are now.
            bool groundDrawn = false;
            std::size_t sparkleTriangles = 0;
            for (const auto& call : inner.calls) {
                ASSERT_TRUE(call.clip.has_value()) << what;
                groundDrawn = groundDrawn || call.texture == 1;
                if (call.texture == 2) sparkleTriangles = (indexed ? call.indices.size() : call.vertices.size()) / 3;
            }
            EXPECT_TRUE(groundDrawn) << what;
            // Drawn where a part reaches a sparkle, and then all of them as they are now.
            const bool reachesOne = std::any_of(s.drawn.begin(), s.drawn.end(), [&](const ClipRect& p) {
                return std::any_of(s.sparkles.begin(), s.sparkles.end(),
                                   [&](const ClipRect& q) { return p.x == q.x && p.y == q.y; });
            });
            if (reachesOne || sparkleTriangles > 0) {
                EXPECT_EQ(sparkleTriangles, s.sparkles.size() * 2) << what;
            }
        }
    }
}

// Batches born, gone or of another texture in one run (a sparkle of its own atlas over the
// board): the batches before and after the run are compared one to one, and the frame is drawn
// where the run's batches were and are. A clip in the run draws the frame whole: the batches
// after it may be clipped differently.
TEST(RedrawSkipping, BatchesBornOrGoneAreDrawnWhereTheyWereAndAre) {
    test::RecordingBackend inner;
    inner.keepsFrames = true;
    RedrawSkippingBackend window(inner);
    auto quad = [](const ClipRect& r) {
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const float x1 = x0 + static_cast<float>(r.width), y1 = y0 + static_cast<float>(r.height);
        return std::vector<Vertex>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    };
    struct Batch {
        TextureId texture; // 0: a clip to `place` instead
        ClipRect place;
    };
    const Batch ground{1, {0, 0, 1024, 650}}, board{2, {200, 200, 100, 100}}, hand{3, {600, 100, 50, 50}};
    const Batch sparkle{4, {400, 400, 20, 20}}, otherBoard{5, {200, 200, 100, 100}}, clip{0, {0, 0, 500, 500}};
    auto frame = [&](const std::vector<Batch>& batches) {
        window.beginFrame(0x000000ff);
        for (const Batch& b : batches) {
            if (b.texture == 0) {
                window.setClip(b.place);
            } else {
                window.drawTriangles(b.texture, BlendMode::Normal, quad(b.place), {});
            }
        }
        window.endFrame();
    };
    auto touched = [&](const ClipRect& p) {
        return std::any_of(inner.areas.begin(), inner.areas.end(), [&](const ClipRect& r) {
            return r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height && p.y < r.y + r.height;
        });
    };
    struct Step {
        const char* what;
        std::vector<Batch> batches;
        bool whole;
        std::vector<ClipRect> drawn, kept;
    };
    const Step steps[] = {
        {"a batch born between", {ground, board, sparkle, hand}, false, {sparkle.place}, {board.place, hand.place}},
        {"the batch gone", {ground, board, hand}, false, {sparkle.place}, {board.place, hand.place}},
        {"a batch born last", {ground, board, hand, sparkle}, false, {sparkle.place}, {board.place, hand.place}},
        {"a batch of another texture", {ground, otherBoard, hand, sparkle}, false, {board.place}, {sparkle.place, hand.place}},
        {"a clip born with a batch", {ground, otherBoard, clip, sparkle, hand}, true, {}, {}},
        {"the clip gone", {ground, otherBoard, hand}, true, {}, {}},
    };
    frame({ground, board, hand});
    for (const Step& s : steps) {
        const std::uint64_t parts = window.partFrames();
        frame(s.batches);
        EXPECT_EQ(window.partFrames(), parts + (s.whole ? 0 : 1)) << s.what;
        if (s.whole) continue;
        for (const ClipRect& p : s.drawn) EXPECT_TRUE(covered(inner.areas, p)) << s.what << ": drawn again at " << p.x << "," << p.y;
        for (const ClipRect& p : s.kept) EXPECT_FALSE(touched(p)) << s.what << ": kept at " << p.x << "," << p.y;
    }
}

} // namespace
} // namespace wsp
