// Every window that waits on the asset loader, over the generated pack: when its load fails, or
// waits on a pack that never comes until the loader gives it up, the window goes (or shows itself
// without the missing piece and can be left), the dimming goes with it, the window queued behind
// it opens and the map answers a tap again; and the game can end at any moment of the wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/RealPackFixture.h"
#include "core/assets/IExpansionPackLoader.h"
#include "data/support/SteppedClock.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

// What the window does once its load has failed.
enum class AfterFailure {
    Closes,        // it cannot be shown without what it loads
    StaysUsable,   // it shows without the missing picture, and its way out closes it
};

struct WindowCase {
    const char* key;
    Value argument;
    AfterFailure after;
    // What the window loads, dropped from the loader first so that it has to wait (the map or
    // the sale's own start may have brought it already).
    std::vector<std::string> textures;
    std::vector<std::string> objects;
    bool startsItsLoad = true;
};

void outOfLivesFarOn(const fs::path& storage) {
    wonLevels(storage, 20);
    Value state = readJson(storage / "state");
    state.objectRef()["lives"].set("value", 0);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

std::vector<WindowCase> windowCases() {
    return {
        {"component_sales_type_puzzle_valentin", {}, AfterFailure::Closes, {"sale_puzzle_valentin_atlas"}, {}},
        {"component_sales_type_thematic_autumn", {}, AfterFailure::Closes, {"sale_thematic_autumn_atlas"}, {}},
        {"component_sales_type_real", {}, AfterFailure::Closes, {"real_offer_1"}, {"control_sale_real"}},
        {"component_sales_type_virtual", {}, AfterFailure::Closes, {"virtual_sale_silver"}, {}},
        {"component_wheel_of_fortune", {}, AfterFailure::Closes, {"wheel_of_fortune_atlas"}, {}},
        {"component_start_boosters", Value::object({{"levelIdent", "021"}}), AfterFailure::Closes, {}, {"021"}},
        {"component_no_internet", {}, AfterFailure::StaysUsable, {"no_internet"}, {}},
        {"component_rating", {}, AfterFailure::StaysUsable, {"rating"}, {}},
        // It loads nothing itself: it waits on whatever load brings its picture.
        {"component_coming_soon", {}, AfterFailure::StaysUsable, {"start_levelcap"}, {}, false},
        {"component_more_stars", {}, AfterFailure::StaysUsable, {}, {}},
        {"component_wheel_hint", {}, AfterFailure::StaysUsable, {"wheel_of_fortune_atlas"}, {}},
    };
}

// The pack of one file, whose download never answers (the generated pack lists no packs).
class NeverComingPack : public IExpansionPackLoader {
public:
    explicit NeverComingPack(std::string file) : _file(std::move(file)) {}
    bool isFileInPack(const std::string& path) const override { return path == _file; }
    std::string getFilePackID(const std::string&) const override { return "never_coming"; }
    bool isPackLoaded(const std::string&) const override { return false; }
    void needPack(const std::string&) override {}
    bool isPackNeeded(const std::string&) const override { return true; }
    void downloadExpansionPack(const std::optional<std::string>&, std::function<void()>, bool) override { ++asked; }

    int asked = 0;

private:
    std::string _file;
};

// How the load the window waits on ends.
enum class LoadEnd {
    Fails,         // a file of it does not parse
    NeverAnswers,  // a file of it is in a pack whose download never answers
};

// One game on the map of a player far on and out of lives, with the sales of the pack running.
class MapGame {
public:
    // `prepare` changes the profile folder before the game starts.
    explicit MapGame(const std::string& name, const std::function<void(const fs::path&)>& prepare = {},
                     const IGameClock* clock = nullptr) {
        start = std::make_unique<RealPackStart>(true, name, nullptr, std::string{}, std::optional<std::uint64_t>(5), false,
                                                "en_US", std::vector<EnvironmentMediatorClass>{}, nullptr, clock);
        outOfLivesFarOn(start->storage);
        if (prepare) prepare(start->storage);
        seeTheIntro(start->storage);
        noLessons(start->storage);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
        auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager().takeController("component_map_travel").get()); };
        EXPECT_TRUE(start->tickUntil([&] { return map() != nullptr && !map()->isLoading(); }));
        ticks(180);
        // What the start opens over the map (the sales' windows, an organizer) is closed.
        for (int round = 0; round < 5; ++round) {
            for (const std::string& name : extraWindows()) manager().hide(name);
            ticks(120);
        }
        EXPECT_TRUE(start->tickUntil([&] { return manager().isOpened("component_main_play") && !loader().inProgress(); }));
        for (const auto& viewer : manager().sorting()) {
            if (viewer) base.insert(viewer->componentName());
        }
    }

    ComponentManager& manager() { return start->runner->componentManager(); }
    DesktopAssetLoader& loader() { return start->runner->loader(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) start->tick();
    }
    template <class F>
    bool tickUntil(F done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) start->tick();
        return done();
    }
    std::vector<std::string> extraWindows() {
        std::vector<std::string> names;
        for (const auto& viewer : manager().sorting()) {
            if (!viewer) continue;
            const auto record = start->runner->components().getInfo(viewer->componentName());
            if (record && (record->needBlackScreen() || record->queueConfig || viewer->componentName() == "component_organizer")) {
                names.push_back(viewer->componentName());
            }
        }
        return names;
    }
    // The dimming layer is on screen.
    bool dimmed() {
        const auto& black = manager().blackScreen();
        return black && black->parent() != nullptr && black->visible() && black->alpha() > 0;
    }
    // Shows the case's window with what it loads dropped from the loader, so that it waits.
    void showWaiting(const WindowCase& c) {
        for (const std::string& name : c.textures) {
            loader().removeTexture(name, true);
            loader().core().removeTextureAtlas(name);
        }
        for (const std::string& name : c.objects) loader().removeObject(name);
        manager().show(c.key, c.argument);
    }
    // A player's tap on the map's PLAY button answers with a window of its own.
    bool playAnswersATap() {
        const auto play = manager().takeComponent("component_main_play");
        if (!play) return false;
        Button* button = nullptr;
        std::function<void(DisplayObject&)> find = [&](DisplayObject& object) {
            if (auto* b = dynamic_cast<Button*>(&object); b != nullptr && button == nullptr) button = b;
            if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
                for (const auto& child : container->children()) {
                    if (child) find(*child);
                }
            }
        };
        find(*play);
        if (button == nullptr) return false;
        const Rectangle at = button->getBounds(start->stage.get());
        const Point middle{at.x + at.width / 2, at.y + at.height / 2};
        touchDrag(start->touches, *start->stage, middle, middle, static_cast<int>(start->frames));
        return tickUntil([&] {
            for (const auto& viewer : manager().sorting()) {
                if (viewer && base.count(viewer->componentName()) == 0) return true;
            }
            return false;
        }, 240);
    }

    // Before the game: the loader may ask it until the game is gone.
    NeverComingPack stalled{"data/stalled_piece.json"};
    std::unique_ptr<RealPackStart> start;
    std::set<std::string> base;
};

class RealPackWindowLoads : public ::testing::TestWithParam<WindowCase> {};

// A file that cannot be loaded, or that waits on a pack, stands first in the window's load, so
// the load ends before any of the window's own files.
void aLoadThatEndsLeavesNoWindowStuck(const WindowCase& c, LoadEnd end) {
    MapGame game(std::string(end == LoadEnd::Fails ? "loads_" : "stalls_") + c.key);
    if (end == LoadEnd::Fails) {
        const fs::path broken = game.start->storage / "broken_piece.json";
        Files::writeAtomically(broken, std::string_view("{\"cut\":"));
        game.loader().core().enqueue(broken.string());
    } else {
        game.loader().setExpansionPacks(&game.stalled);
        game.loader().addToQueue(false, {"data/stalled_piece.json"});
    }
    game.showWaiting(c);
    ASSERT_TRUE(game.manager().isOpened(c.key)) << "did not open";
    if (!c.startsItsLoad) game.loader().loadQueue();
    ASSERT_TRUE(game.loader().inProgress()) << "does not wait on a load";
    const auto record = game.start->runner->components().getInfo(c.key);
    const bool queued = record && record->queueConfig;
    // A queued window asked for meanwhile waits behind it.
    const std::string next =
        std::string(c.key) == "component_sales_type_virtual" ? "component_sales_type_real" : "component_sales_type_virtual";
    if (queued) {
        game.manager().show(next);
        EXPECT_FALSE(game.manager().isOpened(next)) << "the queue let two windows open";
    }
    if (end == LoadEnd::NeverAnswers) {
        game.ticks(10);
        EXPECT_EQ(game.stalled.asked, 1) << "the stalled file's pack was not asked for";
        EXPECT_TRUE(game.loader().inProgress()) << "the load did not wait on the pack";
        // Frame by frame up to the loader's limit: the window waits that long.
        game.ticks(static_cast<int>(AssetLoader::LOAD_LIMIT_SECONDS * 60) - 20);
        EXPECT_TRUE(game.loader().inProgress()) << "given up before the limit";
        game.ticks(20);
        EXPECT_FALSE(game.loader().inProgress()) << "never given up";
    }
    if (c.after == AfterFailure::Closes) {
        EXPECT_TRUE(game.tickUntil([&] { return !game.manager().isOpened(c.key); }, 300)) << "stays open after its load failed";
    } else {
        game.ticks(60);
        ASSERT_TRUE(game.manager().isOpened(c.key));
        const auto viewer = game.manager().takeComponent(c.key);
        EXPECT_GT(viewer->alpha(), 0);
        EXPECT_TRUE(viewer->visible());
        Button* out = BackKey::wayOut(*viewer);
        ASSERT_NE(out, nullptr) << "no way out";
        out->dispatchEventWith(Button::TRIGGERED);
        EXPECT_TRUE(game.tickUntil([&] { return !game.manager().isOpened(c.key); }, 120)) << "its way out does not close it";
    }
    if (queued) {
        EXPECT_TRUE(game.tickUntil([&] { return game.manager().isOpened(next); }, 300)) << next << " queued behind it never opens";
        game.manager().hide(next);
    }
    for (const std::string& name : game.extraWindows()) game.manager().hide(name);
    game.ticks(60);
    EXPECT_FALSE(game.dimmed()) << "the map stays dimmed";
    EXPECT_TRUE(game.playAnswersATap()) << "the map takes no touch";
}

TEST_P(RealPackWindowLoads, AFailedLoadLeavesNoWindowStuckAndTheQueueAndTheMapGoOn) {
    aLoadThatEndsLeavesNoWindowStuck(GetParam(), LoadEnd::Fails);
}

TEST_P(RealPackWindowLoads, ALoadThatNeverAnswersLeavesNoWindowStuckAndTheQueueAndTheMapGoOn) {
    aLoadThatEndsLeavesNoWindowStuck(GetParam(), LoadEnd::NeverAnswers);
}

// The game ends while the window waits: before its first file, and half-way through.
TEST_P(RealPackWindowLoads, TheGameEndsWhileTheWindowWaits) {
    const WindowCase c = GetParam();
    for (const int frames : {0, 1}) {
        SCOPED_TRACE(frames);
        MapGame game(std::string("teardown_") + c.key);
        game.showWaiting(c);
        ASSERT_TRUE(game.manager().isOpened(c.key));
        if (c.startsItsLoad) {
            EXPECT_TRUE(game.loader().inProgress()) << "does not wait on a load";
        }
        game.ticks(frames);
        game.start.reset();
    }
}

// A sale whose window closed without its close (its load failed, the queue dropped it) has no
// button on the map: it gets it once a window goes, without the map being entered again, and
// not while the book that takes the sale buttons away is open.
TEST(RealPackSaleButtons, ARunningSaleWithoutItsButtonGetsItWhenAWindowGoes) {
    MapGame game("sale_buttons");
    const std::string button = "component_sale_button_type_virtual";
    ASSERT_TRUE(game.manager().isOpened(button)) << "the pack's virtual sale runs for this player";
    game.manager().show("component_sales_type_virtual");
    ASSERT_TRUE(game.tickUntil([&] { return game.manager().isOpened("component_sales_type_virtual"); }, 120));
    game.ticks(30);
    EXPECT_FALSE(game.manager().isOpened(button)) << "its window hides it";
    game.manager().hide("component_sales_type_virtual");
    EXPECT_TRUE(game.tickUntil([&] { return game.manager().isOpened(button); }, 30)) << "the button stays away";

    game.manager().hide(button);
    game.manager().show("component_organizer");
    ASSERT_TRUE(game.tickUntil([&] { return game.manager().isOpened("component_organizer"); }, 120));
    game.manager().show("component_settings");
    game.ticks(10);
    game.manager().hide("component_settings");
    game.ticks(30);
    EXPECT_FALSE(game.manager().isOpened(button)) << "shown over the book";
}

constexpr double kHourMs = 3600000;

// The pack's cash sale with a fixed start, as a data update may bring one; it opens its window
// at its start whatever other sales run.
void cashSaleStartingAt(const fs::path& storage, double startMs) {
    Value config = readJson(kAssets / "data/main_config.json");
    for (Value& sale : config.objectRef()["balance"].objectRef()["sale_prototypes"].arrayRef()) {
        if (sale["ident"].asString() != "virtual_offer_1") continue;
        sale.set("startServerTime", startMs);
        sale.set("maxHoursCountWhenCanStart", 48);
        sale.set("waitForNextTry", false);
    }
    const fs::path update = storage / "soft_update" / "data";
    fs::create_directories(update);
    Files::writeAtomically(update / "main_config.json", std::string_view(config.toJson()));
}

// A sale whose fixed start comes before the map loads, or while the player stays on it, gets its
// button there without the map being entered again; when its time runs out on the map the button
// goes, and no window's close brings it back.
TEST(RealPackSaleButtons, ASaleStartingOrEndingOnTheMapGetsOrLosesItsButtonThere) {
    const std::string button = "component_sale_button_type_virtual";
    const std::string window = "component_sales_type_virtual";
    for (const bool startsOnTheMap : {false, true}) {
        SCOPED_TRACE(startsOnTheMap ? "its start comes while on the map" : "it started before the map");
        test::SteppedClock clock;
        // A minute on: the player, out of lives as the sale asks, gets none back meanwhile.
        const double startMs = clock.device + (startsOnTheMap ? 60000 : -kHourMs);
        MapGame game(startsOnTheMap ? "sale_starts_later" : "sale_started", [&](const fs::path& storage) {
            cashSaleStartingAt(storage, startMs);
        }, &clock);
        if (startsOnTheMap) {
            EXPECT_FALSE(game.manager().isOpened(button)) << "shown before its start";
            clock.pass(61000);
            ASSERT_TRUE(game.tickUntil([&] { return game.manager().isOpened(window); }, 300)) << "the sale did not start on the map";
            game.ticks(30);
            game.manager().hide(window);
        }
        EXPECT_TRUE(game.tickUntil([&] { return game.manager().isOpened(button); }, 120)) << "no button on the map";
        clock.pass(12 * kHourMs);
        EXPECT_TRUE(game.tickUntil([&] { return !game.manager().isOpened(button); }, 120)) << "the button outlives its sale";
        game.manager().show("component_settings");
        ASSERT_TRUE(game.tickUntil([&] { return game.manager().isOpened("component_settings"); }, 120));
        game.ticks(10);
        game.manager().hide("component_settings");
        bool back = false;
        for (int frame = 0; frame < 30; ++frame) {
            game.ticks(1);
            back = back || game.manager().isOpened(button) || game.manager().isOpened(window);
        }
        EXPECT_FALSE(back) << "a window's close brings back the button of a sale that is over";
    }
}

INSTANTIATE_TEST_SUITE_P(, RealPackWindowLoads, ::testing::ValuesIn(windowCases()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.key); });

} // namespace
} // namespace wsp
