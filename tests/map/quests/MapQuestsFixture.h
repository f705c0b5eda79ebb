#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentFixture.h"
#include "map/ICinemaComponentController.h"
#include "map/IMapTravelComponentController.h"
#include "map/IQuestsController.h"
#include "map/MapModuleUserData.h"
#include "map/QuestsData.h"
#include "map/ScenarioPrototype.h"
#include "map/ScenariosProtoCollection.h"
#include "map/quests/StartLevelControllerMapPlatform.h"

namespace wsp::test {

struct Keys : ModelAccessLevel {
    static ModelAccessLevel::Key model() { return modelKey(); }
};

class Statistics : public BaseController, public IStatisticController {
public:
    Statistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    void sendLevelFinishEvent() override { ++finishes; }
    std::vector<Value> records;
    int finishes = 0;
};

// The map screen's part: plays scenarios one at a time from a queue and reports each end to the
// quests with a callback that plays the next. With endAtOnce every scenario ends as it starts (as
// the placeholder map screen does); otherwise finish() ends the one playing.
class MapScreen : public TestController, public IMapTravelComponentController {
public:
    MapScreen(BaseComponentViewer& viewer, IBaseController* parent, Journal& journal)
        : TestController(viewer, parent, journal) {}

    void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) override {
        handed.push_back(scenario ? scenario->m_ident().value_or("") : std::string("<none>"));
        journal.push_back("scenario " + handed.back());
        queue.push_back(handed.back());
        if (!playing) playNext();
    }
    void playNext() {
        if (queue.empty()) return;
        playing = true;
        current = queue.front();
        queue.pop_front();
        if (endAtOnce) finish();
    }
    // The screen stays busy until the callback: a scenario handed over meanwhile waits.
    void finish() {
        journal.push_back("end " + current);
        auto next = [this] {
            journal.push_back("continue");
            ++continued;
            playing = false;
            playNext();
        };
        if (quests == nullptr) {
            next();
            return;
        }
        quests->handleScenarioCompleted(next);
    }

    IQuestsController* quests = nullptr;
    bool endAtOnce = true;
    bool playing = false;
    std::string current;
    std::deque<std::string> queue;
    std::vector<std::string> handed;
    int continued = 0;
};

class Cinema : public TestController, public ICinemaComponentController {
public:
    using TestController::TestController;
    void showChapterText(const std::string& key, double) override { journal.push_back("cinema chapter " + key); }
    void showTextOnBlack(const std::string& key, double) override { journal.push_back("cinema text " + key); }
    void hideWithAnim() override { journal.push_back("cinema hideWithAnim"); }
};

// The map's components over a real component manager, a profile, the quests and scenarios of a
// test, a journal of saves and level starts, and the map's level start over all of them.
struct MapFixture {
    explicit MapFixture(const std::string& questsJson = "{}", const std::string& scenariosJson = "{}") {
        quests.readExternal(Value::parseJson(questsJson));
        scenarios.readExternal(Value::parseJson(scenariosJson));
        ui.initManager();
        addWith<MapScreen>("component_map_travel", 100);
        addWith<Cinema>("component_cinema", 29999);
        for (const char* key : {"component_organizer", "component_main_cash", "component_start_boosters",
                                "component_more_stars", "component_main_star", "component_events_panel",
                                "component_wheel_of_fortune", "component_get_lives", "component_coming_soon",
                                "component_get_moves_2", "component_end_level_message", "component_game_settings",
                                "component_background", "component_character_above_window", "component_game"}) {
            ui.add(key, 1000);
        }
        ui.manager.show("component_map_travel");
        ui.manager.show("component_main_cash");
        ui.tick();
        StartLevelController::Services s;
        s.app = ui.manager.services();
        s.user = &user;
        s.putOverlay = [this] {
            ui.journal.push_back("open game");
            return std::function<void()>();
        };
        startLevel = std::make_unique<StartLevelControllerMapPlatform>(nullptr, s);
    }

    template <class C>
    void addWith(const std::string& key, std::int32_t depth) {
        ui.addWith<C>(key, depth);
    }

    MapScreen& map() { return *std::dynamic_pointer_cast<MapScreen>(ui.manager.takeController("component_map_travel")); }

    // The profile from a state object, its keys over a player with 5 lives, 001 won and 002 open;
    // read once (a second read would append to the lists).
    void profile(const std::string& json) {
        Value state = Value::parseJson(R"({"lives": {"value": 5}, "coin": {"type": "coin", "value": 0},
            "cash": {"type": "cash", "value": 100},
            "levelsCollection": {"userLevels": [{"ident": "001", "attempts": 1}, {"ident": "002", "attempts": 0}],
                                 "lastUserLevels": ["002"]}})");
        const Value extra = Value::parseJson(json);
        for (const auto& [key, value] : extra.asObject()) state.set(key, value);
        user.readExternal(state);
    }

    // "ident:state" of every saved quest, in order.
    std::vector<std::string> questStates() const {
        std::vector<std::string> out;
        for (const auto& q : user.getQuestsCollection().m_userQuests()) {
            out.push_back(q->m_ident().value_or("") + ":" + q->m_state().value_or(""));
        }
        return out;
    }

    std::vector<std::string> journalWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : ui.journal) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

    bool logged(const std::string& text) const { return ui.logs.contains(text); }

    ComponentFixture ui;
    MapModuleUserData user;
    QuestsData quests;
    ScenariosProtoCollection scenarios;
    Statistics statistics;
    int saves = 0;
    std::unique_ptr<StartLevelControllerMapPlatform> startLevel;
};

} // namespace wsp::test
