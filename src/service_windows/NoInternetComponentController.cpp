/*
 * Runs one showing of the window, from the opener's parameters to the hide. pre_component_show
 * takes the retry callback, post_component_show wires the buttons and gets the picture, and
 * component_hide undoes the wiring and drops the picture. The window is invisible while its
 * texture loads, so both the end of that wait and the hide make the viewer visible again. Shows,
 * retries and hides are reported as statistics records.
 */
#include "service_windows/NoInternetComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "service_windows/NoInternetComponentViewer.h"

namespace wsp {

NoInternetComponentController::NoInternetComponentController(NoInternetComponentViewer& viewer, IBaseController* parent,
                                                             Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

NoInternetComponentController::~NoInternetComponentController() = default;

void NoInternetComponentController::send(const char* action) const {
    if (_s.statistics == nullptr) return;
    Value record = Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}});
    if (_s.user != nullptr) {
        // With no known level str3 is left out of the record, not sent empty.
        if (std::optional<std::string> level = _s.user->m_currentGame().levelIdent()) record.set("str3", *level);
    }
    _s.statistics->sendExtraEvent(std::move(record));
}

void NoInternetComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // Cleared first, so a show without a callback cannot run the one left by an earlier show.
    _callback = nullptr;
    if (params.isObject() && params["callback"].isCallable()) {
        Value callback = params["callback"];
        _callback = [callback] { callback.call(); };
    }
}

void NoInternetComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    send("show");
    // Drops wiring left by an earlier show, so one tap is not handled twice.
    _buttons.clear();
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    _buttons.listen(_viewer.closeBtn(), [this, sound] {
        if (sound != nullptr) sound->playSound("tap");
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    });
    _buttons.listen(_viewer.tryAgainBtn(), [this, sound] {
        if (sound != nullptr) sound->playSound("tap");
        tryAgain();
    });
    preparePicture();
}

void NoInternetComponentController::preparePicture() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr) return;
    // A texture already in the loader is placed at once, with no wait and no change to the
    // visibility.
    if (loader->getTexture(TEXTURE_NAME)) {
        _viewer.update(TEXTURE_NAME);
        return;
    }
    stopWaitingForPicture();
    // Shown once its picture is in, never as an empty frame; a load that fails shows it without.
    _viewer.setVisible(false);
    // The wait starts before the file is queued, so a load that ends at once is still noticed.
    _pictureWait.start(*loader, [this](const Value*) {
        _viewer.update(TEXTURE_NAME);
        _viewer.setVisible(true);
    });
    // No progress: a small picture must not bring up the loading overlay.
    loader->addToQueue(false, {_s.share + "images/" + TEXTURE_NAME + ".atf"});
    loader->loadQueue();
}

void NoInternetComponentController::stopWaitingForPicture() {
    _pictureWait.stop();
}

void NoInternetComponentController::tryAgain() {
    // The retry may show the next window; the callback is copied so a new show cannot pull it away.
    if (std::function<void()> callback = _callback) callback();
    send("tryAgain");
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void NoInternetComponentController::component_hide() {
    _buttons.clear();
    stopWaitingForPicture();
    // Needed when the window closes before its picture has arrived: the next show may find the
    // texture ready, and that path does not touch the visibility.
    _viewer.setVisible(true);
    send("hide");
    if (IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr) loader->removeTexture(TEXTURE_NAME, true);
    BaseComponentController::component_hide();
}

} // namespace wsp
