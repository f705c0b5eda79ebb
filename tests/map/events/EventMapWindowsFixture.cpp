/*
 * Builds a small running game around the event windows, so that tests can show, tap and time them
 * without the real map screen. The constructor loads the pack's pictures, font and layouts, fills
 * a context that the controllers share, registers each window under its key and then starts the
 * component manager. Tests add events through prototype() and event(), move the clock with tick()
 * and run(), and touch the screen with tap(). What the windows do is left behind in plain counters
 * and in a journal of shows and hides.
 */
#include "map/events/EventMapWindowsFixture.h"

#include "map/events/GetMoreLivesEventComponentController.h"
#include "map/events/GetMoreLivesMapComponentViewer.h"
#include "map/events/MapEventEndComponentController.h"
#include "map/events/MapEventEndComponentViewer.h"
#include "map/events/MapEventHelpComponentController.h"
#include "map/events/MapEventHelpComponentViewer.h"
#include "map/events/MapEventLivesComponentController.h"
#include "map/events/MapEventLivesComponentViewer.h"
#include "map/events/MapEventStartComponentController.h"
#include "map/events/MapEventStartComponentViewer.h"
#include "map/events/MapEventsButtonsComponentController.h"
#include "map/events/MapEventsButtonsComponentViewer.h"
#include "map/events/MapEventsPanelComponentController.h"
#include "map/events/MapEventsPanelComponentViewer.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/StageShot.h"

namespace wsp::test {

namespace {

// Registers a window under its key, replacing an entry already there. The registry keeps two
// factories and calls them when a window is built, so `context` is held as a pointer and has to
// live as long as the registry is used.
template <class Controller, class Viewer>
void put(ComponentRegistry& registry, const std::string& key, EventWindowContext* context, std::int32_t depth, bool dim,
         std::optional<std::vector<std::string>> above = std::nullopt) {
    registry.registeredComponents().insert_or_assign(
        key, std::make_shared<ComponentRegistryInfo>(
                 key,
                 [context](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                     // The cast holds because the same entry's other factory makes exactly this
                     // Viewer. A pair of types that do not belong together would compile in many
                     // cases and fail only when run.
                     return std::make_shared<Controller>(static_cast<Viewer&>(v), p, *context);
                 },
                 [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); },
                 depth, 0, dim, false, std::move(above)));
}

} // namespace

EventWindows::EventWindows()
    : backend(createRenderBackend(RenderBackendKind::Software, 540, 960, "events", nullptr)),
      loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage) {
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    // The font's description goes in under the name "marvin_bitmap" and with the type "font"; its
    // picture follows as an ordinary file.
    loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
    loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
    for (const char* file : {"textures/gui.png", "textures/gui.xml", "data/strings.json"}) {
        loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
    }
    // The events' own pictures, wherever the pack keeps their atlases.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pack)) {
        const std::string name = entry.path().filename().string();
        // The name has to start with the prefix, as rfind from position 0 looks nowhere else:
        // "atlas_event_x.png" is taken, "old_atlas_event_x.png" is not.
        if (name.rfind("atlas_event_", 0) == 0 && (entry.path().extension() == ".png" || entry.path().extension() == ".xml")) {
            loader.enqueueWithName(false, entry.path().string(), std::nullopt, std::nullopt, true);
        }
    }
    loader.loadQueue();
    // The queue is worked off as the scheduler advances, so these frames have to pass before the
    // textures are used.
    for (int i = 0; i < 30; ++i) scheduler.advanceTime(kShopFrame);
    const std::filesystem::path layouts = pack / "data" / "layouts";
    // Layouts skip the queue: they are read from disk and put into the loader's core under their
    // window's name, ready before the manager starts.
    for (const char* name : WINDOWS) {
        loader.core().addObject(name, Value::parseJson(Files::readText(layouts / (std::string(name) + ".json"))));
    }
    loader.core().addObject(EventButtonControl::CONTROL_NAME,
                            Value::parseJson(Files::readText(layouts / (std::string(EventButtonControl::CONTROL_NAME) + ".json"))));
    // Lets a layout that names this control build an EventButtonControl; without the entry the
    // name would lead to no class.
    classes.setClass<BaseControl, EventButtonControl, const ControlArgs&>(EventButtonControl::CONTROL_NAME);
    services.classes = &classes;
    services.scheduler = &scheduler;
    services.stage = stage.get();
    services.loader = &loader;
    services.componentManager = &manager;

    user.readExternal(Value::parseJson(Files::readText(pack / "data" / "state")));
    // Added to the cash that the state file brings, so it has to come after the read. Tests that
    // need an exact amount set it themselves.
    user.getCash().increase(key(), 1900, false);
    // The context points at the fixture's own members, so a test can change `user` or `events` at
    // any time and the controllers see it at once.
    context.user = &user;
    context.events = &events;
    context.prototypes = &prototypes;
    context.purchases = &purchases;
    context.statistics = &statistics;
    // Saving writes nothing; it only raises a number, and a test compares that number before and
    // after a step.
    context.saveUser = [this] { ++saves; };
    context.startNextMainLevel = [this] { ++nextMainLevels; };

    put<MapEventStartComponentController, MapEventStartComponentViewer>(registry, "component_event_start", &context, 20002, true);
    put<MapEventEndComponentController, MapEventEndComponentViewer>(registry, "component_event_end", &context, 20002, true);
    put<MapEventHelpComponentController, MapEventHelpComponentViewer>(registry, "component_event_help", &context, 30002, true);
    put<MapEventLivesComponentController, MapEventLivesComponentViewer>(registry, "component_event_lives", &context, 30001, false);
    // The only entry with a list, and it names the lives counter. The window's own depth, 20005,
    // is lower than the counter's 30001.
    put<GetMoreLivesEventComponentController, GetMoreLivesMapComponentViewer>(registry, "component_event_get_lives", &context, 20005,
                                                                               true, std::vector<std::string>{"component_event_lives"});
    put<MapEventsPanelComponentController, MapEventsPanelComponentViewer>(registry, "component_events_panel", &context, 14000, false);
    put<MapEventsButtonsComponentController, MapEventsButtonsComponentViewer>(registry, "component_event_map_buttons", &context, 19999,
                                                                               false);
    // These three get an empty root sprite and the base classes, which is enough for them to be
    // shown and hidden and to appear in the journal.
    for (const char* other : {"component_event_ruler_window", "component_event_safe_window", "component_event_levelcap_window"}) {
        loader.core().addObject(other, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        registry.registeredComponents().insert_or_assign(
            other, std::make_shared<ComponentRegistryInfo>(
                       other,
                       [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           return std::make_shared<BaseComponentController>(v, p);
                       },
                       [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                           return std::make_shared<BaseComponentViewer>(a);
                       },
                       20002));
    }
    ComponentManager::InitOptions options;
    options.locale = "en_US";
    options.services = &services;
    // Comes after the layouts, classes, services and registry have been filled, since the manager
    // works from all of them.
    manager.init(loader, nullptr, *stage, nullptr, options);
    // The listeners are added after init, so the journal starts with what is shown from here on.
    // An entry reads like "show component_event_start".
    _showListener = manager.addEventListener(ComponentManagerEvent::COMPONENT_SHOW,
                                             [this](const Event& e) { journal.push_back("show " + e.data()["name"].asString()); });
    _hideListener = manager.addEventListener(ComponentManagerEvent::COMPONENT_HIDE,
                                             [this](const Event& e) { journal.push_back("hide " + e.data()["name"].asString()); });
    tick();
}

// Both listeners write to this fixture's journal, so they are taken off before any member is
// destroyed.
EventWindows::~EventWindows() {
    manager.removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, _showListener);
    manager.removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
}

// Makes a prototype from JSON and adds it to the collection the controllers use. With `stages` 3
// the levels are "ev_1", "ev_2" and "ev_3". `extra` has to be a JSON object.
std::shared_ptr<EventPrototype> EventWindows::prototype(const std::string& ident, const std::string& sharedIdent, const std::string& type,
                                                        int stages, const std::string& extra) {
    Value list = Value::array();
    for (int i = 0; i < stages; ++i) list.push(Value::object({{"levelToCompleteStage", "ev_" + std::to_string(i + 1)}}));
    Value object = Value::object({{"ident", ident}, {"sharedIdent", sharedIdent}, {"type", type}, {"stages", std::move(list)}});
    const Value more = Value::parseJson(extra);
    // Set after the basic fields, so a key in `extra` wins over them; a "stages" there replaces
    // the generated list.
    for (const auto& [k, v] : more.asObject()) object.set(k, v);
    auto proto = std::make_shared<EventPrototype>();
    proto->readExternal(object);
    _protos.push(object);
    // Hands over every prototype made so far, not just the new one, so that several events can
    // stand side by side. The one returned was read separately from the same JSON.
    prototypes.readExternal(Value::object({{"events", _protos}}));
    return proto;
}

// Creates the event with its prototype's starting lives and puts it into a new group at the end of
// the user's list. Each call adds another group, and two events of one prototype share a group id.
std::shared_ptr<EventData> EventWindows::event(const std::shared_ptr<EventPrototype>& proto) {
    auto event = std::make_shared<EventData>();
    event->m_protoIdent(key(), proto->m_ident());
    event->m_proto(key(), proto);
    event->m_lives().m_value(key(), proto->m_livesStarting());
    auto group = std::make_shared<EventsGroupData>();
    group->m_groupId(key(), "group_" + proto->m_ident().value_or(""));
    group->m_eventData(key(), event);
    user.m_eventsGroups(key()).push_back(group);
    return event;
}

// Compares pointers, not idents, so two events of the same prototype are told apart. An event that
// is in no group gives null.
std::shared_ptr<EventsGroupData> EventWindows::groupOf(const std::shared_ptr<EventData>& event) const {
    for (const auto& group : user.m_eventsGroups()) {
        if (group->m_eventData() == event) return group;
    }
    return nullptr;
}

void EventWindows::tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The scheduler moves first, so code run within a frame still reads the time at which that
        // frame began.
        scheduler.advanceTime(kShopFrame);
        time += kShopFrame;
    }
}

// Rounds to the nearest frame, because a quotient such as 2.9999 would lose a whole frame if it
// were cut. Less than half a frame runs nothing.
void EventWindows::run(double seconds) { tick(static_cast<int>(std::lround(seconds / kShopFrame))); }

PixelImage EventWindows::shoot(const std::string& name) { return test::shootStage(*backend, *stage, name); }

bool EventWindows::logged(const std::string& part) const { return logs.contains(part); }

std::vector<std::string> EventWindows::takeJournal() {
    // Swapping hands over the entries and leaves the journal empty, so the next call returns only
    // what came later. Calling it and dropping the result clears old entries before a step.
    std::vector<std::string> out;
    out.swap(journal);
    return out;
}

void EventWindows::tap(const DisplayObject& target) {
    // Layouts are laid out as a frame is drawn, as before any tap of a player.
    Painter painter(*backend);
    painter.drawFrame(*stage);
    // A new processor for each tap, so no touch is carried over from the one before.
    TouchProcessor touches(*stage);
    const Rectangle bounds = target.getBounds(stage.get());
    // The touch goes to the middle of the target in stage coordinates: bounds from 100 with a
    // width of 40 are touched at 120.
    const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    touches.pointer(0, TouchPhase::Began, x, y, time);
    // The finger lifts 0.05 s later by the touch's own time, but the fixture's clock does not
    // move. Anything that needs a frame, such as a window opening, shows only after a tick().
    touches.pointer(0, TouchPhase::Ended, x, y, time + 0.05);
}

} // namespace wsp::test
