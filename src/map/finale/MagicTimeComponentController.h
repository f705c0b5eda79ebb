#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "map/finale/IMagicTimeComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentManager;
class IEventsController;
class MagicTimeComponentViewer;
class MapModuleUserData;

// The bonus-phase overlay "component_magic_time": counts the cash that reaches the guide's bag
// (bonus units can move her through the phases at 5, 10 and 15, the splash's units only wake her
// up), hands her bag's point to the board and the splash once she is in, and on a won level runs
// the finale: counters shown and put in front, the viewer's chain, the star counter moved on when
// the star arrives, and at the end the level closed.
//
// A controller it calls (game screen, splash) that is missing is skipped.
class MagicTimeComponentController : public BaseComponentController, public IMagicTimeComponentController {
public:
    static constexpr std::string_view LOG_NAME = "MagicTimeComponentController";
    static constexpr double DELAY_FOR_SHOW_TAKE_REWARD = 0.7;
    static constexpr int THRESHOLDS[] = {5, 10, 15};

    struct Services {
        MapModuleUserData* user = nullptr;
        IEventsController* events = nullptr;
    };

    MagicTimeComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services);
    ~MagicTimeComponentController() override;

    void pre_component_show(const Value& params) override;
    void component_hide() override;
    void incrementCollectedValue(std::int32_t increment = 1, bool needChangeAnimationPhase = false) override;
    void showMagicTimeEndAnimation(double delay) override;

    int currentAnimationPhase() const { return _currentAnimationPhase; }
    std::int32_t additionalCashValue() const { return _additionalCashValue; }
    const std::vector<int>& thresholds() const { return _animationPhaseByAdditionalCashValue; }
    std::string_view logName() const { return LOG_NAME; }

private:
    MagicTimeComponentViewer* view() const;
    ComponentManager* manager() const;
    void buildEndAnimation();
    void frontMode();
    void onBagPoint(const Value& point);
    void onFakeAddStar();
    void close();
    void stopListening();
    void onRulerReward(const Value& rewards);
    void stopRulerListening();

    Services _s;
    std::int32_t _additionalCashValue = 0;
    int _currentAnimationPhase = 0;
    std::vector<int> _animationPhaseByAdditionalCashValue;
    bool _isOnMainLevelsBranch = true;
    bool _starAdded = false;
    bool _closed = false;
    std::vector<ListenerId> _listeners;
    // The ruler animator listened to for its reward box, and the rewards it brought.
    std::weak_ptr<EventDispatcher> _rulerAnimator;
    ListenerId _rulerListener = 0;
    Value _rewardsProtoForRuler;
};

} // namespace wsp
