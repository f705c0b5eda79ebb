/*
 * Connects the booster bar to the profile, the booster prototypes and the level scene. A tap
 * reported by the viewer reaches onActivateBooster(), which asks the scene for leave, disarms what
 * is armed and arms the tapped booster if it is another one. activateBooster() then takes one of
 * three ways: a locked booster shows its hint until the next touch, an owned one is armed in the
 * scene, and one with none left opens the purchase window. These steps share _armed, which must be
 * set for deactivate() to undo anything.
 */
#include "level/GameBoostersComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/BoosterPrototype.h"
#include "data/GameData.h"
#include "data/IBoosterPrototypeCollection.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/GameBoostersComponentViewer.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"

namespace wsp {

GameBoostersComponentController::GameBoostersComponentController(GameBoostersComponentViewer& viewer, IBaseController* parent,
                                                                 LevelHudContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

GameBoostersComponentController::~GameBoostersComponentController() { stopStage(); }

// Looked up on each call instead of being stored; null without a manager, a game screen controller
// or a scene.
IGameScene* GameBoostersComponentController::scene() const {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return nullptr;
    auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(LevelClassNames::COMPONENT_GAME).get());
    return screen != nullptr ? screen->gameScene().get() : nullptr;
}

void GameBoostersComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // The lock lists go to the viewer first, because setCurrentGameData() makes the buttons and
    // reads both lists while doing so.
    update();
    if (_context.user != nullptr) _viewer.setCurrentGameData(&_context.user->m_currentGame());
    _viewerListener = _viewer.addEventListener(GameBoostersComponentViewer::ACTIVATE_BOOSTER, [this](const Event& e) {
        onActivateBooster(e.data()["boosterIdent"].asString(), e.data()["isLocked"].asBool());
    });
}

void GameBoostersComponentController::component_hide() {
    if (_viewerListener != 0) _viewer.removeEventListener(GameBoostersComponentViewer::ACTIVATE_BOOSTER, _viewerListener);
    _viewerListener = 0;
    // A lock hint still on show has a stage listener, which would otherwise go on reacting to
    // touches after the bar is hidden.
    stopStage();
    BaseComponentController::component_hide();
}

void GameBoostersComponentController::update() {
    std::vector<std::string> unlocked;
    std::vector<GameBoostersComponentViewer::UnlockLevel> levels;
    if (_context.game != nullptr) {
        const IBoosterPrototypeCollection& boosters = _context.game->getBoosterPrototypesCollection();
        for (std::uint32_t i = 0; i < boosters.length(); ++i) {
            auto proto = std::dynamic_pointer_cast<BoosterPrototype>(boosters.at(i));
            if (!proto || !proto->getIdent()) continue;
            const std::string level = proto->getRewardAfterLevelIdent().value_or("");
            // Listed even when the level is empty, so the viewer can set a hint text for each
            // booster that has an ident.
            levels.push_back({*proto->getIdent(), level});
            // Without a profile or an unlock level the booster stays out of the unlocked list, and
            // the viewer shows it as locked.
            if (_context.user == nullptr || level.empty()) continue;
            const UserLevelCollectionData& records = _context.user->getLevelsCollection();
            // A negative index means the level is not among the uncompleted ones. The record test
            // is needed too, or a level the profile has no record of would pass as completed.
            if (records.getByIdent(level) && records.indexOfUncompletedLevelByIdent(level) < 0) unlocked.push_back(*proto->getIdent());
        }
    }
    _viewer.setUnlockedBoosters(std::move(unlocked));
    _viewer.setRewardAfterLevelIdents(std::move(levels));
}

void GameBoostersComponentController::onActivateBooster(const std::string& ident, bool locked) {
    IGameScene* s = scene();
    if (s == nullptr || !s->canActivateBooster()) return;
    // Compared before deactivate() clears _armed: with "3" armed, a tap on "3" only disarms it,
    // while a tap on "5" disarms "3" and goes on to arm "5".
    const bool other = !_armed || *_armed != ident;
    deactivate();
    if (!other) return;
    activateBooster(ident, locked);
}

void GameBoostersComponentController::activateBooster(const std::string& boosterType, bool locked) {
    // Set for a locked booster as well, so that the touch which closes the hint finds something
    // for deactivate() to undo.
    _armed = boosterType;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (locked) {
        // The board is left out of this list, unlike the one for an armed booster below.
        if (manager != nullptr) manager->forceShowComponentsOnFront({"component_game_boosters", "component_tutorial"}, true);
        listenStage(boosterType);
        _viewer.showHintByIdent(boosterType);
        return;
    }
    std::shared_ptr<UserBoosterData> record;
    if (_context.user != nullptr) record = _context.user->getBoostersCollection().getUseBoosterBySubtype(boosterType);
    // No record and a count of 0 are treated alike: both fall through to the purchase window.
    if (record && record->getValue() > 0) {
        _viewer.activateBooster(boosterType, true);
        if (_services != nullptr && _services->sound != nullptr && _services->scheduler != nullptr) {
            // The delayed call holds the sound manager, not this controller.
            SoundManager* sound = _services->sound;
            doDelayByFrames([sound] { sound->playSound("activate_booster"); }, 1);
        }
        if (IGameScene* s = scene()) s->activateBooster(boosterType);
        if (manager != nullptr) {
            manager->forceShowComponentsOnFront({"component_game", "component_game_boosters", "component_tutorial"}, true);
        }
        _viewer.showBoosterTutorialControl();
        return;
    }
    // The arming done at the top is undone before the window opens, so the next tap on this
    // booster starts afresh instead of counting as a second tap that disarms.
    _viewer.hideHintByIdent(boosterType);
    hideBoosterTutorial();
    deactivate();
    _armed.reset();
    if (manager != nullptr) manager->show("component_get_booster", Value(boosterType));
}

void GameBoostersComponentController::listenStage(const std::string& ident) {
    // At most one stage listener is held; a new hint replaces the listener of the one before.
    stopStage();
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (stage == nullptr) return;
    _stageListener = stage->addEventListener(TouchEvent::TOUCH, [this, stage, ident](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        // Only a touch that begins closes the hint, so the moves and the release of a touch
        // already under way leave it up.
        if (touch == nullptr || touch->getTouch(*stage, TouchPhase::Began) == nullptr) return;
        stopStage();
        _viewer.hideHintByIdent(ident);
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->forceHideComponentsOnFront();
        deactivate();
    });
}

void GameBoostersComponentController::stopStage() {
    if (_stageListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(TouchEvent::TOUCH, _stageListener);
    }
    _stageListener = 0;
}

void GameBoostersComponentController::deactivate() {
    // With nothing armed the scene and the front layer are left alone, so repeated calls cost
    // nothing.
    if (!_armed) return;
    // An empty optional tells the scene that no booster is chosen any more.
    if (IGameScene* s = scene()) s->activateBooster(std::nullopt);
    hideBoosterTutorial();
    // The viewer needs the ident, so _armed is cleared only after this call.
    _viewer.activateBooster(*_armed, false);
    _armed.reset();
}

void GameBoostersComponentController::hideBoosterTutorial() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->forceHideComponentsOnFront();
    _viewer.hideBoosterTutorialControl();
}

void GameBoostersComponentController::resetActivatedBoosterPos() {
    if (_armed) _viewer.resetBoosterPos(*_armed);
}

void GameBoostersComponentController::tweenOut() { _viewer.tweenOut(); }

} // namespace wsp
