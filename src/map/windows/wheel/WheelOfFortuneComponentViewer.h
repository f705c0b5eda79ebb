#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class Image;
class LayoutGroup;
class Sprite;
class TextField;
class WheelOfFortuneRewardProto;

// The wheel of fortune's window: the wheel body with its sectors turning under a fixed marker, the
// ring of lights, the stop buttons of both modes, the price and the countdown. The wheel is driven
// by frames, not by elapsed time: it turns at a fixed step while "moving", and a slow-down falls in a
// straight line to nothing on the won sector. Tells its controller "close", "freeStop", "buyStop",
// "hint" and "spin_complete_event".
//
// The wheel is built from the atlas only once it is there; a pending prize stands the wheel on its
// sector and reports the stop as soon as the wheel is built and the window shown, whichever is last.
class WheelOfFortuneComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "WheelOfFortuneComponentViewer";
    static constexpr char CLOSE[] = "close";
    static constexpr char FREE_STOP[] = "freeStop";
    static constexpr char BUY_STOP[] = "buyStop";
    static constexpr char HINT[] = "hint";
    static constexpr char SPIN_COMPLETE[] = "spin_complete_event";
    static constexpr double SPEED = 0.045;
    static constexpr double SECTOR_RADIUS = 155;
    static constexpr double LIGHT_RADIUS = 245;
    static constexpr double MARKER_TOP = 40;
    static constexpr double LIGHT_INTERVAL = 0.1;

    enum class SpinState { None, Moving, Slowdown, Complete, Stopped };

    using BaseComponentViewer::BaseComponentViewer;
    ~WheelOfFortuneComponentViewer() override;

    // The sectors, the pending sector's id (-1 for none), the paid spin's price and the random
    // source of the landing offsets.
    void setData(std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> sectors, std::int32_t pending, std::int32_t price,
                 std::function<double()> random = {});
    void buildWheel();
    void setFreeSpinMode(bool free);
    void setPrice(std::int32_t price);
    void setTimeLeft(std::int32_t seconds);
    void slowDownTo(std::int32_t sector, double u);
    void setJackpot(bool on);
    // Reports the pending prize's stop once the wheel is built and the window shown.
    void reportPendingStop();
    void show() override;
    void hide() override;

    // One displayed frame of the wheel and one step of the lights; public for tests and the bench.
    void frame();
    void lightStep();

    SpinState spinState() const { return _state; }
    double angle() const { return _phi; }
    double bodyRotation() const;
    bool built() const { return _body != nullptr; }
    bool jackpot() const { return _jackpot; }
    std::int32_t wonSector() const { return _wonSector; }
    std::int32_t litLight() const { return _lit; }
    const std::vector<std::shared_ptr<Image>>& lightsOn() const { return _lightsOn; }
    const std::shared_ptr<Button>& freeStopButton() const { return _freeStopButton; }
    const std::shared_ptr<Button>& buyStopButton() const { return _buyStopButton; }
    const std::shared_ptr<Button>& hintButton() const { return _hintButton; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& priceField() const { return _price; }
    const std::shared_ptr<TextField>& timeField() const { return _timeTextField; }
    const std::shared_ptr<TextField>& freeDescription() const { return _freeDescription; }
    const std::shared_ptr<TextField>& paidDescription() const { return _paidDescription; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void scheduleFrame();
    void clearWheel();
    void listen(const std::shared_ptr<Button>& button, const char* event);
    void stopListening();
    void applyMode();

    std::shared_ptr<LayoutGroup> _itemContainer;
    std::shared_ptr<Button> _freeStopButton;
    std::shared_ptr<Button> _buyStopButton;
    std::shared_ptr<TextField> _price;
    std::shared_ptr<TextField> _freeDescription;
    std::shared_ptr<TextField> _paidDescription;
    std::shared_ptr<TextField> _timeTextField;
    std::shared_ptr<Button> _hintButton;
    std::shared_ptr<Button> _closeButton;

    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> _sectors;
    std::function<double()> _random;
    std::shared_ptr<Sprite> _body;
    std::vector<std::shared_ptr<Image>> _lightsOff;
    std::vector<std::shared_ptr<Image>> _lightsOn;
    std::vector<std::pair<std::shared_ptr<Button>, ListenerId>> _listeners;
    SpinState _state = SpinState::None;
    double _phi = 0;
    double _factor = 1;
    double _step = 0;
    std::int64_t _counter = 0;
    std::int32_t _pending = -1;
    std::int32_t _wonSector = -1;
    std::int32_t _priceValue = 0;
    std::int32_t _lit = 0;
    bool _free = true;
    bool _modeSet = false;
    bool _jackpot = false;
    bool _shown = false;
    bool _pendingReported = false;
    SchedulerId _frameCall = 0;
    SchedulerId _lightCall = 0;
};

} // namespace wsp
