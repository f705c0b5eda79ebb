#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "map/IEventsController.h"

namespace wsp {

class ComponentManager;
class EventsGroupPrototype;
class EventsPrototypeCollection;
class EventsResourcesManager;
class IMapTravelComponentController;
class MapModuleUserData;
class Scheduler;
class StartLevelController;

// The timed map events of one player: binds the saved group records to the events file, issues
// events by group (targeting, chains, cooldowns, rotation, preferences, limits, issue counters),
// runs them out, applies level ends by type, moves the shown stages, sells the safe and the
// level-cap cooldown skip, enters and leaves event maps and starts their levels.
//
// Decisions worth knowing:
// - A saved event whose prototype the file no longer has is kept as it is, unlinked: it is logged
//   once, skipped by every pass and written back with the profile, so a data update never stops
//   the game nor loses the record.
// - A live event of a type none of the four is refused by the type limit and logged.
// - A played event level that matches no stage pays 0 cash (logged), so the level end still goes
//   on to its save.
// - The entered level-cap event moves its stage only when the won level is its current stage's
//   level: the mark can outlive a level-cap level that was lost or never started.
class EventsController : public BaseController, public IEventsController {
public:
    static constexpr std::string_view LOG_NAME = "EventsController";
    static constexpr double HOUR_MS = 3600000;
    static constexpr double START_WINDOW_DELAY = 0.5;
    static constexpr const char* COMPONENT_MAP_TRAVEL = "component_map_travel";
    static constexpr const char* COMPONENT_EVENT_GET_LIVES = "component_event_get_lives";

    struct Services {
        MapModuleUserData* user = nullptr;
        const EventsPrototypeCollection* events = nullptr;
        // The number of main levels of the game.
        std::function<std::int32_t()> mainLevelCount;
        // The game clock, milliseconds.
        std::function<double()> now;
        std::function<void()> saveUser;
        ComponentManager* components = nullptr;
        // None: the map screen's controller taken from the component manager.
        std::function<IMapTravelComponentController*()> mapTravel;
        Scheduler* scheduler = nullptr;
        std::function<StartLevelController*()> startLevel;
        // The active season themes, in configuration order; none: no themes.
        std::function<std::vector<std::string>()> activeThemes;
        // The segmentation's answers; none: the event's "cashMultiplier" and the stage's "rewards".
        std::function<double(const std::string& eventIdent)> cashMultiplier;
        std::function<std::vector<std::shared_ptr<RewardPrototype>>(const std::string& eventIdent, std::int32_t stage)> stageRewards;
        // The events' local notifications; none: nothing scheduled.
        std::function<void(const std::string& eventIdent, std::int32_t durationHours)> scheduleNotification;
        std::function<void(const std::string& eventIdent)> cancelNotification;
        // Makes the resources manager with the controller as parent; none: no resources.
        std::function<std::unique_ptr<EventsResourcesManager>(IBaseController* parent)> resources;
    };

    EventsController(IBaseController* parent, Services services);
    ~EventsController() override;
    std::string_view logName() const { return LOG_NAME; }

    void handleUserInit() override;
    void handleMapStartLoading() override;
    void handleMapOpened() override;
    double updateEventAndGetTimeLeft(EventData& event) override;
    double updateEventAndGetCooldownLeft(EventsGroupData& group) override;
    bool needDisplayEventButton(const EventData& event) const override;
    std::shared_ptr<EventData> createEvent(const std::shared_ptr<EventPrototype>& prototype) override;
    void clearEvent(EventData& event) override;
    void setGodSpecialVarsForEvent(const std::shared_ptr<EventData>& event) override;

    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override;
    void handleLevelEnd() override;
    std::int32_t calcCashForEventLevel(const EventData& event, const std::string& levelIdent) const override;
    std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const EventData& event, std::int32_t stage) const override;
    void handleEventMapStageShowed(EventData& event) override;
    void handleEventLevelcapStageShowed(EventData& event) override;
    void onEventPurchaseSuccess(EventData& event) override;
    void enterEvent(const std::shared_ptr<EventData>& event) override;
    void leaveEnteredEvent() override;
    void startLevelForEnteredEventMap() override;
    void startLevelForCustomMapEvent(const EventData& event, const std::string& levelIdent) override;
    double updateLiveAndGetTimeForNext(EventData& event) override;

    void loadEventsResourcesForMap() override;
    void instantiateResourcesForMap() override;
    void disposeEventsResourcesForMap(bool lazy) override;
    std::shared_ptr<LibraryAssetManager> getGuiAnimationLibrary(const std::string& sharedIdent) const override;
    bool tryLoadEventResourcesForGamefield() override;
    void instantiateEventResourcesForGameField() override;
    void disposeEventsResourcesForGamefield() override;
    std::vector<MagicTimeEventData> getEventsMagicTimeData() const override;

    // The pieces of the passes, open to the tests.
    void issueNewEvents();
    bool checkGroupTargeting(const EventsGroupPrototype* group) const;
    bool checkCanIssueEventOfType(const std::string& type) const;
    bool checkCanIssueEventBySharedIdent(const std::string& sharedIdent) const;
    bool checkIsEventCompletelyCompleted(const EventsGroupData& group) const;
    void completeEvent(EventData& event, double time);
    void updateLevelCapInfiniteMode(EventData& event);
    void tryShowEventStartWindow(const std::shared_ptr<EventData>& event);
    // The event's level postfix, "" without one; the stage level with it; a played level without it.
    std::string levelPostfix(const EventData& event) const;
    std::string addLevelPostfix(const EventData& event, const std::string& levelIdent) const;
    std::string cutLevelPostfix(const EventData& event, const std::string& levelIdent) const;

    bool lastLevelIsEventAndWinned() const { return _lastLevelIsEventAndWinned; }
    bool forceShowLevelCapWindow() const { return _forceShowLevelCapWindow; }

private:
    // The group records whose event exists and is linked to its prototype.
    std::vector<std::shared_ptr<EventsGroupData>> linkedRecords() const;
    bool atLevelCap() const;
    std::int32_t completedLevels() const;
    double now() const;
    void save() const;
    IMapTravelComponentController* mapTravel() const;
    double cashMultiplierOf(const EventData& event) const;
    void countIssue(EventData& event);

    Services _s;
    std::unique_ptr<EventsResourcesManager> _resourcesManager;
    // Pending start windows do nothing once this object is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _lastLevelIsEventAndWinned = false;
    bool _forceShowLevelCapWindow = false;
};

} // namespace wsp
