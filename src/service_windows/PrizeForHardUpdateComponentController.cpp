/*
 * Carries the prize from the button press to the cleared owed flag. The press opens the
 * take-reward window with the cash and a callback; the save is then requested either at once, if
 * that window is open, or from the callback when the prize has been taken. Both routes meet in
 * saveThenClearFlag, where _saveAsked lets one request through per show. The callback also closes
 * this window and disposes of the update's resources.
 */
#include "service_windows/PrizeForHardUpdateComponentController.h"

#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/user/IUserController.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerButton.h"
#include "service_windows/HardUpdateController.h"
#include "service_windows/IHardUpdateController.h"
#include "service_windows/PrizeForHardUpdateComponentViewer.h"

namespace wsp {

PrizeForHardUpdateComponentController::PrizeForHardUpdateComponentController(PrizeForHardUpdateComponentViewer& viewer,
                                                                             IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

void PrizeForHardUpdateComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _saveAsked = false;
    // Removes a handler left by an earlier show, so that one press cannot run getPrize twice.
    stopListening();
    if (const auto& button = _viewer.getPrize()) {
        _getPrizeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { getPrize(); });
    }
    // The same amount goes into the reward in getPrize, so what is shown and what is granted
    // agree.
    _viewer.setCashCount(std::to_string(_s.amount));
    if (!_viewer.addImage()) log(*this, "no picture", PrizeForHardUpdateComponentViewer::TEXTURE, ": the window shows without it");
}

void PrizeForHardUpdateComponentController::getPrize() {
    // Unhooking the button before anything else is what limits a show to one grant.
    stopListening();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    Value reward = Value::object({{"type", "cash"}, {"value", _s.amount}});
    Value rewards = Value::array();
    rewards.push(std::move(reward));
    // The take-reward window holds the callback and may outlast this controller, so the callback
    // checks this token before using this.
    std::weak_ptr<int> alive = _alive;
    Value params = Value::object();
    params.set("rewards", std::move(rewards));
    params.set("callback", Value(Value::Callable([this, alive](const Value::Array&) {
                   if (!alive.expired()) prizeTaken();
                   return Value();
               })));
    params.set("saveProcessType", SAVE_PROCESS_TYPE);
    manager->show(TAKE_REWARD, std::move(params));
    // Open now means the prize is in the profile and its save has been asked for.
    if (manager->isOpened(TAKE_REWARD)) saveThenClearFlag();
}

void PrizeForHardUpdateComponentController::saveThenClearFlag() {
    if (_saveAsked) return;
    _saveAsked = true;
    KeyValueStore* config = _s.config;
    // The closure captures the store's pointer and not this, so it can run after this controller
    // is gone; the store itself has to live until the save is done.
    auto clear = [config] {
        if (config == nullptr) return;
        config->set(HardUpdateController::OWED_KEY, 0);
        config->flush();
    };
    if (_s.users != nullptr) {
        _s.users->saveUserAndThen(clear);
    } else {
        // With no user controller there is no save to wait for, and the flag is cleared straight
        // away.
        clear();
    }
}

void PrizeForHardUpdateComponentController::prizeTaken() {
    // Does nothing if getPrize already asked for the save; otherwise this is the first request.
    saveThenClearFlag();
    // The window is hidden before the resources are disposed of, so its picture is off the display
    // by then.
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    if (IHardUpdateController* hardUpdate = _s.hardUpdate ? _s.hardUpdate() : nullptr) hardUpdate->disposeResources();
}

void PrizeForHardUpdateComponentController::stopListening() {
    // An id of 0 means no handler is registered, which makes repeated calls harmless.
    if (_getPrizeListener != 0 && _viewer.getPrize()) _viewer.getPrize()->removeEventListener(Button::TRIGGERED, _getPrizeListener);
    _getPrizeListener = 0;
}

void PrizeForHardUpdateComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
