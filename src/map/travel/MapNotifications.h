#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentManager;
class EventData;
class EventPrototype;
class MapModuleUserData;
class Scheduler;

// The map screen's notifications: the windows that keep map input off while they are open, the
// tutorial's steps doing the same, the timed events' start and end windows, which wait until map
// input comes back and then open 1 s later, and the organizer book's automatic opening with the
// rating window after a won level. Kept apart from the screen's controller, which owns one and
// forwards the component manager's, the tutorial's and the view's events to it.
//
// Decisions worth knowing:
// - An end window whose 1 s attempt finds map input off again is no longer marked as scheduled,
//   so the next enabling schedules it once more instead of never.
// - The tutorial's later enabling applies the blocking rule instead of turning input on under
//   whatever window is open by then.
class MapNotifications : public ModelAccessLevel {
public:
    static constexpr char ORGANIZER[] = "component_organizer";
    static constexpr char RATING[] = "component_rating";
    static constexpr char RATING_AFTER_LEVEL[] = "rating_after_level";
    static constexpr char QUICK_TUTORIAL_STEP[] = "D2528357-2F09-26B7-B0F6-9AA2B2616806";
    static constexpr double WINDOW_RETRY_SECONDS = 1;
    static constexpr double TUTORIAL_ENABLE_SECONDS = 5;
    static constexpr int BOUNDARY_LEVEL = 7;

    struct Services {
        ComponentManager* components = nullptr;
        Scheduler* scheduler = nullptr;
        MapModuleUserData* user = nullptr;
        // The map view's input, and its "enabbled" event.
        std::function<bool()> inputEnabled;
        std::function<void()> enableInput;
        std::function<void()> disableInput;
        EventDispatcher* view = nullptr;
        std::function<bool()> isLoading;
        std::function<bool()> onEventMap;
        std::function<bool()> scenarioRunning;
        std::function<int()> completedLevels;
        std::function<void()> saveUser;
        // The rating after a won level is due (in work, not shown before, a won important level,
        // enough stars).
        std::function<bool()> ratingAfterLevelDue;
        // Asks the organizer to open the rating when it closes.
        std::function<void()> organizerShowsRatingAfterClose;
    };

    explicit MapNotifications(Services services);
    ~MapNotifications() override;
    MapNotifications(const MapNotifications&) = delete;
    MapNotifications& operator=(const MapNotifications&) = delete;

    const std::vector<std::string>& disablingInteraction() const { return COMPONENTS_DISABLING_INTERACTION; }
    // Running sales' windows join the list once.
    void addDisablingWindow(const std::string& key);
    bool mapTravelingEnabled() const;

    // "componentShow" and "componentHide" of the component manager.
    void handler_componentShow();
    void onTutorialStepShown();
    void onTutorialStepHidden(const std::string& stepId);

    void tryShowEventStartWindow(const std::shared_ptr<EventData>& forEvent);
    void tryShowEventEndWindow(const std::shared_ptr<EventPrototype>& forEvent);
    // Loading an event map forgets a waiting end window.
    void forgetEndWindow() { _needShowEndOfEvent = nullptr; }
    void tryAutoShowOrganizer();
    // The map screen hides: the 1 s calls are dropped and "enabbled" no longer heard.
    void screenHidden();

    const std::shared_ptr<EventData>& waitingStartWindow() const { return _needShowStartOfEvent; }
    const std::shared_ptr<EventPrototype>& waitingEndWindow() const { return _needShowEndOfEvent; }

private:
    bool is(const std::function<bool()>& flag) const { return flag && flag(); }
    bool blocked() const;
    void applyBlocking();
    void listenToEnabled();
    void stopListeningToEnabled();
    void handler_viewEnabled();
    void show(const std::string& key, Value params = {});

    Services _s;
    std::vector<std::string> COMPONENTS_DISABLING_INTERACTION;
    std::shared_ptr<EventData> _needShowStartOfEvent;
    std::shared_ptr<EventPrototype> _needShowEndOfEvent;
    std::shared_ptr<EventPrototype> _testFix;
    ListenerId _enabledListener = 0;
    // Identity of the 1 s retries, removed together when the screen hides.
    char _retryKey = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
