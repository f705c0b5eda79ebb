/*
 * Fills the pools from a description, one scheduler step at a time, and checks how views are
 * handed out and come back. An animation player is shared, one for each name, while chips and
 * images leave the pool when taken and are made new when none is left. A chip returns through
 * chipToPOOL or simply by leaving its parent. The later tests cover the change from one level to
 * the next and views that outlive the pools.
 */
#include <gtest/gtest.h>

#include "board/BitwiseMasks.h"
#include "core/animation/QuavlePlayer.h"
#include "core/support/LogCapture.h"
#include "platform/display/Image.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "scene/SceneFixture.h"

namespace wsp {
namespace {

using test::SceneFixture;

// The bridge's description: 120 animation names ("loader" the 107th) and 4 images.
Value precache(const std::vector<std::string>& broken = {}) {
    Value::Array animations;
    const char* known[] = {"color1", "color2", "glass", "wall", "water", "fluff"};
    for (int i = 0; i < 120; ++i) {
        if (i == 106) {
            animations.emplace_back("loader");
        } else if (i < static_cast<int>(broken.size())) {
            // Broken names take the first slots. The six known names repeat through the rest, so
            // each is still asked for with two slots broken.
            animations.emplace_back(broken[static_cast<std::size_t>(i)]);
        } else {
            animations.emplace_back(known[i % 6]);
        }
    }
    return Value::object({{"animations", Value(animations)},
                          {"images", Value::array({"tex_a", "tex_b", "tex_c", "tex_d"})}});
}

// Registers the textures the description names before the fill asks for images of them.
struct Filled : SceneFixture {
    Filled() {
        for (const char* name : {"tex_a", "tex_b", "tex_c", "tex_d"}) loader.core().addTexture(name, Texture::withSize(8, 8));
    }
    // Ticks until the callback; the step that calls it is this count + 1 (the first runs in init).
    int fill(const Value& description, std::int32_t area = 0) {
        int ticks = 0;
        bool done = false;
        pools.init(library.get(), nullptr, &loader, description, [&] { done = true; }, area, nullptr);
        // The limit turns a fill that never calls back into -1 instead of an endless loop.
        while (!done && ticks < 500) {
            tick();
            ++ticks;
        }
        return done ? ticks : -1;
    }
};

TEST(Pools, InitWithAreaZeroMakesSixtyChipsAndCallsBackOnStep121) {
    Filled f;
    EXPECT_EQ(f.fill(precache()) + 1, 121);
    EXPECT_EQ(f.pools.chipPool().size(), 60u);
    EXPECT_TRUE(f.pools.hasAnimation("loader"));
    // The pool keeps a list for each name, and the fill puts a single player in it.
    EXPECT_EQ(f.pools.ANIMATIONS_POOL.at("loader").size(), 1u);
    EXPECT_EQ(f.pools.imagesPool().size(), 4u);
    // The pooled player reports its fixed bounds.
    EXPECT_EQ(f.pools.animationFromPOOL("color1")->getBounds(nullptr), (Rectangle{76, 76, 0, 0}));

    Filled g;
    // The chips do not depend on the description: 60 as a base and 81 for the area make 141.
    g.fill(Value::object({}), 81);
    EXPECT_EQ(g.pools.chipPool().size(), 141u);
}

TEST(Pools, AStepThatFailsIsLoggedAndFillingGoesOn) {
    Filled f;
    test::LogCapture log;
    // Each failed name still uses up its step, so the callback comes on the same step as in a fill
    // without failures.
    EXPECT_EQ(f.fill(precache({"no_such_movie", "another_missing"})) + 1, 121);
    EXPECT_FALSE(f.pools.hasAnimation("no_such_movie"));
    EXPECT_TRUE(f.pools.hasAnimation("loader"));
    std::string lines;
    for (const std::string& line : log.lines()) lines += line + "\n";
    EXPECT_NE(lines.find("no_such_movie"), std::string::npos) << lines;
}

TEST(Pools, OneNameGivesOnePlayer) {
    SceneFixture f;
    EXPECT_FALSE(f.pools.hasAnimation("glass"));
    // Nothing has been filled here, so the first request makes the player and keeps it.
    // hasAnimation tells whether a player is pooled, not whether the library could make one.
    auto first = f.pools.animationFromPOOL("glass");
    EXPECT_EQ(f.pools.animationFromPOOL("glass"), first);
    EXPECT_TRUE(f.pools.hasAnimation("glass"));
    // Known to the library but never asked for.
    EXPECT_FALSE(f.pools.hasAnimation("wall"));
    EXPECT_THROW(f.pools.animationFromPOOL("nothing_like_it"), std::exception);
    // A request that throws must not leave an empty entry behind under its name.
    EXPECT_FALSE(f.pools.hasAnimation("nothing_like_it"));
    // Made players are not kept; rune players need the rune library.
    EXPECT_NE(f.pools.createAnimation("glass"), first);
    EXPECT_THROW(f.pools.runeFromPOOL("1x1"), std::exception);
}

TEST(Pools, ASharedPlayerShownDirectlyComesBackReset) {
    SceneFixture f;
    auto take = f.pools.animationFromPOOL("water");
    f.board->addChild(take);
    take->setPosition(100, 50);
    take->setScale(2);
    take->playAnimation("Idle_11", true);
    take->removeFromParent();
    auto again = f.pools.animationFromPOOL("water");
    EXPECT_EQ(again, take);
    // The reset puts x at -1 and not at 0, so whoever shows the player next has to place it.
    EXPECT_DOUBLE_EQ(again->x(), -1);
    EXPECT_DOUBLE_EQ(again->scaleX(), 1);
    EXPECT_FALSE(again->isPlaying());
    EXPECT_EQ(again->name(), "water");
    // Coming back must not add the player to its list a second time.
    EXPECT_EQ(f.pools.ANIMATIONS_POOL.at("water").size(), 1u);
}

TEST(Pools, ChipsAndImages) {
    Filled f;
    f.fill(Value::object({}), -5); // a negative area counts as none
    EXPECT_EQ(f.pools.chipPool().size(), 60u);
    while (!f.pools.chipPool().empty()) f.pools.chipFromPOOL();
    // An empty pool makes a new chip; one given back goes to the end, reset.
    auto made = f.pools.chipFromPOOL();
    ASSERT_TRUE(made);
    made->setData(BitwiseMasks::getChipFromComponents(1, 0, 0, 0, 0, false, 0), 0);
    f.pools.chipToPOOL(made);
    EXPECT_EQ(f.pools.chipPool().back(), made);
    EXPECT_EQ(made->data(), 0u);

    auto a = f.pools.imageFromPool("tex_a");
    // The first image is still out, so this request makes another; unlike a player, an image is
    // never given to two takers at once.
    auto b = f.pools.imageFromPool("tex_a");
    EXPECT_NE(a, b);
    f.pools.imageToPool("tex_a", a);
    EXPECT_EQ(f.pools.imageFromPool("tex_a"), a);
    f.pools.imageToPool("never_asked", b); // kept nowhere
    EXPECT_FALSE(f.pools.imagesPool().contains("never_asked"));
}

TEST(Pools, ABoardAreaTopsTheChipViewsUpCountingTheViewsOutOfThePool) {
    Filled f;
    f.fill(Value::object({}), 0);
    std::vector<std::shared_ptr<ChipView>> out;
    for (int i = 0; i < 10; ++i) out.push_back(f.pools.chipFromPOOL());
    // What counts is the views made so far, in the pool or out. 60 exist and an area of 64 calls
    // for 60 + 64 = 124, so 64 are added to the 50 left. Going by the pool's size alone would add
    // 74.
    f.pools.prepareChips(64);
    EXPECT_EQ(f.pools.chipPool().size(), 50u + 64u);
    // Enough views exist for these areas already.
    for (std::int32_t area : {64, 25, 0, -3}) {
        f.pools.prepareChips(area);
        EXPECT_EQ(f.pools.chipPool().size(), 114u) << area;
    }
    // An area of 70 calls for 130 views and 124 exist, so 6 more are made: 120 in the pool and 10
    // out.
    f.pools.prepareChips(70);
    EXPECT_EQ(f.pools.chipPool().size(), 120u);
    for (const auto& chip : out) f.pools.chipToPOOL(chip);
    EXPECT_EQ(f.pools.chipPool().size(), 130u);
}

TEST(Pools, DisposeDropsTheLevelsListenersButChipsStillReturn) {
    Filled f;
    f.fill(Value::object({}), 0);
    auto chip = f.pools.chipFromPOOL();
    int heard = 0;
    chip->addEventListener("moveComplete", [&](const Event&) { ++heard; });
    f.pools.chipToPOOL(chip);
    f.pools.dispose();
    // Next level: taken from the pool, it no longer calls the old listener and still comes back.
    while (f.pools.chipPool().front() != chip) f.pools.chipFromPOOL();
    // The chip was given back to the end of the pool, so the loop has drawn and dropped all the
    // chips ahead of it.
    auto taken = f.pools.chipFromPOOL();
    f.board->addChild(taken);
    taken->setData(BitwiseMasks::getChipFromComponents(1, 0, 0, 0, 0, false, 0), 0);
    // This move is what would bring a moveComplete to the last level's listener, so heard must
    // stay 0.
    taken->moveTo({});
    f.tick();
    EXPECT_EQ(heard, 0);
    // Leaving its parent is enough to send the chip back; dispose must drop the level's listeners
    // without breaking that way home.
    taken->removeFromParent();
    EXPECT_EQ(f.pools.chipPool().back(), taken);
}

// The run's pools go first at shut-down; views still on a board must not reach them afterwards.
TEST(Pools, ViewsOutlivingThePoolsLeaveThemAlone) {
    SceneFixture f;
    std::shared_ptr<ChipView> chip;
    std::shared_ptr<CellView> cell;
    {
        // A second Pools beside the fixture's own, so that it can be destroyed at the end of this
        // block while the scheduler, the library and the stage live on.
        Pools pools(f.scheduler);
        // No init runs on these pools, so the library is set by hand before the first view is
        // asked for.
        pools._library_main = f.library.get();
        chip = pools.chipFromPOOL();
        f.board->addChild(chip);
        chip->setData(BitwiseMasks::getChipFromComponents(1, 0, 0, 0, 0, true, 0), 0, false, true);
        // The pools go while this move is still under way, so the ticks below carry it on without
        // them.
        chip->moveTo({0, 9, 18});
        cell = CellView::create(1u | (1u << 24), pools, f.library.get(), 0);
        f.board->addChild(cell);
    }
    f.tick(30);
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 64, 64, "pools", &error);
    ASSERT_TRUE(backend) << error;
    Painter painter(*backend);
    // Drawing walks the views that are still on the board and uses whatever they hold after the
    // pools are gone.
    painter.drawFrame(*f.stage);
    // This is the moment a chip would go back to its pool, which no longer exists.
    chip->removeFromParent(true);
    cell->removeFromParent(true);
    f.tick(5);
}

} // namespace
} // namespace wsp
