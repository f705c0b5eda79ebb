/*
 * Runs the pre-level window from its parameter to play or close. A show checks the level, finds
 * the ident of its resource file and either fills the window at once or waits for the file to
 * load; each check that fails ends in fail, which closes the window. fill works out which boosters
 * are unlocked, hands everything to the viewer and only then adds the button listeners. After that
 * a booster tap gives a hint, switches the booster or opens the purchase window. _waiting marks a
 * load in progress and _filled a window ready for taps; the hide clears both.
 */
#include "map/windows/StartBoostersComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserLevelData.h"
#include "level/IGameScreenController.h"
#include "level/IStartBoostersController.h"
#include "level/StartLevelController.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "platform/ui/Button.h"

namespace wsp {

StartBoostersComponentController::StartBoostersComponentController(StartBoostersComponentViewer& viewer, IBaseController* parent,
                                                                   Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    // The viewer lives as long as this controller; taps count only once the window is filled.
    _activateListener = viewer.addEventListener(StartBoostersComponentViewer::ACTIVATE_BOOSTER, [this](const Event& e) {
        if (_filled) activate(e.data().asString());
    });
}

StartBoostersComponentController::~StartBoostersComponentController() {
    stopListening();
    // This listener lasts from the constructor to here, so stopListening, which runs at every show
    // and hide, leaves it alone.
    viewer().removeEventListener(StartBoostersComponentViewer::ACTIVATE_BOOSTER, _activateListener);
}

void StartBoostersComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    _filled = false;
    _waiting = false;
    const Value& params = additionalControllerParams;
    // Read before the first check that can fail, because fail ends in close, which uses the mode
    // to decide whether the game goes too.
    _restartMode = params.isObject() && params["restartMode"].asBool();
    _levelIdent = params.isObject() && params["levelIdent"].isString() ? params["levelIdent"].asString() : std::string();
    IStartBoostersController* boosters = _s.boosters ? _s.boosters() : nullptr;
    // Comes before the checks, so it also happens for a window that closes at once.
    if (boosters != nullptr) boosters->deselectAll();
    if (_levelIdent.empty()) {
        fail("the parameter names no level");
        return;
    }
    const ILevelPrototypeCollection* levels = _s.levels ? _s.levels() : nullptr;
    const auto prototype = levels != nullptr ? levels->byIdent(_levelIdent) : nullptr;
    if (!prototype) {
        fail("no prototype of level " + _levelIdent);
        return;
    }
    MapModuleUserData* user = _s.user ? _s.user() : nullptr;
    std::int32_t attempts = 0;
    if (user != nullptr) {
        // A level the player has no record of counts as 0 attempts when the resource ident is
        // chosen.
        if (const auto record = user->getLevelsCollection().getByIdent(_levelIdent)) attempts = record->getAttempts();
    }
    StartLevelController* start = _s.start ? _s.start() : nullptr;
    const std::optional<std::string> resource =
        start != nullptr ? start->getLevelIdentForResources(_levelIdent, prototype.get(), attempts) : std::optional<std::string>();
    if (!resource) {
        fail("no safe resource ident for level " + _levelIdent);
        return;
    }
    // This ident names the file to load and may differ from _levelIdent, which stays the one the
    // viewer is given.
    _resourceIdent = *resource;
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr) {
        fail("no asset loader");
        return;
    }
    // A level file that is already loaded fills the window within the show, with no waiting and no
    // load listener.
    if (const Value* level = loader->getObject(_resourceIdent)) {
        fill(*level);
        return;
    }
    // The flag and the listener come before the queue starts, so that an end reported from within
    // loadQueue isn't missed.
    _waiting = true;
    listenToLoader();
    // Without the URL service the ident itself is the path, which gives the ident followed by
    // ".json".
    const std::string url = _s.urls != nullptr ? _s.urls->getLevelURL(_resourceIdent) : _resourceIdent;
    loader->addToQueue(false, {url + ".json"});
    loader->loadQueue();
}

void StartBoostersComponentController::listenToLoader() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr) return;
    // A load that failed at another file took the level file with it: the window closes then
    // too, as the level is missing.
    _loadWait.start(*loader, [this](const Value* failure) {
        const std::string url = failure != nullptr ? (*failure)["url"].asString() : std::string();
        // Only a failure whose URL contains the resource ident is reported as the level file's
        // own. Any other outcome, success included, goes to tryFill, which looks for the level in
        // the loader.
        if (failure != nullptr && url.find(_resourceIdent) != std::string::npos) {
            fail("the level file cannot be loaded: " + url + " " + (*failure)["text"].asString());
            return;
        }
        tryFill();
    });
}

void StartBoostersComponentController::stopLoader() {
    _loadWait.stop();
}

void StartBoostersComponentController::tryFill() {
    // Ignores an end of load that comes when the window is already filled, failed or hidden, as
    // each of these clears the flag.
    if (!_waiting) return;
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    const Value* level = loader != nullptr ? loader->getObject(_resourceIdent) : nullptr;
    if (level == nullptr) {
        fail("the level file " + _resourceIdent + " is still missing after its load");
        return;
    }
    fill(*level);
}

void StartBoostersComponentController::fill(const Value& level) {
    // The wait ends before the data is checked, so neither a bad file nor a good one can be
    // handled a second time by a later load event.
    _waiting = false;
    stopLoader();
    if (!level.isObject()) {
        fail("the level file " + _resourceIdent + " is not an object");
        return;
    }
    MapModuleUserData* user = _s.user ? _s.user() : nullptr;
    IStartBoostersController* boosters = _s.boosters ? _s.boosters() : nullptr;
    IEventsController* events = _s.events ? _s.events() : nullptr;
    StartBoostersComponentViewer::Fill f;
    if (user != nullptr) {
        const UserLevelCollectionData& levels = user->getLevelsCollection();
        for (const auto& booster : user->getStartBoostersCollection().startUserBoosters()) {
            const auto& proto = booster->startBoosterPrototype();
            const std::string unlock = proto ? proto->getRewardAfterLevelIdent().value_or("") : std::string();
            // Earned means that the prototype names a reward level, the player has a record of it
            // and it isn't found among the uncompleted ones. A booster without a prototype, or
            // with an empty reward level, is not earned.
            const bool earned = !unlock.empty() && levels.getByIdent(unlock) && levels.indexOfUncompletedLevelByIdent(unlock) < 0;
            // One this level has no cells for stays locked here: choosing it would spend it for nothing.
            const bool placeable = boosters == nullptr || boosters->placesOn(*booster, level);
            booster->setIsUnlocked(earned && placeable);
            // Only an earned booster is listed here, so the viewer can tell "not on this level"
            // from "not won yet": both are locked, but just the first is in the set.
            if (earned && !placeable) f.notOnThisLevel.insert(booster->getType().value_or(""));
        }
        f.boosters = user->getStartBoostersCollection().startUserBoosters();
        f.rulerEvent = user->getEventByType("ruler");
        f.completedLevels = levels.completedLevelCount();
    }
    if (boosters != nullptr) f.goals = boosters->getGoals(level);
    f.isHard = level["is_hard"].asBool();
    f.levelIdent = _levelIdent;
    f.customLevelsEvent = events != nullptr ? events->getActiveCustomLevelsEvent() : nullptr;
    f.events = events;
    viewer().init(f);
    // Set after init, so a booster tap is answered only when the viewer has its data.
    _filled = true;
    if (const auto& button = viewer().playBtn()) _playListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { play(); });
    if (const auto& button = viewer().closeButton()) {
        _closeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { close(); });
    }
}

// Ends the wait and then goes through close, so a failure in restart mode also takes the game
// screen down.
void StartBoostersComponentController::fail(const std::string& why) {
    _waiting = false;
    stopLoader();
    log(*this, "closing the pre-level window:", why);
    close();
}

void StartBoostersComponentController::activate(const std::string& type) {
    MapModuleUserData* user = _s.user ? _s.user() : nullptr;
    const auto booster = user != nullptr ? user->getStartBoostersCollection().getBoosterByIdent(type) : nullptr;
    if (!booster) return;
    // The order of the cases matters: a locked booster gives its hint even if some are owned, an
    // unlocked one with a count above 0 switches its activation, and an unlocked one with 0 leads
    // to the purchase.
    if (!booster->isUnlocked()) {
        viewer().showHintByBoosterIdent(type);
    } else if (booster->getValue() > 0) {
        booster->changeActivate();
    } else {
        openPurchase(type);
    }
}

void StartBoostersComponentController::openPurchase(const std::string& type) {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // The window is only made invisible. A real hide would run component_hide, which clears
    // _filled and removes the button listeners, and the player couldn't go on after the purchase.
    viewer().setVisible(false);
    Value params = Value::object({{"boosterIdent", type}});
    params.set("buySuccessCallback", Value::Callable([this](const Value::Array& args) {
                   // The window comes back first and the hide listener goes; then the booster
                   // named by the first argument is activated. An empty argument list still brings
                   // the window back.
                   purchaseEnded();
                   MapModuleUserData* user = _s.user ? _s.user() : nullptr;
                   const std::string bought = args.empty() ? std::string() : args.front().asString();
                   if (const auto booster = user != nullptr ? user->getStartBoostersCollection().getBoosterByIdent(bought) : nullptr) {
                       booster->forceActivate();
                   }
                   return Value();
               }));
    // At most one hide listener is held, even if a purchase is opened again before the last one
    // has ended.
    if (_hideListener == 0) {
        _hideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            // This covers a purchase window closed without buying. Hides of other components are
            // reported here too, so the name is compared.
            if (e.data()["name"].asString() == BUY_WINDOW) purchaseEnded();
        });
    }
    manager->show(BUY_WINDOW, params);
}

// Both a purchase and a plain hide of the purchase window may lead here. A second call finds the
// id at 0 and just sets the window visible again.
void StartBoostersComponentController::purchaseEnded() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && _hideListener != 0) manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _hideListener = 0;
    viewer().setVisible(true);
}

void StartBoostersComponentController::play() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // A copy: the callback may open this window again with a new parameter.
    const Value callback = additionalControllerParams["playCallback"];
    // Copied for the same reason: a new show from within the callback would overwrite the member.
    const bool restart = _restartMode;
    // Called before the hide, because component_hide runs deactivateAll on the boosters, and the
    // callback should come while the player's choice still stands.
    if (callback.isCallable()) callback.call();
    if (manager == nullptr) return;
    if (restart) manager->hide(CHARACTER_ABOVE_WINDOW);
    manager->hide(COMPONENT_NAME);
}

void StartBoostersComponentController::close() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    if (_restartMode) {
        // The screen's own close also takes its goals and booster bar off the map.
        if (auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(GAME).get())) {
            screen->closeGame();
        } else {
            manager->hide(GAME);
        }
        manager->hide(CHARACTER_ABOVE_WINDOW);
    }
    // _services needs no check of its own here, as the manager was taken from it and is not null.
    if (_services->sound != nullptr) _services->sound->playSound("tap");
    manager->hide(COMPONENT_NAME);
}

void StartBoostersComponentController::stopListening() {
    // The load wait goes together with the listeners, so a show or hide during a load leaves no
    // callback that would fill the window later.
    stopLoader();
    if (_playListener != 0 && viewer().playBtn()) viewer().playBtn()->removeEventListener(Button::TRIGGERED, _playListener);
    if (_closeListener != 0 && viewer().closeButton()) viewer().closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    _playListener = 0;
    _closeListener = 0;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && _hideListener != 0) manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _hideListener = 0;
}

void StartBoostersComponentController::component_hide() {
    _waiting = false;
    _filled = false;
    stopListening();
    viewer().hideRuler();
    // Undoes the invisibility of an open purchase. The hide listener that would have done so has
    // just been removed, and the next show would otherwise start invisible.
    viewer().setVisible(true);
    if (IStartBoostersController* boosters = _s.boosters ? _s.boosters() : nullptr) boosters->deactivateAll();
    BaseComponentController::component_hide();
}

} // namespace wsp
