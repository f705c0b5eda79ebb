// The timed events over the generated pack and the shipped events file, in process: a player in
// the events' level ranges gets them with a start window, enters its map, wins its first stage
// with the bot, leaves, and a restart finds it all saved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/events/EventData.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"

namespace wsp {
namespace {

using namespace realpack;

// A scene seed under which the bot's automatic moves win the first stage's level.
constexpr std::uint64_t kSceneSeed = 9;

struct Player {
    // With a state to start from, else the base state with twelve levels won.
    Player(const std::string& name, const std::optional<std::string>& state) : start(true, name, nullptr, {}, kSceneSeed) {
        if (state) {
            Files::writeAtomically(start.storage / "state", std::string_view(*state));
        } else {
            wonLevels(start.storage, 12);
        }
        start.runner->start();
        EXPECT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        EXPECT_FALSE(start.runner->failed()) << start.runner->failure();
    }
    ComponentManager& manager() { return start.runner->componentManager(); }
    MapModuleUserData& user() { return dynamic_cast<MapModuleUserData&>(start.runner->systemController()->systemData()->god()); }
    IEventsController& events() {
        return *dynamic_cast<MapGameController*>(start.runner->systemController()->gameController())->eventsController();
    }
    MapTravelComponentController* map() {
        return dynamic_cast<MapTravelComponentController*>(manager().takeController("component_map_travel").get());
    }
    std::string shownMap() {
        MapTravelComponentController* m = map();
        return m != nullptr && !m->isLoading() && m->mapPrototype() ? m->mapPrototype()->m_ident().value_or("") : std::string();
    }
    std::shared_ptr<EventData> shoe() { return user().getEvenByIdent("shoe_event_1"); }
    // Frames until the condition holds, reading on through dialogs.
    template <class F>
    bool tickUntil(F condition, int limit = 3000) {
        return start.tickUntil(condition, limit);
    }

    RealPackStart start;
};

TEST(RealPackEvents, AMapEventIsIssuedEnteredWonLeftAndSaved) {
    std::string saved;
    {
        Player p("events", std::nullopt);
        ASSERT_TRUE(p.tickUntil([&] { return !p.shownMap().empty(); }));
        ASSERT_TRUE(p.shoe()) << "the map group's event is issued";
        EXPECT_TRUE(p.user().getEvenByIdent("ruler_event_1"));
        EXPECT_TRUE(p.user().getEvenByIdent("safe_event_1"));
        const std::string mainMap = p.shownMap();
        // The map screen keeps one waiting start window, the last asked: the safe's.
        ASSERT_TRUE(p.tickUntil([&] { return p.manager().isOpened("component_event_safe_window"); })) << "a start window";
        EXPECT_FALSE(p.user().getEvenByIdent("safe_event_1")->m_isNew());
        EXPECT_TRUE(p.shoe()->m_isNew());
        p.manager().hide("component_event_safe_window");

        p.events().enterEvent(p.shoe());
        // Its winter variant in a winter week of the real calendar.
        const std::string eventMap = p.shoe()->actualMapIdent.value_or("");
        EXPECT_EQ(eventMap.rfind("map_event_shoe", 0), 0u) << eventMap;
        ASSERT_TRUE(p.tickUntil([&] { return p.shownMap() == eventMap; })) << "the event map loads";
        EXPECT_EQ(p.user().statistics_map_event_ident, "shoe_event_1");
        EXPECT_FALSE(p.shoe()->m_isNew());

        // The bot plays the first stage's level to its win.
        ASSERT_TRUE(p.tickUntil([&] { return !p.map()->scenarioRunning(); }));
        for (const char* window : {"component_event_help", "component_event_lives", "component_dialog"}) p.manager().hide(window);
        p.events().startLevelForEnteredEventMap();
        // The pre-level window's play.
        ASSERT_TRUE(p.tickUntil([&] { return p.manager().isOpened("component_start_boosters"); }, 120));
        p.manager().takeController("component_start_boosters")->additionalControllerParams["playCallback"].call();
        p.manager().hide("component_start_boosters");
        LevelBot::Options options;
        options.autoMoves = true;
        std::vector<std::string> ends;
        LevelBot bot(options, [&](const std::string& json) { ends.push_back(json); });
        TouchProcessor touches(*p.start.stage);
        for (int frame = 0; frame < 20000 && !bot.done(); ++frame) {
            p.start.tick();
            letSavesLand(*p.start.runner);
            if (const auto drag = bot.frame(*p.start.runner)) {
                touchDrag(touches, *p.start.stage, drag->from, drag->to, frame);
            }
        }
        ASSERT_EQ(ends.size(), 1u);
        const Value end = Value::parseJson(ends.front());
        EXPECT_EQ(end["level"].asString(), "ev_shoe_1");
        ASSERT_EQ(end["result"].asString(), "win");
        EXPECT_EQ(p.shoe()->m_currentStage(), 1) << "a won stage moves it on";
        EXPECT_FALSE(p.shoe()->m_hasOpenedLevel());
        EXPECT_EQ(p.user().getLevelsCollection().completedLevelCount(), 12) << "no main level for an event level";
        ASSERT_TRUE(p.tickUntil([&] { return p.shownMap() == eventMap; })) << "back on the event map";
        ASSERT_TRUE(p.tickUntil([&] { return p.shoe()->m_displayingStage() == 1; })) << "the stage is shown";

        p.events().leaveEnteredEvent();
        ASSERT_TRUE(p.tickUntil([&] { return p.shownMap() == mainMap; })) << "leaving returns to the main map";
        EXPECT_FALSE(p.user().enteredMapEvent);
        // Saves are written on a worker: wait for the one after the shown stage.
        auto shownStageSaved = [&] {
            const Value state = readJson(p.start.storage / "state");
            for (const Value& group : state["eventGroupsList"].asArray()) {
                const Value& e = group["eventData"];
                if (e["protoIdent"].asString() == "shoe_event_1" && e["displayingStage"].asInt() == 1) return true;
            }
            return false;
        };
        ASSERT_TRUE(p.tickUntil(shownStageSaved, 600));
        saved = Files::readText(p.start.storage / "state");
    }
    ASSERT_NE(saved.find("shoe_event_1"), std::string::npos);

    Player again("events_again", saved);
    ASSERT_TRUE(again.tickUntil([&] { return !again.shownMap().empty(); }));
    ASSERT_TRUE(again.shoe()) << "a restart finds the event";
    EXPECT_EQ(again.shoe()->m_currentStage(), 1);
    EXPECT_EQ(again.shoe()->m_displayingStage(), 1);
    EXPECT_FALSE(again.shoe()->m_isNew());
    EXPECT_FALSE(again.user().enteredMapEvent);
    EXPECT_TRUE(again.events().needDisplayEventButton(*again.shoe()));
}

} // namespace
} // namespace wsp
