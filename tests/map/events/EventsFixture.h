/*
 * Sets up an events controller over a real profile and prototype collection, while the map screen,
 * clock, save count and themes are plain members a test can read or change. A test loads JSON,
 * sets the main levels, calls make() and then drives the controller, reading results back from the
 * profile's groups and the recorded map calls. The controller gets raw pointers to the profile and
 * the collection, so replacing either needs another make(). Event time runs on clock and delayed
 * calls on scheduler; moving one leaves the other where it was.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "data/UserLevelData.h"
#include "map/IMapTravelComponentController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsController.h"
#include "map/events/EventsGroupData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "map/events/EventsResourcesManager.h"
#include "core/assets/DesktopAssetLoader.h"
#include "platform/files/Folders.h"
#include <filesystem>
#include "platform/anim/Scheduler.h"
#include "platform/core/Value.h"

namespace wsp::test {

// Gives tests the key that the data setters take as their first argument, so a record can be put
// into a state without playing up to it.
struct EventKeys : ModelAccessLevel {
    static ModelAccessLevel::Key model() { return modelKey(); }
};

// The map screen's side: what the events asked of it, in order.
class FakeMapTravel : public IMapTravelComponentController {
public:
    void addScenarioProcess(std::shared_ptr<const ScenarioPrototype>) override {}
    void loadEventMap() override { calls.push_back("loadEventMap"); }
    void loadMapByIdent(const std::string& ident) override { calls.push_back("loadMapByIdent " + ident); }
    void tryShowEventStartWindow(const std::shared_ptr<EventData>& event) override {
        calls.push_back("start " + event->m_protoIdent().value_or(""));
    }
    // Gets the prototype rather than the event data, so the ident comes from m_ident; event e_b is
    // recorded as "end e_b".
    void tryShowEventEndWindow(const std::shared_ptr<EventPrototype>& event) override {
        calls.push_back("end " + event->m_ident().value_or(""));
    }
    std::vector<std::string> calls;
};

// A profile, an events file and a controller over a clock the test moves by hand.
class EventsFixture : public ::testing::Test {
protected:
    static constexpr double HOUR = 3600000;

    void loadEvents(const std::string& json) { events->readExternal(Value::parseJson(json)); }

    // The lambdas read the members at each call, so clock, mainLevels and themes may change after
    // make() and still take effect.
    void make() {
        EventsController::Services s;
        s.user = user.get();
        s.events = events.get();
        s.mainLevelCount = [this] { return mainLevels; };
        s.now = [this] { return clock; };
        s.saveUser = [this] { ++saves; };
        s.mapTravel = [this] { return &map; };
        s.scheduler = &scheduler;
        s.activeThemes = [this] { return themes; };
        s.resources = [this](IBaseController* parent) -> std::unique_ptr<EventsResourcesManager> {
            auto made = std::make_unique<EventsResourcesManager>(parent, EventsResourcesManager::Services{&loader, "share/"});
            // Ownership goes to the caller, so this plain pointer is good only as long as the
            // manager's new owner keeps it.
            manager = made.get();
            return made;
        };
        controller = std::make_unique<EventsController>(nullptr, std::move(s));
    }

    // `completed` main levels done and, unless at the cap, the next one open.
    void setLevels(int completed, bool atCap = false) {
        UserLevelCollectionData& levels = user->getLevelsCollection();
        levels.dropUserLevels();
        levels.dropUncompletedUserLevels();
        // setLevels(50) makes records 001 to 051 with 051 open; setLevels(100, true) makes 100
        // records and opens none.
        const int records = completed + (atCap ? 0 : 1);
        for (int i = 1; i <= records; ++i) {
            char ident[16];
            std::snprintf(ident, sizeof ident, "%03d", i);
            auto record = std::make_shared<UserLevelData>();
            record->readExternal(Value::object({{"ident", ident}, {"attempts", 0}}));
            levels.push(std::move(record));
            if (i == records && !atCap) levels.pushUncompletedLevelIdent(ident);
        }
    }

    void endLevel(const std::string& reason, const std::string& level = "", int cash = 0) {
        // handleLevelEnd takes no arguments, so the current game must be filled first; the default
        // arguments also wipe the previous level and cash.
        CurrentGameData& game = user->m_currentGame();
        game.m_levelIdent(EventKeys::model(), level);
        game.m_endGameReason(EventKeys::model(), reason);
        game.m_cashReward(EventKeys::model(), cash);
        controller->handleLevelEnd();
    }

    std::shared_ptr<EventsGroupData> group(const std::string& id) const { return user->getEvenGroupByIdent(id); }
    // Null both for a missing group record and for a record without an event.
    std::shared_ptr<EventData> event(const std::string& groupId) const {
        auto record = group(groupId);
        return record && record->eventExists() ? record->m_eventData() : nullptr;
    }
    std::string issued(const std::string& groupId) const {
        auto e = event(groupId);
        return e ? e->m_protoIdent().value_or("") : std::string("<none>");
    }

    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) scheduler.advanceTime(1.0 / 60);
    }

    // In milliseconds; the high start keeps real start times apart from the -1 and 1 that some
    // tests expect.
    double clock = 1000 * HOUR;
    int mainLevels = 100;
    int saves = 0;
    std::vector<std::string> themes;
    // The resources the manager holds, by name, in order.
    std::vector<std::string> resources() const {
        std::vector<std::string> names;
        for (const auto& r : manager->resources()) names.push_back(r.name());
        return names;
    }
    std::unique_ptr<MapModuleUserData> user = std::make_unique<MapModuleUserData>();
    std::unique_ptr<EventsPrototypeCollection> events = std::make_unique<EventsPrototypeCollection>();
    FakeMapTravel map;
    Scheduler scheduler;
    // Nothing is ever loaded: the manager only queues and records.
    DesktopAssetLoader loader{scheduler, nullptr,
                              Folders(std::filesystem::temp_directory_path() / "wsp_events_none",
                                      std::filesystem::temp_directory_path() / "wsp_events_none")};
    EventsResourcesManager* manager = nullptr;
    // Declared last so that it is destroyed first, while the profile, events, map and scheduler it
    // was given still exist.
    std::unique_ptr<EventsController> controller;
};

} // namespace wsp::test
