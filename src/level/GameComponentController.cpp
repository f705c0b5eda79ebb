/*
 * Runs one level on the game screen, from the request to play it to the save when the screen is
 * hidden. Showing the component calls startGame(), which resets the current game, counts an
 * attempt and queues missing resources; createScene() follows at once or after the load, and
 * gameReady() opens the goals and the booster bar. Failures on the way go through failLevel(),
 * which returns the attempt and closes the screen. _hidden stops late callbacks, _closing keeps
 * the closing sequence to one run, and _levelIdent together with the attempt count picks the level
 * file.
 */
#include "level/GameComponentController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/ApplicationServices.h"
#include "core/CheatKeySystem.h"
#include "core/ISystemController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/SplitData.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/events/LoaderEvent.h"
#include "core/registry/ClassRegistry.h"
#include "core/sound/SoundManager.h"
#include "data/GameData.h"
#include "data/HintPrototype.h"
#include "data/PurchaseTurnsStageBalance.h"
#include "data/RewardPrototype.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "level/GameComponentViewer.h"
#include "level/GameController.h"
#include "level/IEndGameProcessor.h"
#include "level/IGameBoostersController.h"
#include "level/IGameGoalsController.h"
#include "level/IStartBoostersController.h"
#include "level/LevelClassNames.h"
#include "level/RurarOruzovGamefieldLoader.h"
#include "level/StartLevelController.h"
#include "platform/anim/Scheduler.h"
#include "platform/app/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"

namespace wsp {

namespace {

constexpr char MAGIC_TIME[] = "MagicTime1";
// The loader's key for the config; finding it there is taken as proof that both magic-time files
// are loaded.
constexpr char MAGIC_TIME_CONFIG[] = "MagicTime1_config";
constexpr char SHAREABLE[] = "SUPPORT_SHAREABLE_BYTEARRAYS";

// The target name of a goal ident: "Target", the ident's last run of digits, "_type" and the
// first number after "_target_".
std::string targetName(const std::string& ident) {
    constexpr std::string_view prefix = "_target_";
    // With a start position of 0, rfind only tests whether the ident begins with the prefix.
    if (ident.rfind(prefix, 0) != 0) return {};
    std::size_t typeEnd = prefix.size();
    while (typeEnd < ident.size() && std::isdigit(static_cast<unsigned char>(ident[typeEnd]))) ++typeEnd;
    const std::string type = ident.substr(prefix.size(), typeEnd - prefix.size());
    // Searching from the end skips trailing characters that are no digits. "_target_12_color_3"
    // has type "12" and last number "3", which gives "Target3_type12"; "_target_7" uses its one
    // number twice and gives "Target7_type7".
    std::size_t lastEnd = ident.size();
    while (lastEnd > 0 && !std::isdigit(static_cast<unsigned char>(ident[lastEnd - 1]))) --lastEnd;
    std::size_t lastStart = lastEnd;
    while (lastStart > 0 && std::isdigit(static_cast<unsigned char>(ident[lastStart - 1]))) --lastStart;
    // An empty name tells setPoints() that the goal has no target to place.
    if (type.empty() || lastStart == lastEnd) return {};
    return "Target" + ident.substr(lastStart, lastEnd - lastStart) + "_type" + type;
}

// A loader's or the level check's error as the player reads it: without the file's own path in
// front (the dialog names the file), the check's "level " and the JSON library's error id.
std::string readableReason(std::string text, const std::string& url) {
    // The extra 2 covers the ": " after the path. With url "a/5.json", the text "a/5.json: level
    // has no moves" shrinks to "has no moves" after the next step.
    if (!url.empty() && text.rfind(url + ": ", 0) == 0) text.erase(0, url.size() + 2);
    if (text.rfind("level ", 0) == 0) text.erase(0, 6);
    if (text.rfind("level: ", 0) == 0) text.erase(0, 7);
    // Each pass cuts one id with its closing bracket and space, so
    // "[json.exception.parse_error.101] parse error" becomes "parse error". An id that is never
    // closed ends the loop, which would otherwise find it again for ever.
    for (std::size_t id = text.find("[json.exception."); id != std::string::npos; id = text.find("[json.exception.")) {
        const std::size_t end = text.find("] ", id);
        if (end == std::string::npos) break;
        text.erase(id, end + 2 - id);
    }
    return text;
}

} // namespace

GameComponentController::GameComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)), endGameProcessor(_s.endGameProcessor) {}

GameComponentController::~GameComponentController() {
    stopListening();
    disposeScene();
}

void GameComponentController::destruct() {
    // Set before anything is torn down, so a load that still reports back does not build a scene.
    _hidden = true;
    stopListening();
    disposeScene();
    BaseComponentController::destruct();
}

// Null when the component is another kind of viewer, so callers have to test it.
GameComponentViewer* GameComponentController::viewer() const { return dynamic_cast<GameComponentViewer*>(&_component); }

ComponentManager* GameComponentController::manager() const {
    return _s.level.app != nullptr ? _s.level.app->componentManager : nullptr;
}

StartLevelController* GameComponentController::startLevel() const {
    return _s.level.gameController != nullptr ? _s.level.gameController->startLevelController() : nullptr;
}

std::int32_t GameComponentController::attempts() const {
    if (_s.level.user == nullptr) return 0;
    const auto record = _s.level.user->getLevelsCollection().getByIdent(_levelIdent);
    // A level without a record counts as 0 attempts.
    return record != nullptr ? record->getAttempts() : 0;
}

std::optional<std::string> GameComponentController::resourceIdent() const {
    // The name depends on the attempt count, so a call made before the count changes may give
    // another file than one made after.
    if (StartLevelController* start = startLevel()) return start->getLevelIdentForResources(_levelIdent, attempts());
    const LevelPrototype* none = nullptr;
    // With no start controller at hand, a temporary one works out the name without a level
    // prototype.
    return StartLevelController(nullptr, {}).getLevelIdentForResources(_levelIdent, none, attempts());
}

void GameComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Both flags are cleared here because the same controller can be shown again after a hide or a
    // failed level.
    _hidden = false;
    _closing = false;
    startGame(additionalControllerParams);
    listenToTestKeys();
    listenToResize();
    SoundManager* sound = _s.level.app != nullptr ? _s.level.app->sound : nullptr;
    if (sound != nullptr) {
        sound->stop(true);
        // A pick below 0.5 plays the first track; with no random source the pick is 0, so the
        // first track plays.
        const double pick = _s.random ? _s.random() : 0.0;
        sound->playSound(MUSIC[pick < 0.5 ? 0 : 1], 1, 0);
        sound->playSound("ambient", 1, 0);
    }
}

void GameComponentController::startGame(const Value& params) {
    _startBoostersConfig.clear();
    // The parameter is either the bare level ident or an object that also carries the start
    // boosters.
    if (params.isString()) {
        _levelIdent = params.asString();
    } else {
        _levelIdent = params["levelIdent"].asString();
        for (const auto& [type, count] : params["startBoostersConfig"].asObject()) {
            char* end = nullptr;
            const unsigned long special = std::strtoul(type.c_str(), &end, 10);
            // A key must be a whole number that fits 32 bits: "12" is taken, while "12a", an empty
            // key and 4294967296 are skipped.
            if (end == type.c_str() || *end != '\0' || special > 0xFFFFFFFFul) continue;
            _startBoostersConfig[static_cast<std::uint32_t>(special)] = count.asInt();
        }
    }
    if (_s.level.user == nullptr) {
        failLevel("no profile");
        return;
    }
    CurrentGameData& game = _s.level.user->m_currentGame();
    // Clears what the last level left in the record. Goals and booster components that are still
    // open show that record, so they are refreshed right after.
    game.dispose();
    if (ComponentManager* m = manager()) {
        if (m->isOpened(LevelClassNames::COMPONENT_GAME_GOALS)) {
            if (auto* goals = dynamic_cast<IGameGoalsController*>(m->takeController(LevelClassNames::COMPONENT_GAME_GOALS).get())) {
                goals->updateGoalsContainer();
                goals->update(true);
            }
        }
        if (m->isOpened(LevelClassNames::COMPONENT_GAME_BOOSTERS)) {
            if (auto* bar = dynamic_cast<IGameBoostersController*>(m->takeController(LevelClassNames::COMPONENT_GAME_BOOSTERS).get())) {
                bar->update();
            }
        }
    }
    game.m_levelIdent(modelKey(), _levelIdent);
    _attemptCounted = false;
    // Counted before the file name is asked for, since the attempt number has a part in choosing
    // the file. _attemptCounted remembers that there was a record to count on, so that failLevel()
    // takes back only what was added here.
    if (const auto record = _s.level.user->getLevelsCollection().getByIdent(_levelIdent)) {
        record->m_attempts(modelKey(), record->getAttempts() + 1);
        _attemptCounted = true;
    }
    if (!resourceIdent()) {
        failLevel("the level's file name is refused");
        return;
    }
    _loadsWaited = 0;
    if (tryLoadAdditionalResourcesForLevel()) {
        // The listener is in place before the queue starts, so a load that finishes at once is not
        // missed.
        listenToLoader();
        if (_s.level.app != nullptr && _s.level.app->loader != nullptr) _s.level.app->loader->loadQueue();
    } else {
        createScene();
    }
}

bool GameComponentController::resourcesMissing(bool queue) {
    IAssetLoader* loader = _s.level.app != nullptr ? _s.level.app->loader : nullptr;
    // Without a loader nothing is reported missing; createScene() then fails for want of the level
    // object.
    if (loader == nullptr) return false;
    bool missing = false;
    const std::optional<std::string> r = resourceIdent();
    if (r && loader->getObject(*r) == nullptr) {
        missing = true;
        // With queue false this is a pure check; with true it also queues what is absent, and the
        // caller has to start the queue.
        if (queue) {
            const std::string url = _s.level.urls != nullptr ? _s.level.urls->getLevelURL(*r) : *r;
            loader->addToQueue(true, {url + ".json"});
        }
    }
    // Only the config is looked up, but the texture and the config are queued together as a pair.
    if (loader->getObject(MAGIC_TIME_CONFIG) == nullptr) {
        missing = true;
        if (queue) {
            const std::string gui = (_s.level.urls != nullptr ? _s.level.urls->share() : std::string()) + "gui/";
            loader->addToQueue(false, {gui + MAGIC_TIME + ".atf", gui + MAGIC_TIME_CONFIG + ".json"});
        }
    }
    return missing;
}

bool GameComponentController::tryLoadAdditionalResourcesForLevel() { return resourcesMissing(true); }

void GameComponentController::listenToLoader() {
    IAssetLoader* loader = _s.level.app != nullptr ? _s.level.app->loader : nullptr;
    if (loader == nullptr) return;
    // Ends an earlier wait first, so one finished load does not run the handler twice.
    stopListening();
    _loadWait.start(*loader, [this](const Value* failure) {
        // A null failure means the queue has finished.
        if (failure == nullptr) {
            handler_levelResourcesLoaded();
            return;
        }
        const std::string url = (*failure)["url"].asString();
        const std::string text = (*failure)["text"].asString();
        // Only the level file is the player's to hear of; the artwork is the game's own.
        const bool isLevelFile = url.ends_with(levelFile());
        // The first text goes to the log. The second is for the player, and left empty it keeps
        // the dialog from opening.
        failLevel("the level's resources cannot be loaded: " + url + (text.empty() ? "" : " (" + text + ")"),
                  isLevelFile ? (text.empty() ? std::string("it cannot be loaded") : readableReason(text, url)) : "");
    });
}

void GameComponentController::stopListening() {
    _loadWait.stop();
}

void GameComponentController::handler_levelResourcesLoaded() {
    stopListening();
    if (_hidden) return;
    ++_loadsWaited;
    // Finishing the queue does not prove the objects are there, so they are looked up again, this
    // time without queueing.
    if (resourcesMissing(false)) {
        // One more load for what is still missing, then the level fails instead of waiting for ever.
        if (_loadsWaited >= 2) {
            // The loader needs no null test here: resourcesMissing() returns true only when there
            // is one.
            const bool levelMissing = _s.level.app->loader->getObject(resourceIdent().value_or("")) == nullptr;
            failLevel("the level's resources are still missing after a retry", levelMissing ? "the file is missing" : "");
            return;
        }
        // The first incomplete load brings _loadsWaited to 1 and queues again; the second brings
        // it to 2 and fails above. If nothing is missing any more by now, the scene is created
        // below.
        if (tryLoadAdditionalResourcesForLevel()) {
            listenToLoader();
            _s.level.app->loader->loadQueue();
            return;
        }
    }
    createScene();
}

void GameComponentController::createScene() {
    if (_hidden) return;
    ApplicationServices* app = _s.level.app;
    GameComponentViewer* view = viewer();
    if (app == nullptr || app->classes == nullptr || view == nullptr) {
        failLevel("no services to make the scene with");
        return;
    }
    const std::shared_ptr<DisplayObjectContainer> container = view->gameContainer();
    // A scene left from an earlier start is emptied and started again instead of being replaced.
    if (_gameScene) {
        if (container) container->removeChildren(true);
        _gameScene->dispose();
    } else {
        // The registry makes the scene by class name and may throw; the exception becomes a failed
        // level instead of leaving this callback.
        try {
            _gameScene = app->classes->create<IGameScene, ApplicationServices&, IBaseController*>(
                LevelClassNames::GAME_SCENE, *app,
                systemController() != nullptr ? static_cast<IBaseController*>(systemController()) : baseController());
        } catch (const std::exception& error) {
            failLevel(std::string("no level scene: ") + error.what());
            return;
        }
    }
    const std::string r = resourceIdent().value_or("");
    const Value* level = app->loader != nullptr ? app->loader->getObject(r) : nullptr;
    if (level == nullptr) {
        failLevel("no level object " + r, "the file is missing");
        return;
    }
    CurrentGameData& game = _s.level.user->m_currentGame();
    // The planned moves come from the level file itself, so they can be set only once the object
    // is at hand.
    game.setPlannedMoves((*level)["moves"].asInt());
    game.m_levelFileName(modelKey(), r);
    // A spent start booster this level has no cells for would vanish: it comes back instead.
    if (!_startBoostersConfig.empty() && _s.level.gameController != nullptr) {
        if (IStartBoostersController* boosters = _s.level.gameController->startBoostersController()) {
            boosters->giveBackUnplaced(*level, _startBoostersConfig);
        }
    }
    if (!_gameScene->start(container, *level, app->loader, attempts(), _startBoostersConfig)) {
        const std::string refusal = _gameScene->refusal();
        // A refusal without a reason is logged but opens no dialog.
        failLevel("the scene refused level " + r + (refusal.empty() ? "" : ": " + refusal),
                  refusal.empty() ? "" : readableReason(refusal, ""));
        return;
    }
    // Writes the property back as a boolean: any number other than 0 becomes true.
    _gameScene->setProperty(SHAREABLE, Value(_gameScene->getProperty(SHAREABLE) != 0));
    // Fitted as soon as the board stands, so it never shows unscaled in the corner while the
    // engine gets ready; measured once more when the level is ready.
    view->gameSceneReady();
    // Reached only when the scene has accepted the level, so a refused level is not saved as open.
    saveLevelEntered();
}

void GameComponentController::saveLevelEntered() {
    UserData* user = _s.level.user;
    if (user == nullptr) return;
    // component_hide() clears this flag and the time again and saves, so a saved profile that
    // still has the flag was not left by that way.
    user->m_hasOpenLevel(modelKey(), true);
    user->setOpenedLevelTime(modelKey(), _s.level.clock != nullptr ? _s.level.clock->serverTime() : 0);
    if (_s.level.userController != nullptr) _s.level.userController->saveUser();
}

void GameComponentController::failLevel(const std::string& why, const std::string& unreadable) {
    // Named before the attempt is given back: the attempt picks the file.
    const std::string file = levelFile();
    log(*this, "level", _levelIdent, "not played:", why);
    // A level that never began costs no attempt: the next try reads the same file again.
    if (_attemptCounted && _s.level.user != nullptr) {
        // The record is fetched again, and the floor of 0 keeps the count from going negative.
        if (const auto record = _s.level.user->getLevelsCollection().getByIdent(_levelIdent)) {
            record->m_attempts(modelKey(), std::max(0, record->getAttempts() - 1));
        }
    }
    // A second failure of the same start must not give back another attempt.
    _attemptCounted = false;
    disposeScene();
    closeGame();
    const ILocalization* texts = _s.level.app != nullptr ? _s.level.app->localization() : nullptr;
    if (!unreadable.empty() && _s.dialogs != nullptr && _s.dialogs->supported() && texts != nullptr) {
        // After the closing overlay, so it stands above it; held by the dialogs while open, as
        // the screen closes under it and the map comes back.
        _unreadableAlert = _s.dialogs->showAlert(texts->getLocalizedText(UNREADABLE_TITLE),
                                                 texts->getLocalizedText(UNREADABLE_TEXT, {Value(file), Value(unreadable)}),
                                                 {texts->getLocalizedText("button_ok")}, true);
    }
}

std::string GameComponentController::levelFile() const {
    const std::optional<std::string> r = resourceIdent();
    if (!r) return {};
    const std::string root = _s.level.urls != nullptr ? _s.level.urls->levels() : std::string();
    const std::string folder = _s.level.split != nullptr ? _s.level.split->getLevelPrefix(*r) : std::string();
    // Root, folder prefix, ident and extension in that order: "levels/", "a/" and "0042" give
    // "levels/a/0042.json". Either of the first two is empty when its service is absent.
    return root + folder + *r + ".json";
}

void GameComponentController::gameReady() {
    if (_hidden) return;
    // The second fit, now that the scene is ready; createScene() made the first.
    if (GameComponentViewer* view = viewer()) view->gameSceneReady();
    UserData* user = _s.level.user;
    // Has to come before the booster bar is shown below, because its viewer makes no buttons until
    // the record has a booster collection.
    if (user != nullptr) {
        // The profile owns the collection; the level record only reads it.
        user->m_currentGame().setBoosters(
            modelKey(), std::shared_ptr<UserBoosterCollectionData>(std::shared_ptr<void>(), &user->getBoostersCollection()));
    }
    if (ComponentManager* m = manager()) {
        const std::string goalsKey(LevelClassNames::COMPONENT_GAME_GOALS);
        // Goals that are already open are refreshed in place; otherwise they are shown anew.
        if (m->isOpened(goalsKey)) {
            if (auto* goals = dynamic_cast<IGameGoalsController*>(m->takeController(goalsKey).get())) {
                goals->updateGoalsContainer();
                goals->update(true);
            }
        } else {
            m->show(goalsKey);
        }
        const std::string barKey(LevelClassNames::COMPONENT_GAME_BOOSTERS);
        if (!m->isOpened(barKey)) m->show(barKey);
    }
    showStartSplash();
    tryShowHintBtn();
    // The goals component may have been shown just now, so its icons are measured after a delay
    // and not in this call.
    doDelay([this] { setPoints(); }, SET_POINTS_DELAY);
    if (_s.level.statistics != nullptr) _s.level.statistics->sendLevelStartEvent();
    // Sent last, so listeners find the goals and the booster bar already requested.
    if (user != nullptr) user->m_currentGame().dispatchEventWith("gameReady");
}

void GameComponentController::showStartSplash() {
    if (ComponentManager* m = manager()) m->show("component_splash_start");
}

void GameComponentController::tryShowHintBtn() {
    UserData* user = _s.level.user;
    if (user == nullptr) return;
    CurrentGameData& game = user->m_currentGame();
    if (_s.level.game != nullptr) {
        for (const auto& hint : _s.level.game->getGameHintsPrototype()) {
            if (!hint || !hint->m_ident()) continue;
            const std::string& ident = *hint->m_ident();
            const bool onBoard =
                std::find(game.gameFieldEntities.begin(), game.gameFieldEntities.end(), ident) != game.gameFieldEntities.end();
            // Keeps a hint from being listed twice when this runs again for the same level.
            const bool listed = std::any_of(game.gameHintList.begin(), game.gameHintList.end(),
                                            [&](const auto& h) { return h && h->m_ident() == hint->m_ident(); });
            if (onBoard && !listed) game.gameHintList.push_back(hint);
        }
    }
    if (ComponentManager* m = manager()) {
        if (auto* goals = dynamic_cast<IGameGoalsController*>(m->takeController(LevelClassNames::COMPONENT_GAME_GOALS).get())) {
            // The info button appears only if the level has at least one hint to show.
            goals->visibleInfoButton(!game.gameHintList.empty());
        }
    }
}

void GameComponentController::setPoints() {
    ComponentManager* m = manager();
    GameComponentViewer* view = viewer();
    // This runs from delayed calls, so the scene may be gone by the time it does.
    if (!_gameScene || m == nullptr || view == nullptr || _s.level.user == nullptr) return;
    auto* goals = dynamic_cast<IGameGoalsController*>(m->takeController(LevelClassNames::COMPONENT_GAME_GOALS).get());
    if (goals == nullptr) return;
    const std::shared_ptr<DisplayObjectContainer> container = view->gameContainer();
    for (const auto& goal : _s.level.user->m_currentGame().goals()) {
        if (!goal || !goal->ident()) continue;
        const std::shared_ptr<DisplayObject> icon = goals->getTargetByIdent(*goal->ident());
        // A goal without a tile has no point for its flights.
        if (!icon) continue;
        // Half the icon's shown size, with the sign of its scale: a width of 50 gives 25 at scale
        // 0.5 and -25 at scale -0.5. The tiny floor keeps a scale of 0 from dividing by zero.
        const Point local{icon->width() / std::max(1e-9, std::abs(icon->scaleX())) / 2 * icon->scaleX(),
                          icon->height() / std::max(1e-9, std::abs(icon->scaleY())) / 2 * icon->scaleY()};
        // In the board container's space: the flights are drawn there, and the board may be scaled to fit.
        const Point global = icon->localToGlobal(local);
        const Point at = container ? container->globalToLocal(global) : global;
        const std::string name = targetName(*goal->ident());
        if (!name.empty()) _gameScene->setViewerPoint(name, at);
    }
    _gameScene->setMagicTimePoint(goals->getMovesTextFieldPosition());
    _gameScene->setProperty(SHAREABLE, Value(_gameScene->getProperty(SHAREABLE) != 0));
}

void GameComponentController::setCashPoint(Point point) {
    if (_gameScene) _gameScene->setCashPoint(point);
}

void GameComponentController::handleTurnsPurchase(int32_t turnsPurchased, const PurchaseTurnsStageBalance* stage) {
    // Zero turns means the offer was declined: the reason is recorded first, because tryEndGame()
    // does nothing without one.
    if (turnsPurchased == 0) {
        if (_s.level.user != nullptr) _s.level.user->m_currentGame().m_endGameReason(modelKey(), std::string("refuseBuyMoves"));
        tryEndGame();
        return;
    }
    if (!_gameScene) return;
    _gameScene->changeMoves(turnsPurchased);
    // The level plays on: until its next end nothing may read it as ended by running out.
    if (_s.level.user != nullptr) _s.level.user->m_currentGame().m_endGameReason(modelKey(), std::nullopt);
    if (stage == nullptr) return;
    for (const auto& reward : stage->m_rewards()) {
        // Turns were added above; of the stage's rewards only special chips are handled here, and
        // the rest are passed over.
        if (!reward || reward->getType().value_or("") != "specChip") continue;
        const std::string subtype = reward->getSubtype().value_or("");
        char* end = nullptr;
        const long special = std::strtol(subtype.c_str(), &end, 10);
        // The subtype has to start with a number that is not negative, as it is used as the chip's
        // id.
        if (end == subtype.c_str() || special < 0) continue;
        _gameScene->createRandomSpecChip(static_cast<std::uint32_t>(special), static_cast<std::int32_t>(reward->getValue()));
    }
}

void GameComponentController::terminateGame() {
    if (_s.level.user == nullptr) return;
    CurrentGameData& game = _s.level.user->m_currentGame();
    // A level already won stays won: leaving it must not turn the reason into "exit". Any other
    // reason is overwritten.
    if (game.endGameReason() == std::optional<std::string>("win")) return;
    game.m_endGameReason(modelKey(), std::string("exit"));
    tryEndGame();
}

void GameComponentController::tryEndGame() {
    if (_s.level.user == nullptr) return;
    const CurrentGameData& game = _s.level.user->m_currentGame();
    // No reason means the level is still being played.
    if (!game.endGameReason()) return;
    if (*game.endGameReason() == "win" && _s.level.app != nullptr && _s.level.app->loader != nullptr) {
        // A won level's object leaves the loader, so the next start that resolves to this file
        // finds it missing and loads it again.
        if (const auto r = resourceIdent()) _s.level.app->loader->removeObject(*r);
    }
}

void GameComponentController::closeGame() {
    // Both a failure and a normal end may ask for the closing; only the first request counts until
    // the component is shown again.
    if (_closing) return;
    _closing = true;
    ApplicationServices* app = _s.level.app;
    // Stays empty when there is neither an overlay callback nor a stage, which is why it is tested
    // before the call at the end.
    std::function<void()> removeOverlay;
    if (_s.putOverlay) {
        removeOverlay = _s.putOverlay();
    } else if (app != nullptr && app->stage != nullptr) {
        auto overlay = std::make_shared<RurarOruzovGamefieldLoader>(*app);
        app->stage->addChild(overlay);
        // Only the stage holds the overlay, so it never outlives the stage inside the scheduler.
        std::weak_ptr<RurarOruzovGamefieldLoader> weak = overlay;
        removeOverlay = [weak] {
            if (auto shown = weak.lock()) shown->remove();
        };
    }
    if (app == nullptr || app->scheduler == nullptr) return;
    // Not the controller's own calls: the closing step hides this component, which cancels those.
    ComponentManager* m = manager();
    // Captures the manager alone, so the step does not rely on this controller still being there
    // when the delay is over.
    app->scheduler->delayCall(CLOSE_DELAY, [m] {
        if (m == nullptr) return;
        m->hide(std::string(LevelClassNames::COMPONENT_GAME_GOALS), true);
        m->hide(std::string(LevelClassNames::COMPONENT_GAME_BOOSTERS), true);
        // These windows may or may not be open over the level, so each is tested before it is
        // hidden.
        for (const char* window : {"component_get_moves_2", "component_get_booster", "component_hint"}) {
            if (m->isOpened(window)) m->hide(window, true);
        }
        // The game component goes last, after everything that stood on top of it.
        m->hide(std::string(LevelClassNames::COMPONENT_GAME), true);
    });
    app->scheduler->delayCall(REMOVE_OVERLAY_DELAY, [removeOverlay] {
        if (removeOverlay) removeOverlay();
    });
}

void GameComponentController::disposeScene() {
    if (!_gameScene) return;
    // Moved out before disposal, so code that runs during dispose() already finds _gameScene null
    // and a second call returns at once.
    std::shared_ptr<IGameScene> scene = std::move(_gameScene);
    scene->dispose();
}

void GameComponentController::listenToTestKeys() {
    ApplicationServices* app = _s.level.app;
    // Listens only with cheats enabled, and a non-zero id keeps a second show from subscribing
    // twice.
    if (_testKeysListener != 0 || app == nullptr || app->stage == nullptr || app->cheats == nullptr || !app->cheats->enabled()) {
        return;
    }
    _testKeysListener = app->stage->addEventListener(Runtime::KEY_UP, [this](const Event& e) { onTestKey(e.data()); });
}

void GameComponentController::stopTestKeys() {
    if (_testKeysListener != 0 && _s.level.app != nullptr && _s.level.app->stage != nullptr) {
        _s.level.app->stage->removeEventListener(Runtime::KEY_UP, _testKeysListener);
    }
    _testKeysListener = 0;
}

void GameComponentController::listenToResize() {
    ApplicationServices* app = _s.level.app;
    if (_resizeListener != 0 || app == nullptr || app->stage == nullptr) return;
    // A pass later: every shown component has laid itself out for the new size by then.
    _resizeListener = app->stage->addEventListener(Stage::RESIZE, [this](const Event&) { doDelay([this] { setPoints(); }, 0); });
}

void GameComponentController::stopResize() {
    if (_resizeListener != 0 && _s.level.app != nullptr && _s.level.app->stage != nullptr) {
        _s.level.app->stage->removeEventListener(Stage::RESIZE, _resizeListener);
    }
    _resizeListener = 0;
}

void GameComponentController::onTestKey(const Value& key) {
    // Shift must be held and Ctrl must not be.
    if (!key["shiftKey"].asBool() || key["ctrlKey"].asBool() || _s.level.user == nullptr) return;
    CurrentGameData& game = _s.level.user->m_currentGame();
    const int code = key["keyCode"].asInt();
    // Codes outside 1 to 127 become a null character, which matches no branch and keeps toupper()
    // within its valid range.
    const char letter = code > 0 && code < 128 ? static_cast<char>(std::toupper(code)) : '\0';
    if (letter == 'E') {
        game.m_endGameReason(modelKey(), std::string("win"));
        onMagicTimeProcess(_gameScene ? _gameScene->getProperty("MAGIC_TIME_END_DURATION") : MAGIC_TIME_END_DURATION);
    } else if (letter == 'L') {
        // Changes the moves by the difference to 1: with 14 left it adds -13 and leaves a single
        // move.
        if (_gameScene) _gameScene->changeMoves(1 - game.movies());
    } else if (letter == 'W') {
        game.m_endGameReason(modelKey(), std::string("win"));
        onMagicTimeBeginned();
    }
}

void GameComponentController::component_hide() {
    // Set first, so that a load or a ready call arriving during the teardown is ignored.
    _hidden = true;
    // A load still running finds nobody waiting.
    stopListening();
    stopTestKeys();
    stopResize();
    BaseComponentController::component_hide();
    // Disposed of before the memory is handed back below, or the board's pages would still be in
    // use.
    disposeScene();
#if defined(__GLIBC__)
    // The level's board, pieces and effects are freed by now, but the allocator keeps their pages;
    // they go back here, so a long session's levels do not pile up on each other.
    malloc_trim(0);
#endif
    UserData* user = _s.level.user;
    if (user != nullptr) {
        // Undoes saveLevelEntered(). It also runs for a level that failed to begin, where it
        // writes the same cleared values.
        user->m_hasOpenLevel(modelKey(), false);
        user->setOpenedLevelTime(modelKey(), 0);
        if (_s.level.userController != nullptr) _s.level.userController->saveUser();
    }
}

} // namespace wsp
