/*
 * Runs the rating prompt: a showing wires the three buttons, brings in the picture and reports its
 * steps to the statistics. The mode taken in pre_component_show links these steps: rate() marks it
 * in the config at once, while feedback() hands the marking to the report window as a callback.
 * Marking also forgets the mode, so one showing marks at most once. component_hide undoes the
 * button wiring and the picture wait that post_component_show began.
 */
#include "service_windows/RatingComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/storage/KeyValueStore.h"
#include "service_windows/RatingComponentViewer.h"

namespace wsp {

RatingComponentController::RatingComponentController(RatingComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

RatingComponentController::~RatingComponentController() { stopWaitingForPicture(); }

// The level goes out as an empty text when there is no user, no open level or no ident, so the
// event keeps the same fields.
void RatingComponentController::sendConversionEvent(const char* action) const {
    std::string level;
    if (_s.user != nullptr && _s.user->m_hasOpenLevel()) level = _s.user->m_currentGame().levelIdent().value_or("");
    if (_s.statistics == nullptr) return;
    _s.statistics->sendExtraEvent(
        Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}, {"str4", _s.platform}}));
}

void RatingComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _mode = params.isString() ? std::optional<std::string>(params.asString()) : std::nullopt;
}

void RatingComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    sendConversionEvent("show");
    // Listeners left by an earlier showing go first; otherwise one press could run a handler
    // twice.
    _buttons.clear();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    _buttons.listen(_viewer.closeButton(), [this, manager, sound] {
        sendConversionEvent("close");
        if (sound != nullptr) sound->playSound("tap");
        if (manager != nullptr) manager->hide(COMPONENT_NAME);
    });
    _buttons.listen(_viewer.goodButton(), [this] { rate(); });
    _buttons.listen(_viewer.badButton(), [this] { feedback(); });
    preparePicture();
}

void RatingComponentController::preparePicture() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    // With no loader there is nothing to wait for, and with the texture already there no need to.
    if (loader == nullptr || loader->getTexture(RATING_TEXTURE)) {
        _viewer.update();
        return;
    }
    // The old wait ends before a new one begins, and the new one starts before the queue does, so
    // even a load that finishes at once is noticed.
    stopWaitingForPicture();
    // Without its picture the window still asks: its buttons are what matters.
    _pictureWait.start(*loader, [this](const Value*) { _viewer.update(); });
    loader->addToQueue(false, {_s.share + "images/" + RATING_TEXTURE + ".atf"});
    loader->loadQueue();
}

void RatingComponentController::stopWaitingForPicture() {
    _pictureWait.stop();
}

void RatingComponentController::rate() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    std::string page;
    if (_s.platform == "android") {
        page = _s.androidStorePage;
    } else if (_s.platform == "ios") {
        // With an application ID of "123" the page is the store address followed by
        // "app/wispendale/id123".
        page = _s.iosStorePage + "app/wispendale/id" + _s.platformAppID;
    } else if (_s.platform == "desktop") {
        page = _s.desktopStorePage;
    }
    sendConversionEvent("rateUs");
    // An empty page skips only the opening; the event above and the marking below happen
    // regardless.
    if (!page.empty() && _s.openPage) _s.openPage(page);
    checkStatusAndUpdateSharedObject();
}

void RatingComponentController::feedback() {
    sendConversionEvent("leaveFeedback");
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // The report window may outlive this showing; the callback marks whatever mode is current.
    std::weak_ptr<int> alive = _alive;
    // The callback holds a plain `this`, so it tests `_alive` first: feedback sent after this
    // controller is gone marks nothing.
    manager->show(REPORT, Value(Value::Callable([this, alive](const Value::Array&) {
        if (!alive.expired()) checkStatusAndUpdateSharedObject();
        return Value();
    })));
    manager->hide(COMPONENT_NAME);
}

void RatingComponentController::checkStatusAndUpdateSharedObject() {
    if (!_mode) return;
    // Without a config nothing is written, but the mode is still forgotten below.
    if (_s.config != nullptr) {
        _s.config->set(*_mode, true);
        _s.config->flush();
    }
    _mode.reset();
}

void RatingComponentController::component_hide() {
    _buttons.clear();
    stopWaitingForPicture();
    sendConversionEvent("hide");
    BaseComponentController::component_hide();
}

} // namespace wsp
