#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "data/RewardPrototype.h"

namespace wsp {

class ComponentManager;
class ICashCounterViewer;
class ILivesCounterViewer;
class IRewardController;
class IUserController;
class TakeRewardComponentViewer;
class UserData;

// The take-reward window's logic: grants the rewards in the caller's save mode (at opening, after
// the flights, or not at all for what a paid order granted already), freezes the counters the granted goods are flying to, and calls the caller
// back before the window hides.
//
// Unlimited-life rewards are parked in the profile until the flights end; several of them add up
// (a second one does not replace the first), so no granted time is lost.
class TakeRewardComponentController : public BaseComponentController {
public:
    static constexpr const char* TAKE_SAVE_AND_SHOW_AFTER_FLY = "take_save_and_show_after_fly";
    static constexpr const char* TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY =
        "take_save_without_cash_and_show_after_fly";
    // A paid order: everything was granted and saved with the order before the window opens, so
    // the window only shows it (and starts the unlimited lives the grant parked when it closes).
    static constexpr const char* SHOW_GRANTED_AFTER_FLY = "show_granted_after_fly";
    static constexpr const char* COMPONENT_NAME = "component_take_reward";
    static constexpr const char* CASH_COUNTER = "component_main_cash";
    static constexpr const char* LIVES_COUNTER = "component_main_life";
    static constexpr const char* PLAY_BUTTON = "component_main_play";
    static constexpr const char* NO_SAVE_PROCESS_TYPE = "Not find saveProcessType in additionalControllerParams!";

    // The game-level controllers and the profile the rewards go to; the component manager comes
    // with the application's services.
    struct Rewarding {
        IRewardController& rewards;
        IUserController& users;
        UserData& user;
    };

    // The viewer must have been made with the application's services (the component manager
    // does that); throws std::invalid_argument otherwise.
    TakeRewardComponentController(TakeRewardComponentViewer& viewer, IBaseController* parent, Rewarding rewarding);

    // Throws std::invalid_argument when the parameter has no "saveProcessType".
    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return "TakeRewardComponentController"; }

protected:
    virtual void component_takeRewardHandler();

    TakeRewardComponentViewer& viewer() const;
    ICashCounterViewer* cashCounter() const;
    ILivesCounterViewer* livesCounter() const;

    Rewarding _s;
    ComponentManager& _components;
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
    Value _callback;
    std::string _saveProcessType;
    bool _livesFrozen = false;

private:
    bool takeSaveMode() const;
    void close();
    void stopListening();

    ListenerId _takeListener = 0;
    ListenerId _completeListener = 0;
};

} // namespace wsp
