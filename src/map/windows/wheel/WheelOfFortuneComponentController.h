#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IPurchaseController;
class IStatisticController;
class RewardPrototypeCollection;
class SubTypedQuantityData;
class UserData;
class WheelOfFortuneComponentViewer;
class WheelOfFortuneProto;
class WheelOfFortuneRewardProto;

// The wheel of fortune's logic ("component_wheel_of_fortune"): picks free or paid mode from the
// time left to the next free spin, draws the prize by weight at opening (from the injected random
// source), takes the money for a paid stop through the purchase queue, and grants the prize through
// the take-reward window once the wheel has stopped on it.
//
// A stopped prize is saved as pending before the wheel slows down, so closing the window or
// ending the game then loses nothing: the next opening grants it at once. The paid-spin count
// grows before that same save, so a game that ends in the slow-down does not draw with the first
// paid spin's rich weights again. Weights that give an empty draw are logged and close the window.
class WheelOfFortuneComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_wheel_of_fortune";
    static constexpr const char* BUTTON = "component_wheel_of_fortune_button";
    static constexpr const char* HINT = "component_wheel_hint";
    static constexpr const char* STARS = "component_main_star";
    static constexpr const char* TAKE_REWARD = "component_take_reward";
    static constexpr const char* ATLAS = "wheel_of_fortune_atlas";
    static constexpr const char* PURCHASE_TYPE = "wheel_of_fortune_spin";
    static constexpr const char* WRONG_WEIGHTS = "[WheelOfFortuneComponentController] Wrong weights in main_config.json!";
    static constexpr double COUNTDOWN_INTERVAL = 1.0;

    enum class SpinMode { None, Free, Paid };

    struct Services {
        UserData* user = nullptr;
        std::function<const WheelOfFortuneProto*()> proto;
        std::function<const RewardPrototypeCollection*()> rewards;
        IStatisticController* statistics = nullptr;
        IPurchaseController* purchases = nullptr;
        std::function<std::shared_ptr<const SubTypedQuantityData>()> price;
        std::function<void()> saveUser;
        // Seconds left to the next free spin (the wheel button's rule).
        std::function<double()> diffFreeSpin;
        // The device clock, milliseconds.
        std::function<double()> nowMs;
        // Uniform in [0, 1).
        std::function<double()> random;
        std::function<void()> scheduleNotification;
        std::function<void(bool)> starsTouchable;
        std::function<void(bool)> journalButtonVisible;
        // The shared asset root the atlas is loaded from.
        std::string share;
    };

    WheelOfFortuneComponentController(WheelOfFortuneComponentViewer& viewer, IBaseController* parent, Services services);
    ~WheelOfFortuneComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    SpinMode spinMode() const { return _mode; }
    const std::shared_ptr<WheelOfFortuneRewardProto>& drawnPrize() const { return _drawn; }
    const std::shared_ptr<WheelOfFortuneRewardProto>& wonPrize() const { return _won; }
    const std::vector<std::shared_ptr<WheelOfFortuneRewardProto>>& sectors() const { return _sectors; }
    // The list the draw picks from: every sector as many times as its weight in this draw.
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> drawList() const;
    std::int32_t priceValue() const;
    std::string_view logName() const { return "WheelOfFortuneComponentController"; }

private:
    WheelOfFortuneComponentViewer& viewer() const;
    void setSpinMode(SpinMode mode);
    bool draw();
    void countdown();
    void stopCountdown();
    void freeStop();
    void buyStop();
    void stop(bool paid);
    void spinComplete();
    void rewardsFlown();
    void close();
    void showHint();
    void buildWhenLoaded();
    void sendRecord(const std::string& action, std::int32_t prize = -1) const;
    void stopListening();
    void stopLoading();
    bool rich() const;

    Services _s;
    SpinMode _mode = SpinMode::None;
    std::shared_ptr<WheelOfFortuneRewardProto> _drawn;
    std::shared_ptr<WheelOfFortuneRewardProto> _won;
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> _sectors;
    std::vector<std::pair<std::string, ListenerId>> _listeners;
    ListenerId _complete = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loading;
    SchedulerId _countdown = 0;
    bool _shown = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
