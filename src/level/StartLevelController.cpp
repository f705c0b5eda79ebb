/*
 * Three entries, the next main level, a named level and a replay, set the restart flag, the level
 * ident and a window countdown, then meet in onPreGameWindowEnd, which calls openGame when the
 * countdown reaches zero. openGame closes the running game on a replay, collects and spends the
 * start boosters, puts up the overlay and leaves the rest to two delayed calls. File naming stands
 * apart from this flow: its variants all end in resourceIdent and touch none of the start state.
 */
#include "level/StartLevelController.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/ISegmentationController.h"
#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/LevelPrototype.h"
#include "data/UserData.h"
#include "level/IGameScreenController.h"
#include "level/IStartBoostersController.h"
#include "level/LevelClassNames.h"
#include "level/RurarOruzovGamefieldLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"

namespace wsp {

namespace {
constexpr char GAMESCENE_LOCKER[] = "gamescene";
}

StartLevelController::StartLevelController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

// Cancels a game opening still waiting under this object's key, so a destroyed controller no
// longer brings up the game screen.
StartLevelController::~StartLevelController() {
    if (_s.app != nullptr && _s.app->scheduler != nullptr) _s.app->scheduler->removeDelayedCalls(Scheduler::CallKey(this));
}

// Explicit ranges keep the answer independent of the locale, which isalnum would not. An empty
// part passes, since postfixes may be empty; callers that need a level ident test for emptiness
// themselves.
bool StartLevelController::isSafeNamePart(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::optional<std::string> StartLevelController::resourceIdent(std::string_view levelIdent, std::string_view segmentPostfix,
                                                               const std::vector<std::string>& attempts,
                                                               std::int32_t attemptCount) {
    std::string attempt;
    const auto k = static_cast<std::int64_t>(attempts.size());
    // The first attempt uses no entry; from the second on the list is walked in a circle. With
    // entries "a" and "b", attempt 2 gives "a", 3 gives "b" and 4 gives "a" again. The test of k
    // also prevents a modulo by zero.
    if (k > 0 && attemptCount > 1) attempt = attempts[static_cast<std::size_t>((attemptCount - 2) % k)];
    if (levelIdent.empty() || !isSafeNamePart(levelIdent) || !isSafeNamePart(segmentPostfix) || !isSafeNamePart(attempt)) {
        return std::nullopt;
    }
    std::string ident(levelIdent);
    ident += segmentPostfix;
    ident += attempt;
    return ident;
}

std::optional<std::string> StartLevelController::getLevelPostfix(const std::string& levelIdent,
                                                                 const LevelPrototype* prototype,
                                                                 std::int32_t attemptCount) const {
    const std::optional<std::string> full = getLevelIdentForResources(levelIdent, prototype, attemptCount);
    if (!full) return std::nullopt;
    // Cutting the ident off the full name keeps both under one rule and one refusal. The full name
    // starts with levelIdent, so "12_xa" for level "12" gives "_xa".
    return full->substr(levelIdent.size());
}

std::optional<std::string> StartLevelController::getLevelIdentForResources(const std::string& levelIdent,
                                                                           const LevelPrototype* prototype,
                                                                           std::int32_t attemptCount) const {
    const std::string segment = _s.segmentation != nullptr ? _s.segmentation->getLevelPostfix(levelIdent) : std::string();
    // A level without a prototype has no attempt entries.
    static const std::vector<std::string> none;
    const std::vector<std::string>& attempts = prototype != nullptr ? prototype->getAttempts() : none;
    std::optional<std::string> ident = resourceIdent(levelIdent, segment, attempts, attemptCount);
    if (!ident) log(*this, "refused: a part of the level file name is unsafe:", levelIdent, segment);
    return ident;
}

std::optional<std::string> StartLevelController::getLevelIdentForResources(const std::string& levelIdent,
                                                                           std::int32_t attemptCount) const {
    // The local shared_ptr keeps the prototype alive while its raw pointer is in use. An unknown
    // level passes null and gets no attempt postfix.
    std::shared_ptr<LevelPrototype> prototype = _s.levels != nullptr ? _s.levels->byIdent(levelIdent) : nullptr;
    return getLevelIdentForResources(levelIdent, prototype.get(), attemptCount);
}

void StartLevelController::show(const std::string& component) {
    if (_s.app != nullptr && _s.app->componentManager != nullptr) _s.app->componentManager->show(component);
}

void StartLevelController::startNextMainLevel(bool forceNoWindows) {
    _restartMode = false;
    if (_s.user == nullptr) return;
    // Lives are checked before the next level is looked up, so a player with none gets that window
    // even when no level is left.
    if (_s.user->getLives().getValue() == 0) {
        show("component_get_lives");
        return;
    }
    const std::optional<std::string> next = _s.user->getLevelsCollection().nextUserLevelIdent();
    if (!next) {
        show("component_coming_soon");
        return;
    }
    startLevelByIdent(*next, forceNoWindows);
}

void StartLevelController::startLevelByIdent(const std::string& levelIdent, bool forceNoWindows) {
    _restartMode = false;
    // A refusal returns before the ident and countdown are touched, so they keep the values of the
    // previous start.
    if (levelIdent.empty() || !isSafeNamePart(levelIdent)) {
        log(*this, "refused: unsafe level ident", levelIdent);
        return;
    }
    _startingLevelIdent = levelIdent;
    // The 1 is this start's own hold, released by the direct onPreGameWindowEnd call below. An
    // override of showPreGameWindows can add one per window: with two, the count goes 3, then 2,
    // and reaches 0 when both have ended. Without the hold, a window ending at once could open the
    // game before the next is counted.
    _preGameWindowsCount = 1;
    if (!forceNoWindows) showPreGameWindows();
    onPreGameWindowEnd();
}

void StartLevelController::restartLevel() {
    _restartMode = true;
    // Read before openGame closes the running game; without a user or a current level the ident is
    // empty.
    _startingLevelIdent = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _preGameWindowsCount = 1;
    showPreGameWindows();
    onPreGameWindowEnd();
}

void StartLevelController::onPreGameWindowEnd() {
    _preGameWindowsCount -= 1;
    // Tests for exactly zero, so a surplus call takes the count to -1 and does not open the game
    // twice.
    if (_preGameWindowsCount == 0) openGame();
}

void StartLevelController::openGame() {
    ++_openedGames;
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (manager != nullptr) manager->queueManager.setLocker(controllerKey(), GAMESCENE_LOCKER, true);
    if (_restartMode) {
        // Set before closeGame, so code run by the closing can already see that play goes on.
        if (_s.user != nullptr) _s.user->m_currentGame().setWillPlayFurther(modelKey(), true);
        if (manager != nullptr) {
            // The cast gives null when the controller is absent or of another kind, and the close
            // is skipped.
            auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(LevelClassNames::COMPONENT_GAME).get());
            if (screen != nullptr) screen->closeGame();
        }
    }
    // Object keys are text, so type 3 with count 1 is passed as "3": 1. Without boosters the game
    // still receives an empty object.
    Value config = Value::object();
    IStartBoostersController* boosters = _s.startBoosters ? _s.startBoosters() : nullptr;
    if (boosters != nullptr) {
        // Taken before spending, so a booster of which the player held one is still in it.
        for (const auto& [type, count] : boosters->getConfig()) config.set(std::to_string(type), count);
    }
    Value params = Value::object({{"levelIdent", _startingLevelIdent}, {"startBoostersConfig", std::move(config)}});
    if (boosters != nullptr) boosters->reduceSelectedBoostersAndSave();

    std::function<void()> removeOverlay;
    if (_s.putOverlay) {
        removeOverlay = _s.putOverlay();
    } else if (_s.app != nullptr && _s.app->stage != nullptr) {
        auto overlay = std::make_shared<RurarOruzovGamefieldLoader>(*_s.app);
        _s.app->stage->addChild(overlay);
        // Only the stage holds the overlay, so it never outlives the stage inside the scheduler.
        std::weak_ptr<RurarOruzovGamefieldLoader> weak = overlay;
        removeOverlay = [weak] {
            if (auto shown = weak.lock()) shown->remove();
        };
    }
    if (_s.app == nullptr || _s.app->scheduler == nullptr) return;
    Scheduler& scheduler = *_s.app->scheduler;
    // Captures the manager and a copy of params rather than this. Both delays start now, so the
    // game appears at 1 s beneath an overlay that is told to leave at 2 s.
    scheduler.delayCall(Scheduler::CallKey(this), SHOW_GAME_DELAY, [manager, params] {
        if (manager != nullptr) manager->show(std::string(LevelClassNames::COMPONENT_GAME), params);
    });
    // The overlay leaves even when this controller is gone by then.
    scheduler.delayCall(REMOVE_OVERLAY_DELAY, [removeOverlay] {
        if (removeOverlay) removeOverlay();
    });
}

} // namespace wsp
