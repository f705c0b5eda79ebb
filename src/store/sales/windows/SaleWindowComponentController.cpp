/*
 * Carries a sale window from show to hide, leaving the sale type's own steps to virtual methods.
 * Before the show it picks the running sale and hides the map button; after it, it starts the
 * button listeners and loads what is missing, ending in resourcesReady() or close().
 * `_currentSalePrototype` is the state shared by these steps: it is set before the show, reset at
 * hide, and null when no sale runs. Statistics records are built from it and from the time of the
 * show.
 */
#include "store/sales/windows/SaleWindowComponentController.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/sales/SalePrototype.h"
#include "platform/display/DisplayObject.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"

namespace wsp {

SaleWindowComponentController::SaleWindowComponentController(BaseComponentViewer& viewer, IBaseController* parent, std::string saleType,
                                                             std::string statisticName, const Services& services)
    : BaseComponentController(viewer, parent), _saleType(std::move(saleType)), _statisticName(std::move(statisticName)),
      _window(services) {}

// The countdown and the listeners hold callbacks into this object, so they are ended before it
// goes.
SaleWindowComponentController::~SaleWindowComponentController() {
    cancelTimer();
    stopListening();
}

// The services are optional functions: one that is not set reads as null here, and callers check
// the result.
ISaleController* SaleWindowComponentController::sales() const { return _window.sales ? _window.sales() : nullptr; }

UserData* SaleWindowComponentController::user() const { return _window.user ? _window.user() : nullptr; }

void SaleWindowComponentController::saveUser() const {
    if (_window.saveUser) _window.saveUser();
}

ComponentManager* SaleWindowComponentController::manager() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

std::string SaleWindowComponentController::mapButtonName() const {
    ISaleController* running = sales();
    return running != nullptr ? running->getBtnComponentNameByType(_saleType).value_or("") : "";
}

// The sale is looked up once per show and kept, so later steps of this showing work with the same
// sale object.
void SaleWindowComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ISaleController* running = sales();
    _currentSalePrototype = running != nullptr ? running->getSaleProtoByType(_saleType) : nullptr;
    ComponentManager* components = manager();
    const std::string button = mapButtonName();
    if (components != nullptr && !button.empty() && components->isOpened(button)) components->hide(button);
}

void SaleWindowComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A purchase that ended after an earlier close may have left the display hidden.
    component().setVisible(true);
    // Set before the record is sent, as later records count their time from it.
    _showTime = _window.nowMs ? _window.nowMs() : 0;
    sendRecord(windowRecord("show", _currentSalePrototype.get()));
    // Also ends a resource wait left from an earlier showing, before loadResources() starts its
    // own.
    stopListening();
    std::weak_ptr<int> alive = _alive;
    _close.listen(closeButton(), [this, alive] {
        if (!alive.expired()) handler_closeClick();
    });
    _buy.listen(buyButton(), [this, alive] {
        if (!alive.expired()) handler_buyTriggered();
    });
    loadResources();
}

// No sale, no loader or nothing missing all give an empty list and go straight to
// resourcesReady(), so that method must cope with a null sale.
void SaleWindowComponentController::loadResources() {
    _resourcesWait.stop();
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    const std::vector<std::string> paths =
        _currentSalePrototype && loader != nullptr ? missingResources(*loader) : std::vector<std::string>();
    if (paths.empty()) {
        resourcesReady();
        return;
    }
    resourcesLoading();
    // Completed or failed: what did not come closes the window. The wait ends at hide, and it
    // only ever calls back while the loader lives.
    _resourcesWait.start(*loader, [this, loader](const Value*) {
        // The sale is gone once the window has been hidden; there is then nothing to fill or
        // close.
        if (!_currentSalePrototype) return;
        if (resourcesPresent(*loader)) {
            resourcesReady();
        } else {
            log("SaleWindowComponentController", "***WARNING :: SALE :: the resources of", _currentSalePrototype->getIdent().value_or(""),
                "did not load for", component().componentName());
            close();
        }
    });
    // No progress: the window's own pieces must not bring up the loading overlay.
    loader->addToQueue(false, paths);
    // The wait is already listening at this point, so a load that ends at once is not missed.
    loader->loadQueue();
}

// The time is passed as a function that asks the sale controller, not as a fixed number; with no
// controller it reads as 0.
void SaleWindowComponentController::updateSaleTimer() {
    _countdown.start(
        _services,
        [this] {
            ISaleController* running = sales();
            return running != nullptr ? running->getSaleTimeByType(_saleType) : 0.0;
        },
        [this](const std::string& text) { setTimerText(text); }, [this] { saleTimeOver(); });
}

void SaleWindowComponentController::cancelTimer() { _countdown.cancel(); }

void SaleWindowComponentController::handler_closeClick() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    close();
}

// The isOpened() check lets this be called again, for instance by a tap and by the countdown,
// without asking for a second hide.
void SaleWindowComponentController::close() {
    cancelTimer();
    ComponentManager* components = manager();
    const std::string& name = component().componentName();
    if (components != nullptr && components->isOpened(name)) components->hide(name);
}

// The map button is not brought up while the ORGANIZER component is open, nor when the sale type
// has no button name.
void SaleWindowComponentController::showMapButton() {
    ComponentManager* components = manager();
    const std::string button = mapButtonName();
    if (components != nullptr && !button.empty() && !components->isOpened(ORGANIZER)) components->show(button);
}

Value SaleWindowComponentController::windowRecord(const std::string& action, const SalePrototype* sale) const {
    std::string level;
    if (UserData* profile = user()) level = profile->m_currentGame().levelIdent().value_or("");
    const double now = _window.nowMs ? _window.nowMs() : 0;
    // Time since the show, 0 for the "show" record itself. Shown at 10000 and hidden at 14250.7
    // gives 4250.7, sent as 4250 after floor(); a clock set back in between gives 0 instead of a
    // negative number.
    const double since = action == "show" ? 0 : std::max(0.0, now - _showTime);
    Value record = Value::object({{"event_type", "component"},
                                  {"str1", _statisticName},
                                  {"str2", action},
                                  {"str3", level},
                                  {"str4", sale != nullptr ? sale->getIdent().value_or("") : std::string()}});
    // The slots are present but empty here; a window whose records carry no product leaves them
    // out by overriding recordsHaveProductSlots().
    if (recordsHaveProductSlots()) {
        record.set("str5", "");
        record.set("str6", "");
    }
    record.set("int1", std::floor(since));
    return record;
}

void SaleWindowComponentController::sendRecord(Value record) const {
    if (_window.sendExtraEvent) _window.sendExtraEvent(std::move(record));
}

void SaleWindowComponentController::ButtonListener::listen(const std::shared_ptr<DisplayObject>& button, std::function<void()> handler) {
    // Dropping the earlier listener first keeps one tap from running the handler twice after a
    // second listen(). A null button simply leaves nothing listened to.
    stop();
    if (!button) return;
    _target = button;
    _id = button->addEventListener(Button::TRIGGERED, [handler = std::move(handler)](const Event&) { handler(); });
}

void SaleWindowComponentController::ButtonListener::stop() {
    // The button is held weakly, so one already destroyed with its layout is skipped. An id of 0
    // means no listener is registered, which makes repeated stops harmless.
    if (std::shared_ptr<DisplayObject> button = _target.lock(); button && _id != 0) button->removeEventListener(Button::TRIGGERED, _id);
    _target.reset();
    _id = 0;
}

void SaleWindowComponentController::stopListening() {
    _close.stop();
    _buy.stop();
    _resourcesWait.stop();
}

void SaleWindowComponentController::component_hide() {
    // Sent before the reset below, since the record takes the sale's ident from
    // `_currentSalePrototype`.
    sendRecord(windowRecord("hide", _currentSalePrototype.get()));
    _currentSalePrototype.reset();
    cancelTimer();
    stopListening();
    BaseComponentController::component_hide();
}

void SaleWindowComponentController::destruct() {
    cancelTimer();
    stopListening();
    BaseComponentController::destruct();
}

} // namespace wsp
