#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/ShopWindowFixture.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventButtonControl.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventWindowContext.h"
#include "map/events/EventsGroupData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/UserMoneyData.h"

namespace wsp::test {

// The events controller as the windows see it, journalling what they ask. Buttons are shown,
// events have an hour left and lives come back by the rule the test gives.
class JournalEvents : public BaseController, public IEventsController {
public:
    JournalEvents() : BaseController(nullptr) {}
    void handleUserInit() override {}
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return nullptr; }
    void handleLevelEnd() override {}

    bool needDisplayEventButton(const EventData& e) const override { return display(e); }
    double updateEventAndGetTimeLeft(EventData& e) override {
        calls.push_back("timeLeft " + e.m_protoIdent().value_or(""));
        return timeLeft(e);
    }
    double updateEventAndGetCooldownLeft(EventsGroupData& g) override {
        calls.push_back("cooldown " + g.m_eventData()->m_protoIdent().value_or(""));
        return cooldown;
    }
    void enterEvent(const std::shared_ptr<EventData>& e) override { calls.push_back("enterEvent " + e->m_protoIdent().value_or("")); }
    void leaveEnteredEvent() override { calls.push_back("leaveEnteredEvent"); }
    void startLevelForEnteredEventMap() override { calls.push_back("startLevelForEnteredEventMap"); }
    double updateLiveAndGetTimeForNext(EventData& e) override {
        ++liveAsks;
        return nextLife(e);
    }

    std::vector<std::string> calls;
    int liveAsks = 0;
    std::function<bool(const EventData&)> display = [](const EventData&) { return true; };
    std::function<double(const EventData&)> timeLeft = [](const EventData&) { return 3600000.0; };
    double cooldown = 0;
    std::function<double(EventData&)> nextLife = [](EventData&) { return 60000.0; };
};

// The purchase queue over the profile's money: the price is taken when the money covers it and
// the purchase succeeds, else it fails (there is no bank here).
class SpendingPurchases : public BaseController, public IPurchaseController {
public:
    explicit SpendingPurchases(UserData& user) : BaseController(nullptr), _user(user) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        requests.push_back(element);
        UserMoneyData& cash = _user.getCash();
        if (cash.getValue() >= element->price.value) {
            cash.increase(ModelWriter::modelKey(), -element->price.value, false);
            element->successCallback();
        } else {
            element->failCallback();
        }
    }
    std::vector<std::shared_ptr<PurchaseQueueElement>> requests;

private:
    UserData& _user;
};

// The event windows over the generated content pack (font, pictures, texts and their own
// layouts) on a portrait stage, with the events controller, the purchase queue and the analytics
// faked, and the profile holding the events the test makes. The ruler, safe and level-cap windows
// stand in empty; every show and hide of the manager is journalled.
class EventWindows {
public:
    static constexpr const char* WINDOWS[] = {"component_event_start",     "component_event_end",      "component_event_help",
                                              "component_event_lives",     "component_event_get_lives", "component_events_panel",
                                              "component_event_map_buttons"};

    EventWindows();
    ~EventWindows();

    // A prototype of the events file; `extra` is merged in (JSON object text).
    std::shared_ptr<EventPrototype> prototype(const std::string& ident, const std::string& sharedIdent, const std::string& type,
                                              int stages = 3, const std::string& extra = "{}");
    // An event of the profile, in its own group, in the order made.
    std::shared_ptr<EventData> event(const std::shared_ptr<EventPrototype>& proto);
    std::shared_ptr<EventsGroupData> groupOf(const std::shared_ptr<EventData>& event) const;

    void tick(int frames = 1);
    void run(double seconds);
    PixelImage shoot(const std::string& name);
    bool logged(const std::string& part) const;
    // The journal entries "show <key>" and "hide <key>" since the last call.
    std::vector<std::string> takeJournal();

    template <class T>
    std::shared_ptr<T> viewer(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(manager.takeComponent(key));
    }
    template <class T>
    std::shared_ptr<T> controller(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(manager.takeController(key));
    }
    // Taps the middle of a display object as a player would.
    void tap(const DisplayObject& target);

    static ModelAccessLevel::Key key() { return ModelWriter::modelKey(); }

    LogCapture logs;
    Scheduler scheduler;
    ActivityGate activity;
    // Before the stage: pictures left on the stage release their textures into it.
    std::unique_ptr<IRenderBackend> backend;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(540, 960);
    AssetLoader loader;
    ComponentRegistry registry;
    ClassRegistry classes;
    ApplicationServices services;
    MapModuleUserData user;
    EventsPrototypeCollection prototypes;
    JournalEvents events;
    SpendingPurchases purchases{user};
    FakeStatistics statistics;
    EventWindowContext context;
    int saves = 0;
    int nextMainLevels = 0;
    std::vector<std::string> journal;
    double time = 0;
    ComponentManager manager;

private:
    Value _protos = Value::array();
    ListenerId _showListener = 0;
    ListenerId _hideListener = 0;
};

} // namespace wsp::test
