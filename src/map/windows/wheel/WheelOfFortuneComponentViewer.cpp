/*
 * Builds and animates the wheel around one angle, _phi, from which the body's rotation is set.
 * setData has to come first, because buildWheel lays the pictures out from its sectors and then
 * either starts the frame loop or stands the wheel on the pending one. slowDownTo turns a chosen
 * sector into a number of frames, which frame() counts down before it sends SPIN_COMPLETE. The
 * visible stop button follows from the mode and _wonSector, and hide() clears that state and
 * cancels the scheduled calls.
 */
#include "map/windows/wheel/WheelOfFortuneComponentViewer.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/TimeUtil.h"
#include "data/WheelOfFortuneRewardProto.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

// Moves the pivot to the picture's middle, so that x, y and the rotation all refer to its centre.
std::shared_ptr<Image> centred(const TexturePtr& texture, double x, double y, double rotation) {
    auto image = std::make_shared<Image>(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setPosition(x, y);
    image->setRotation(rotation);
    image->setTouchable(false);
    return image;
}

} // namespace

// The button handlers capture this, and the buttons are shared objects that may outlive the
// viewer.
WheelOfFortuneComponentViewer::~WheelOfFortuneComponentViewer() { stopListening(); }

void WheelOfFortuneComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_itemContainer", _itemContainer);
    bindings.bind("_freeStopButton", _freeStopButton);
    bindings.bind("_buyStopButton", _buyStopButton);
    bindings.bind("_price", _price);
    bindings.bind("_freeDescription", _freeDescription);
    bindings.bind("_paidDescription", _paidDescription);
    bindings.bind("_timeTextField", _timeTextField);
    bindings.bind("_hintButton", _hintButton);
    bindings.bind("_closeButton", _closeButton);
}

void WheelOfFortuneComponentViewer::setData(std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> sectors, std::int32_t pending,
                                            std::int32_t price, std::function<double()> random) {
    _sectors = std::move(sectors);
    _pending = pending;
    // A pending prize counts as already won, which keeps applyMode from showing a stop button.
    _wonSector = pending;
    _pendingReported = false;
    _random = std::move(random);
    setPrice(price);
}

void WheelOfFortuneComponentViewer::show() {
    BaseComponentViewer::show();
    // Drops the handlers of an earlier show, so that a repeated call does not make one press send
    // its event twice.
    stopListening();
    listen(_closeButton, CLOSE);
    listen(_freeStopButton, FREE_STOP);
    listen(_buyStopButton, BUY_STOP);
    listen(_hintButton, HINT);
}

// The handler keeps the bare event pointer, so pass only strings that live as long as the program,
// such as the class constants.
void WheelOfFortuneComponentViewer::listen(const std::shared_ptr<Button>& button, const char* event) {
    if (!button) return;
    _listeners.emplace_back(button, button->addEventListener(Button::TRIGGERED, [this, event](const Event&) { dispatchEventWith(event); }));
}

void WheelOfFortuneComponentViewer::stopListening() {
    for (const auto& [button, id] : _listeners) button->removeEventListener(Button::TRIGGERED, id);
    _listeners.clear();
}

double WheelOfFortuneComponentViewer::bodyRotation() const { return _body ? _body->rotation() : 0.0; }

void WheelOfFortuneComponentViewer::buildWheel() {
    // Clearing comes before the checks, so a build that fails leaves an empty wheel in state None.
    clearWheel();
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_itemContainer || loader == nullptr || _sectors.empty()) {
        log(*this, "no wheel: container, loader or sectors missing");
        return;
    }
    auto texture = [loader](const std::string& name) {
        TexturePtr t = loader->getTexture(name);
        if (!t) log(LOG_NAME, "no texture", name);
        return t;
    };
    const double n = static_cast<double>(_sectors.size());
    const double beta = TWO_PI / n;
    // The layout's own size of the group, not its content's bounds.
    const double w = _itemContainer->explicitWidth() > 0 ? _itemContainer->explicitWidth() : _itemContainer->width();
    const double h = _itemContainer->explicitHeight() > 0 ? _itemContainer->explicitHeight() : _itemContainer->height();
    const double cx = w / 2, cy = h / 2;
    _body = std::make_shared<Sprite>();
    _body->setPosition(cx, cy);
    _body->setTouchable(false);
    if (TexturePtr bg = texture("wof_bg")) _body->addChild(centred(bg, 0, 0, std::numbers::pi / 10));
    for (const auto& sector : _sectors) {
        TexturePtr t = texture(sector->getImage().value_or(""));
        if (!t) continue;
        // Pictures are placed by sector id, not by position in the list, and an angle of 0 is the
        // top. With ten sectors pi/10 equals the beta/2 that is added to the body's rotation, so
        // _phi = id * beta brings that sector's middle exactly to the top.
        const double a = -(sector->getId() * beta + std::numbers::pi / 10);
        _body->addChild(centred(t, SECTOR_RADIUS * std::sin(a), -SECTOR_RADIUS * std::cos(a), a));
    }
    _itemContainer->addChild(_body);
    if (TexturePtr c = texture("wof_center")) _itemContainer->addChild(centred(c, cx, cy, 0));
    if (TexturePtr m = texture("wof_marker")) _itemContainer->addChild(centred(m, cx, MARKER_TOP, 0));
    TexturePtr off = texture("wof_flower"), on = texture("wof_flower_light");
    // The lights hang on the container, not the body, so they stay still while the wheel turns.
    // Both lists stay empty if either texture is missing.
    for (std::size_t k = 0; k < _sectors.size() && off && on; ++k) {
        const double a = static_cast<double>(k) * beta;
        const double x = cx + LIGHT_RADIUS * std::cos(a), y = cy + LIGHT_RADIUS * std::sin(a);
        _lightsOff.push_back(centred(off, x, y, a + std::numbers::pi / 2));
        _lightsOn.push_back(centred(on, x, y, a + std::numbers::pi / 2));
        _lightsOn.back()->setVisible(false);
        _itemContainer->addChild(_lightsOff.back());
        _itemContainer->addChild(_lightsOn.back());
    }
    if (_pending < 0) {
        _state = SpinState::Moving;
        scheduleFrame();
    } else {
        // Standing on the pending sector, a little off its middle.
        const double u = _random ? _random() : 0.5;
        // u = 0.5 gives the exact middle, and u = 0 gives half a sector before it.
        const double delta = (u * 2 - 1) * beta / 2;
        _state = SpinState::None;
        _phi = _pending * beta + delta;
        // No frame is scheduled for a pending prize, so the rotation has to be set here.
        _body->setRotation(_phi + beta / 2);
    }
    _lit = 0;
    if (!_lightsOn.empty()) _lightsOn[0]->setVisible(true);
    _lightCall = doRepeatCall([this] { lightStep(); }, LIGHT_INTERVAL, 0);
    // Repeats the button choice for a mode that was set before the build; without a mode it does
    // nothing.
    applyMode();
}

void WheelOfFortuneComponentViewer::reportPendingStop() {
    if (_pending < 0 || !_body || _pendingReported) return;
    // Set before the event goes out, so a handler that calls back in cannot report the same prize
    // twice.
    _pendingReported = true;
    dispatchEventWith(SPIN_COMPLETE);
}

void WheelOfFortuneComponentViewer::scheduleFrame() {
    _frameCall = doDelayByFrames([this] {
        // The handle is spent once the call runs. Zero tells slowDownTo and clearWheel that no
        // frame is waiting.
        _frameCall = 0;
        frame();
        if (_state != SpinState::None && _state != SpinState::Stopped) scheduleFrame();
    }, 0);
}

void WheelOfFortuneComponentViewer::frame() {
    if (_state == SpinState::None || !_body) return;
    const double beta = TWO_PI / static_cast<double>(_sectors.size());
    // Shows the angle reached by the previous frame. That is why Complete takes a frame of its
    // own: the final position is drawn before the stop is reported.
    _body->setRotation(_phi + beta / 2);
    if (_phi >= TWO_PI) _phi -= TWO_PI;
    switch (_state) {
    case SpinState::Moving:
        _phi += SPEED;
        break;
    case SpinState::Slowdown:
        if (_counter >= 0) {
            _factor -= _step;
            _phi += SPEED * _factor;
            --_counter;
        }
        if (_counter < 0) _state = SpinState::Complete;
        break;
    case SpinState::Complete:
        _state = SpinState::Stopped;
        dispatchEventWith(SPIN_COMPLETE);
        break;
    default:
        break;
    }
}

void WheelOfFortuneComponentViewer::slowDownTo(std::int32_t sector, double u) {
    if (_freeStopButton) _freeStopButton->setVisible(false);
    if (_buyStopButton) _buyStopButton->setVisible(false);
    _wonSector = sector;
    if (_sectors.empty()) return;
    const double beta = TWO_PI / static_cast<double>(_sectors.size());
    const double target = beta * sector;
    double distance = target > _phi ? target - _phi : TWO_PI + target - _phi;
    // Adds one full turn, so even a near sector gets a long run, and an offset of at most 0.35 of
    // a sector either way, so the stop stays inside the sector.
    distance += TWO_PI + (u * beta - beta / 2) * 0.7;
    // The factor falls evenly from 1 to 0, so the average step is SPEED / 2. From _phi = 0 to
    // sector 3 of ten with u = 0.5, the distance is 1.885 + 6.283 = 8.168, which gives about 363
    // steps.
    const double steps = 2 * distance / SPEED;
    _counter = std::llround(steps);
    _factor = 1;
    _step = 1 / (steps + 1);
    _state = SpinState::Slowdown;
    // A moving wheel already has a frame waiting, and a second loop would double its speed.
    if (_frameCall == 0 && _body) scheduleFrame();
}

void WheelOfFortuneComponentViewer::lightStep() {
    if (_lightsOn.empty()) return;
    if (_jackpot) {
        for (auto& light : _lightsOn) light->setVisible(!light->visible());
        return;
    }
    _lightsOn[static_cast<std::size_t>(_lit)]->setVisible(false);
    _lit = (_lit + 1) % static_cast<std::int32_t>(_lightsOn.size());
    _lightsOn[static_cast<std::size_t>(_lit)]->setVisible(true);
}

void WheelOfFortuneComponentViewer::setJackpot(bool on) {
    // The flashing flips every light, so all must start dark. Doing this only on the change to
    // jackpot keeps a repeated call from putting one light out of step.
    if (on && !_jackpot && !_lightsOn.empty()) _lightsOn[static_cast<std::size_t>(_lit)]->setVisible(false);
    _jackpot = on;
}

void WheelOfFortuneComponentViewer::setFreeSpinMode(bool free) {
    _free = free;
    _modeSet = true;
    applyMode();
}

void WheelOfFortuneComponentViewer::applyMode() {
    if (!_modeSet || !_freeDescription || !_timeTextField || !_freeStopButton || !_buyStopButton || !_price) return;
    if (_hintButton) _hintButton->setVisible(!_free);
    _timeTextField->setVisible(!_free);
    if (_paidDescription) _paidDescription->setVisible(!_free);
    _freeDescription->setVisible(_free);
    _freeStopButton->setVisible(false);
    _buyStopButton->setVisible(false);
    // Once a sector is chosen, a change of mode must not bring a stop button back.
    if (_wonSector >= 0) return;
    if (_free) {
        _freeStopButton->setVisible(true);
    } else {
        _price->setText(std::to_string(_priceValue));
        _buyStopButton->setVisible(true);
    }
}

void WheelOfFortuneComponentViewer::setPrice(std::int32_t price) {
    // Kept even without a field, since applyMode writes it again for the paid mode.
    _priceValue = price;
    if (_price) _price->setText(std::to_string(price));
}

void WheelOfFortuneComponentViewer::setTimeLeft(std::int32_t seconds) {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    if (!_timeTextField || texts == nullptr) return;
    _timeTextField->setText(TimeUtil::formatDaysOrHourMinSecTimer(seconds, *texts));
}

void WheelOfFortuneComponentViewer::clearWheel() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        if (_frameCall != 0) scheduler->cancel(_frameCall);
        if (_lightCall != 0) scheduler->cancel(_lightCall);
    }
    _frameCall = 0;
    _lightCall = 0;
    if (_itemContainer) _itemContainer->removeChildren(false);
    _body.reset();
    _lightsOff.clear();
    _lightsOn.clear();
    // Also ends the loop when a SPIN_COMPLETE handler clears the wheel from inside frame(), as
    // scheduleFrame checks the state afterwards.
    _state = SpinState::None;
    _phi = 0;
}

void WheelOfFortuneComponentViewer::hide() {
    _jackpot = false;
    clearWheel();
    stopListening();
    // The next opening shows no stop button until setFreeSpinMode is called again.
    _modeSet = false;
    _wonSector = -1;
    _pending = -1;
    BaseComponentViewer::hide();
}

} // namespace wsp
