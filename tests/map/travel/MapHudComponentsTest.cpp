/*
 * Checks which HUD components are open on each kind of map, when the wheel and the sale buttons
 * appear, and how the HUD fades for a scenario. The fixture builds the HUD over a real component
 * manager and gives it callbacks that read plain flags, so a test sets flags, calls a HUD method
 * and compares the open keys. The helpers tick the fixture so that shows and hides are carried out
 * before a result is read. The last test follows one hidden list through rebuilds, late additions
 * and fades in both directions.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/components/ComponentFixture.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "map/travel/MapHudComponents.h"
#include "platform/display/Quad.h"

namespace wsp {
namespace {

using test::ComponentFixture;
using Keys = std::set<std::string>;

// Answers the HUD's sale questions from two sets that a test fills: running decides whether a sale
// exists, ready whether it can be shown yet. The names end in _x like the thematic and puzzle keys
// in kHud; the real and virtual keys there follow another pattern.
class Sales : public ISaleController {
public:
    std::set<std::string> running, ready;
    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& type) const override {
        return running.count(type) != 0 ? sale : nullptr;
    }
    bool checkSaleItemForReadyToShowByType(const std::string& type) const override { return ready.count(type) != 0; }
    std::optional<std::string> getComponentNameByType(const std::string& type) const override {
        return "component_sales_" + type + "_x";
    }
    std::optional<std::string> getBtnComponentNameByType(const std::string& type) const override {
        return "component_sale_btn_" + type + "_x";
    }
    double getSaleTimeByType(const std::string&) override { return 0; }
    double getStartSaleTimeByType(const std::string&) const override { return 0; }
    bool checkOtherSaleExistByType(const std::string& type) const override { return running.count(type) != 0; }
    bool checkBlockerSaleExistByType(const std::string& type) const override { return running.count(type) != 0; }
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string&) const override { return std::nullopt; }
    void resetUserSaleDataByType(const std::string&) override {}

private:
    std::shared_ptr<SalePrototype> sale = std::make_shared<SalePrototype>();
};

const std::vector<std::string> kHud = {
    "component_main_cash", "component_main_setting_btn", "component_main_life", "component_events_panel",
    "component_main_play", "component_main_star", "component_event_map_buttons", "component_event_lives",
    "component_wheel_of_fortune_button", "component_wheel_of_fortune", "component_video_ad_btn",
    "component_sale_button_type_real", "component_sale_button_type_virtual", "component_sales_type_real",
    "component_sales_type_virtual", "component_sale_btn_thematic_x", "component_sale_btn_puzzle_x",
    "component_sales_thematic_x", "component_sales_puzzle_x", "component_settings"};

// The HUD over a real component manager whose components are the journalling halves.
class MapHudComponentsTest : public ::testing::Test {
protected:
    // The HUD holds raw pointers to the manager, the scheduler and sales, so hud is declared after
    // them: members are destroyed in reverse order and it must go first.
    ComponentFixture ui;
    Sales sales;
    bool eventMap = false, eventCompleted = false, scenario = false, won = false, intro = false, videoAd = true;
    int completed = 5;
    std::vector<bool> journalVisible;
    std::shared_ptr<Quad> organizer = std::make_shared<Quad>(10, 10);
    std::unique_ptr<MapHudComponents> hud;

    void SetUp() override {
        ui.initManager();
        for (const std::string& key : kHud) ui.add(key, 100);
        MapHudComponents::Services s;
        s.components = &ui.manager;
        s.scheduler = &ui.scheduler;
        s.sales = &sales;
        // The callbacks read the flags when they are called, so a test can change a flag after
        // SetUp and the same HUD sees it.
        s.onEventMap = [this] { return eventMap; };
        s.eventCompleted = [this] { return eventCompleted; };
        s.scenarioRunning = [this] { return scenario; };
        s.completedLevels = [this] { return completed; };
        s.wheelForceOpenLevel = [] { return 35; };
        s.lastGameWon = [this] { return won; };
        s.firstQuestIntro = [this] { return intro; };
        s.videoAdOffered = [this](const std::string& placement) { return videoAd && placement == "map"; };
        s.setJournalVisible = [this](bool v) { journalVisible.push_back(v); };
        s.organizerButton = [this] { return organizer; };
        hud = std::make_unique<MapHudComponents>(std::move(s));
    }
    // This is no plain read: it ticks once before looking, which also moves anything else that is
    // running. Keys outside kHud are not noticed.
    Keys opened() {
        ui.tick();
        Keys keys;
        for (const std::string& key : kHud) {
            if (ui.manager.isOpened(key)) keys.insert(key);
        }
        return keys;
    }
    void open(const std::string& key) {
        ui.manager.show(key);
        ui.tick();
    }
};

TEST_F(MapHudComponentsTest, TheHudFollowsTheKindOfMap) {
    hud->showAdditionalComponents();
    EXPECT_EQ(opened(), (Keys{"component_main_cash", "component_main_setting_btn", "component_main_life",
                              "component_events_panel", "component_main_play", "component_main_star"}));
    EXPECT_EQ(journalVisible, std::vector<bool>{true});

    struct Case {
        bool completed;
        Keys keys;
    };
    for (const Case& c : {Case{false, {"component_main_cash", "component_main_setting_btn", "component_event_map_buttons",
                                       "component_event_lives"}},
                          Case{true, {"component_main_cash", "component_main_setting_btn", "component_event_map_buttons"}}}) {
        eventMap = true;
        eventCompleted = c.completed;
        // The expected keys leave this button out, so switching to the event HUD has to close it.
        open("component_sale_button_type_real");
        hud->showAdditionalComponents();
        EXPECT_EQ(opened(), c.keys) << c.completed;
        EXPECT_EQ(journalVisible.back(), false);
        // Closed by hand so that lives left over from the first case cannot turn up in the second,
        // where the event is completed.
        ui.manager.hide("component_event_lives");
    }

    // The first quest's intro: no organizer button.
    eventMap = false;
    intro = true;
    journalVisible.clear();
    hud->showAdditionalComponents();
    // Two calls are expected: true as on an ordinary map, then false for the intro. The order
    // matters, as the last one decides.
    EXPECT_EQ(journalVisible, (std::vector<bool>{true, false}));
    EXPECT_EQ(opened().count("component_event_map_buttons"), 0u);

    hud->hideWithScreen();
    EXPECT_TRUE(opened().empty());
}

TEST_F(MapHudComponentsTest, TheWheelOpensByItselfOnlyAtItsLevelAfterAWinWithForce) {
    // The window needs exactly 35 completed levels, a win, force and no event map. At 35 without
    // the win or the force, and at 36, the button appears instead; 34 levels or an event map give
    // neither.
    struct Case {
        int completed;
        bool won, force, eventMap;
        bool window, button;
    };
    for (const Case& c : {Case{34, true, true, false, false, false}, Case{35, true, true, false, true, false},
                          Case{35, true, false, false, false, true}, Case{35, false, true, false, false, true},
                          Case{36, true, true, false, false, true}, Case{35, true, true, true, false, false}}) {
        // Both are closed first, or what an earlier case opened would be counted in the next.
        ui.manager.hide("component_wheel_of_fortune");
        ui.manager.hide("component_wheel_of_fortune_button");
        ui.tick();
        completed = c.completed;
        won = c.won;
        eventMap = c.eventMap;
        hud->tryShowWheelOfFortuneComponents(c.force);
        const Keys keys = opened();
        EXPECT_EQ(keys.count("component_wheel_of_fortune") == 1, c.window) << c.completed << c.won << c.force;
        EXPECT_EQ(keys.count("component_wheel_of_fortune_button") == 1, c.button) << c.completed << c.won << c.force;
    }
}

TEST_F(MapHudComponentsTest, ASaleGetsItsButtonOnlyWhenRunningReadyAndItsWindowClosed) {
    // Real and thematic meet every condition. Puzzle is running but not ready, and virtual is
    // running and ready but its window is already open, so each refusal has a single cause.
    sales.running = {"real", "thematic", "puzzle", "virtual"};
    sales.ready = {"real", "thematic", "virtual"};
    open("component_sales_type_virtual");
    hud->tryShowSale();
    const Keys keys = opened();
    EXPECT_EQ(keys.count("component_sale_button_type_real"), 1u);
    EXPECT_EQ(keys.count("component_sale_btn_thematic_x"), 1u);
    // Still loading its atlases, and open already.
    EXPECT_EQ(keys.count("component_sale_btn_puzzle_x"), 0u);
    EXPECT_EQ(keys.count("component_sale_button_type_virtual"), 0u);

    open("component_sales_thematic_x");
    hud->tryToHideSales();
    EXPECT_EQ(opened().count("component_sales_thematic_x"), 0u);
    EXPECT_EQ(opened().count("component_sales_type_virtual"), 0u);
}

TEST_F(MapHudComponentsTest, TheHiddenListHoldsWhatWasMadeAndStaysClearThroughAMapChangeInAScenario) {
    hud->showAdditionalComponents();
    ui.tick();
    hud->rebuildHiddenList();
    // Six HUD pieces shown and the organizer button; the rest were never made.
    EXPECT_EQ(hud->hiddenList().size(), 7u);
    EXPECT_EQ(hud->hiddenList()[6], organizer);

    scenario = true;
    hud->fade(0, 0.2);
    ui.tick(13);
    for (const auto& object : hud->hiddenList()) EXPECT_EQ(object->alpha(), 0);
    // A map change in the scenario rebuilds the list: transparent at once, the video-ad button
    // and a sale button shown meanwhile join it.
    open("component_video_ad_btn");
    hud->rebuildHiddenList();
    for (const auto& object : hud->hiddenList()) EXPECT_EQ(object->alpha(), 0);
    hud->hideVideoAdButtonForScenario();
    // Seven from before plus the video-ad button, which must be in the list once, not twice.
    EXPECT_EQ(hud->hiddenList().size(), 8u);
    open("component_sale_button_type_real");
    hud->componentShownDuringScenario("component_sale_button_type_real");
    hud->componentShownDuringScenario("component_main_play");
    // The sale button is new and makes nine; the play button is in the list already and must not
    // be added again.
    EXPECT_EQ(hud->hiddenList().size(), 9u);
    EXPECT_EQ(ui.manager.takeComponent("component_sale_button_type_real")->alpha(), 0);

    scenario = false;
    hud->fade(1, 0.2);
    // Six ticks land inside the 0.2-second fade and the eight after them pass its end, so both a
    // partial and the final alpha are seen.
    ui.tick(6);
    EXPECT_GT(organizer->alpha(), 0);
    EXPECT_LT(organizer->alpha(), 1);
    ui.tick(8);
    // This includes the pieces that joined late: they were transparent when they joined and would
    // stay invisible if the fade missed them.
    for (const auto& object : hud->hiddenList()) EXPECT_EQ(object->alpha(), 1);
}

} // namespace
} // namespace wsp
