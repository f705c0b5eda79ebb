#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"
#include "store/VirtualProductType.h"

namespace wsp {

class EventData;
class EventsGroupData;
class IEventsController;
class IPurchaseController;
class IStatisticController;
class LevelCapEventComponentViewer;
class MapModuleUserData;
class RewardPrototype;

// The level-cap event window's logic: looks the level-cap group up at each opening (the profile
// may have dropped or replaced it since the last), collects the rewards of the stages won since
// the last showing, reads the cooldown once a second, hands a chest's rewards to the take-reward
// window, plays the current stage with the ordinary lives and skips the cooldown for cash.
//
// The entered mark is set only when the level really starts: with no life left the get-lives
// window opens and nothing is marked. Play past the last stage starts nothing (logged). Opened
// while the profile holds no level-cap event, the window closes at once, logged.
class LevelCapEventComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_levelcap_window";
    static constexpr const char* GET_LIVES = "component_get_lives";
    static constexpr const char* TAKE_REWARD = "component_take_reward";
    static constexpr const char* PURCHASE_TYPE = VirtualProductType::LEVELCAP_COOLDOWN;
    static constexpr double READING_INTERVAL = 1.0;
    static constexpr double REWARD_DIMMING = 0.7;

    struct Services {
        MapModuleUserData* user = nullptr;
        IEventsController* events = nullptr;
        IPurchaseController* purchases = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
    };

    LevelCapEventComponentController(LevelCapEventComponentViewer& viewer, IBaseController* parent, Services services);
    ~LevelCapEventComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::vector<std::shared_ptr<RewardPrototype>>& rewardsGained() const { return _rewards; }
    const std::shared_ptr<EventsGroupData>& group() const { return _group; }
    std::string_view logName() const { return "LevelCapEventComponentController"; }

private:
    LevelCapEventComponentViewer& viewer() const;
    std::shared_ptr<EventData> eventData() const;
    void readCooldown();
    void stopReadings();
    void onKeyTaken();
    void onChestOpened();
    void play();
    void close();
    void purchase();
    void sendRecord(const std::string& action) const;
    void stopListening();

    Services _s;
    std::shared_ptr<EventsGroupData> _group;
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
    std::vector<std::pair<std::string, ListenerId>> _listeners;
    SchedulerId _reading = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
