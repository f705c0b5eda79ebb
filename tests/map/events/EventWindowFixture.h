/*
 * Builds event records and a player's profile for tests, fakes the events controller, and sets up
 * a software-drawn stage on which event controls and windows can be shown, tapped and pictured.
 * The order of use is to construct EventStage, which loads the pack and registers the controls,
 * add any further components, then call start(), which initialises the manager and fills holder.
 * From there time moves only when the test calls tick, run, tap or library. Components added with
 * addPlain write their shows into the stage's shared list, which shownOf filters by name.
 */
#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/support/LogCapture.h"
#include "data/RewardPrototype.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserLevelData.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupData.h"
#include "map/events/RulerControl.h"
#include "map/events/RulerHatchMarkControl.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"

namespace wsp::test {

// Seconds in one frame at 60 frames a second; tick advances the scheduler and the touch clock by
// this same step.
constexpr double kEventFrame = 1.0 / 60.0;

// The using-declaration makes the inherited modelKey public here, so the helpers below can get the
// key that the data setters take as their first argument.
struct EventKeys : ModelAccessLevel {
    using ModelAccessLevel::modelKey;
};

// An event record over a prototype read from JSON, as the events controller links them.
inline std::shared_ptr<EventData> makeEvent(const Value& proto, const Value& record = Value::object()) {
    // The record is read first and the prototype's ident written over it, so the event always
    // carries the ident of the prototype it is linked to, whatever the record says.
    auto p = std::make_shared<EventPrototype>();
    p->readExternal(proto);
    auto event = std::make_shared<EventData>();
    event->readExternal(record);
    event->m_protoIdent(EventKeys::modelKey(), p->m_ident());
    event->m_proto(EventKeys::modelKey(), p);
    return event;
}

// A ruler event whose stages need the given counts (as written) and carry one reward each: stage
// i gives i + 1 of booster "1" and, from the second on, as much cash.
inline Value rulerProto(const std::vector<std::string>& counts) {
    // For counts "3" and "5", stage 0 needs "3" and gives 1 booster; stage 1 needs "5" and gives 2
    // boosters and 200 cash. The counts stay strings all the way into the JSON. An empty list
    // makes an event without stages.
    Value stages = Value::array();
    int i = 0;
    for (const std::string& count : counts) {
        Value rewards = Value::array();
        rewards.push(Value::object({{"type", "booster"}, {"subtype", "1"}, {"value", i + 1}}));
        if (i > 0) rewards.push(Value::object({{"type", "cash"}, {"subtype", ""}, {"value", (i + 1) * 100}}));
        stages.push(Value::object({{"levelToCompleteStage", count}, {"rewards", std::move(rewards)}}));
        ++i;
    }
    // The ident is the same on each call, so two events built from this in one profile cannot be
    // told apart by ident.
    return Value::object({{"ident", "ruler_event_1"}, {"sharedIdent", "ruler_event"}, {"type", "ruler"}, {"durationHours", 48},
                          {"haveMagicTime", true}, {"stages", std::move(stages)}});
}

// The events controller as the event windows see it: stage rewards from the prototype, time and
// cooldown left as set, and a journal of the calls that change things.
class FakeEvents : public BaseController, public IEventsController {
public:
    FakeEvents() : BaseController(nullptr) {}
    void handleUserInit() override {}
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return nullptr; }
    void handleLevelEnd() override {}
    // Stages count from 0. No prototype, a negative stage or one at or past the count gives an
    // empty list: with two stages, 0 and 1 have rewards and 2 has none. The negative test comes
    // before the casts to unsigned.
    std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const EventData& event, std::int32_t stage) const override {
        const auto& proto = event.m_proto();
        if (!proto || stage < 0 || static_cast<std::uint32_t>(stage) >= proto->stagesCount()) return {};
        return proto->getStage(static_cast<std::uint32_t>(stage))->m_rewards();
    }
    // Answers the value the test set and leaves the event untouched. Each ask is journalled, so a
    // caller that asks every frame adds an entry every frame, which matters to tests that compare
    // the whole journal.
    double updateEventAndGetTimeLeft(EventData&) override {
        calls.push_back("timeLeft");
        return timeLeft;
    }
    double updateEventAndGetCooldownLeft(EventsGroupData&) override {
        calls.push_back("cooldownLeft");
        return cooldownLeft;
    }
    void handleEventLevelcapStageShowed(EventData& event) override {
        // Journalled before the hook runs, so the entry holds the stage as it was when the call
        // came, even if the hook then moves the event on.
        calls.push_back("stageShowed " + std::to_string(event.m_currentStage()));
        // The hook is optional; calling an empty std::function would throw, hence the test.
        if (onStageShowed) onStageShowed(event);
    }
    void onEventPurchaseSuccess(EventData& event) override {
        calls.push_back("purchaseSuccess " + event.m_protoIdent().value_or(""));
        if (onPurchase) onPurchase(event);
    }
    // Only the level is journalled; the event passed in is ignored.
    void startLevelForCustomMapEvent(const EventData&, const std::string& level) override { calls.push_back("startLevel " + level); }
    // A name the test has not put into libraries gives null, so a caller sees an event without an
    // animation library unless one is supplied.
    std::shared_ptr<LibraryAssetManager> getGuiAnimationLibrary(const std::string& shared) const override {
        const auto found = libraries.find(shared);
        return found != libraries.end() ? found->second : nullptr;
    }

    // Milliseconds, one hour.
    double timeLeft = 3600 * 1000;
    double cooldownLeft = 0;
    std::vector<std::string> calls;
    // A test sets these two hooks to play the controller's part in changing the event; left empty,
    // the calls are only journalled.
    std::function<void(EventData&)> onStageShowed;
    std::function<void(EventData&)> onPurchase;
    std::map<std::string, std::shared_ptr<LibraryAssetManager>> libraries;
};

// A profile holding one group record per event given, and n completed main levels.
inline void fillProfile(MapModuleUserData& user, const std::vector<std::shared_ptr<EventData>>& events, int completed) {
    auto& groups = user.m_eventsGroups(EventKeys::modelKey());
    // Emptied first, so a second call replaces the profile's events instead of adding to them.
    groups.clear();
    int i = 0;
    for (const auto& event : events) {
        auto group = std::make_shared<EventsGroupData>();
        // Group ids count from 1 in the order given: group_1, group_2 and so on.
        group->m_groupId(EventKeys::modelKey(), "group_" + std::to_string(++i));
        group->m_eventData(EventKeys::modelKey(), event);
        groups.push_back(group);
    }
    UserLevelCollectionData& levels = user.getLevelsCollection();
    // Both level lists are dropped before the refill, so the count is exact on repeated calls. The
    // idents run from "1" to the number given, and 0 leaves no levels.
    levels.dropUserLevels();
    levels.dropUncompletedUserLevels();
    for (int n = 1; n <= completed; ++n) {
        auto level = std::make_shared<UserLevelData>();
        level->readExternal(Value::object({{"ident", std::to_string(n)}}));
        levels.push(level);
    }
}

// The generated pack's font, pictures, texts and event layouts on a software-drawn stage, with
// the ruler's controls registered and a plain component to hold what a test builds.
class EventStage {
public:
    static constexpr const char* HOLDER = "test_event_holder";

    // Lets a test make controls from within a real viewer, with the viewer's own ui builder.
    class Holder : public BaseComponentViewer {
    public:
        using BaseComponentViewer::BaseComponentViewer;
        // Goes through createControl by name, so it depends on the class registered under that
        // name in the stage's constructor. Returns null when what comes back is not a
        // RulerControl; otherwise the builder is already set.
        std::shared_ptr<RulerControl> makeRuler() {
            auto ruler = std::dynamic_pointer_cast<RulerControl>(createControl(RulerControl::CONTROL_NAME));
            if (ruler) ruler->setUiBuilder(uiBuilder());
            return ruler;
        }
    };

    // The layouts are taken by value because the two ruler layouts are appended to them below.
    // Each name serves both as the file name under data/layouts and as the key the layout is
    // stored under.
    explicit EventStage(std::vector<std::string> layouts = {})
        : backend(createRenderBackend(RenderBackendKind::Software, 1024, 650, "events", nullptr)),
          loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        for (const char* file : {"textures/gui.png", "textures/gui.xml", "data/strings.json"}) {
            loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
        }
        loader.loadQueue();
        // The loader works on the scheduler, so frames have to pass for the queue to finish;
        // thirty are half a second. The scheduler is advanced directly and not through tick, so
        // the touch clock still stands at 0 afterwards.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(kEventFrame);
        layouts.push_back(RulerControl::CONTROL_NAME);
        layouts.push_back(RulerHatchMarkControl::CONTROL_NAME);
        for (const std::string& name : layouts) {
            loader.core().addObject(name, Value::parseJson(Files::readText(pack / "data" / "layouts" / (name + ".json"))));
        }
        // The holder has no file in the pack; its layout is a bare root sprite given inline.
        loader.core().addObject(HOLDER, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        classes.setClass<BaseControl, RulerControl, const ControlArgs&>(RulerControl::CONTROL_NAME);
        classes.setClass<BaseControl, RulerHatchMarkControl, const ControlArgs&>(RulerHatchMarkControl::CONTROL_NAME);
        // These are plain addresses of this object's own members, so the services are good only as
        // long as the EventStage lives.
        services.classes = &classes;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        add(HOLDER,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<BaseComponentController>(v, p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Holder>(a); }, 100);
    }

    // Call once the test has added its components. The holder is shown and given one frame before
    // it is fetched, so holder is null until this has run.
    void start(const std::string& locale = "en_US") {
        ComponentManager::InitOptions options;
        options.locale = locale;
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
        manager.show(HOLDER);
        tick();
        holder = std::dynamic_pointer_cast<Holder>(manager.takeComponent(HOLDER));
    }

    void add(const std::string& key, ComponentRegistryInfo::ControllerFactory controller, ComponentRegistryInfo::ViewerFactory viewer,
             std::int32_t depth, bool dim = false) {
        // Adding a key a second time replaces the earlier registration instead of keeping it.
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(key, std::move(controller), std::move(viewer), depth, 0, dim, false));
    }

    // An animation library of the pack, loaded and made.
    std::shared_ptr<LibraryAssetManager> library(const std::string& bundle) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "share/gui" / (bundle + ".png")).string(), (pack / "share/gui" / (bundle + "_config.json")).string()});
        loader.loadQueue();
        // Thirty frames let the queue finish before the library is made from the loaded picture
        // and config. Being tick, this also moves the touch clock on by half a second.
        tick(30);
        return std::make_shared<LibraryAssetManager>(loader, bundle);
    }

    // A window that only records its shows ("name" and its parameter) and hides.
    void addPlain(const std::string& key, std::int32_t depth = 30000) {
        loader.core().addObject(key, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        // The factory runs later, when the manager makes the component, so it captures the key by
        // value and the stage by pointer to reach the shown list.
        add(key,
            [this, key](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<Journalling>(v, p, key, shown);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            depth);
    }
    struct Shown {
        std::string name;
        Value params;
    };
    // Holds a reference to the list it writes to, so that list must still be there whenever the
    // component is shown.
    class Journalling : public BaseComponentController {
    public:
        Journalling(BaseComponentViewer& v, IBaseController* p, std::string name, std::vector<Shown>& log)
            : BaseComponentController(v, p), _name(std::move(name)), _log(log) {}
        void pre_component_show(const Value& params) override {
            // The base class handles the show first; the entry then gets its own copy of the
            // parameters.
            BaseComponentController::pre_component_show(params);
            _log.push_back({_name, params});
        }

    private:
        std::string _name;
        std::vector<Shown>& _log;
    };
    // Returns copies in the order shown, so the result stays valid when later shows make the list
    // grow.
    std::vector<Shown> shownOf(const std::string& name) const {
        std::vector<Shown> out;
        for (const Shown& s : shown) {
            if (s.name == name) out.push_back(s);
        }
        return out;
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scheduler.advanceTime(kEventFrame);
            now += kEventFrame;
        }
    }
    // Rounds to the nearest whole frame, so a quotient that comes out just under 30 still gives 30
    // frames. Less than half a frame gives none: 0.005 seconds is 0.3 of a frame.
    void run(double seconds) { tick(static_cast<int>(std::lround(seconds / kEventFrame))); }

    // Press and release at one point, 0.05 seconds apart. From a clock of 1.0 the press is at 1.0,
    // the release at 1.05, and the next tap starts no earlier than 1.1. The scheduler does not
    // move, so a test has to tick afterwards for anything that needs a frame.
    void tap(Point at) {
        touches.pointer(0, TouchPhase::Began, at.x, at.y, now);
        touches.pointer(0, TouchPhase::Ended, at.x, at.y, now + 0.05);
        now += 0.1;
    }
    void tap(const DisplayObject& target) {
        // Bounds are taken in stage coordinates, which the touch uses. A target at 100, 40 that is
        // 60 wide and 20 high is tapped at 130, 50.
        const Rectangle b = target.getBounds(stage.get());
        tap(Point{b.x + b.width / 2, b.y + b.height / 2});
    }

    PixelImage shoot(const std::string& name) {
        return test::shootStage(*backend, *stage, name);
    }

    bool logged(const std::string& part) const { return logs.contains(part); }

    // Members are constructed in the order declared. The loader takes the scheduler and the
    // backend, and the manager takes the registry, scheduler, gate and stage, so these must stay
    // above the two that use them.
    LogCapture logs;
    Scheduler scheduler;
    ActivityGate activity;
    // The same size as the backend made in the constructor; change both together.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<IRenderBackend> backend;
    AssetLoader loader;
    ComponentRegistry registry;
    ClassRegistry classes;
    ApplicationServices services;
    ComponentManager manager;
    TouchProcessor touches{*stage};
    std::shared_ptr<Holder> holder;
    std::vector<Shown> shown;
    // Seconds on the touch clock. Each tap adds 0.1 without moving the scheduler, so it is not a
    // measure of the animation time passed.
    double now = 0;
};

} // namespace wsp::test
