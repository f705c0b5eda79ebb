/*
 * Drives one level run a frame at a time and hands its caller at most one drag per call, where a
 * drag that starts and ends on one point is a tap. frame() walks through phases held in the
 * _started, _opened, _ended and _done flags: start-up, opening the named level, playing, then
 * waiting for the map. The move from playing to ended comes from outside frame(), through the
 * endGameReason listener that watch() registers on the user's current game. The waits are counted
 * in frames by separate counters, and most of those restart when their condition breaks. A run
 * that finishes early leaves its reason in _failure, _refusedMove or _unknownLevel.
 */
#include "app/LevelBot.h"

#include "platform/display/Stage.h"

#include <algorithm>

#include "app/StartupRunner.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/server/DesktopServerController.h"
#include "map/CustomComponentNames.h"
#include "map/finale/MagicTimeComponentViewer.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/display/Stage.h"
#include "core/components/BaseComponentController.h"
#include "data/GameData.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/GameComponentViewer.h"
#include "level/GameController.h"
#include "level/GetMovesComponentController.h"
#include "app/ScriptPlayer.h"
#include "board/StopReasons.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialStepData.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/masks/TutorialTriggerDataMasks.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"

namespace wsp {

// Works from its arguments alone, so it can be called without a running level. A highlight at x
// 100 with width 40 gives the x coordinate 120.
std::optional<Point> LevelBot::lessonTap(const TutorialStepData& step, const std::optional<Rectangle>& highlight) {
    if (!highlight) return std::nullopt;
    using M = TutorialTriggerDataMasks;
    // Triggers of START_TYPE are passed over: they concern how the step begins, while only the
    // others can make it wait for a tap. Null entries in the list are skipped as well.
    const bool waitsForTap = std::any_of(step.triggers().begin(), step.triggers().end(), [](const auto& trigger) {
        return trigger && trigger->type() != M::START_TYPE && (trigger->kind() == M::CLICK_AREA || trigger->kind() == M::CLICK_BUTTON);
    });
    if (!waitsForTap) return std::nullopt;
    return Point{highlight->x + highlight->width / 2, highlight->y + highlight->height / 2};
}

LevelBot::LevelBot(Options options, std::function<void(const std::string&)> report)
    : _o(std::move(options)), _report(std::move(report)) {}

// The listener captures this, so it has to go before the bot does. The UserData is held as a raw
// pointer and must outlive the bot, since it is used here. If the start block never found a user,
// there is nothing to remove.
LevelBot::~LevelBot() {
    if (_user != nullptr && _endListener != 0) _user->m_currentGame().removeEventListener("endGameReason", _endListener);
}

// Called once, from the start block of frame(), so only one listener is registered. The callback
// only records the end; frame() acts on it at its next call.
void LevelBot::watch(UserData& user) {
    _user = &user;
    _endListener = user.m_currentGame().addEventListener("endGameReason", [this](const Event&) {
        // An end that comes before the played level has opened belongs to something else and must
        // not finish the run.
        if (!_opened) return;
        const CurrentGameData& game = _user->m_currentGame();
        const std::string ident = game.levelIdent().value_or("");
        const auto record = _user->getLevelsCollection().getByIdent(ident);
        Value line = Value::object({{"level", ident},
                                    {"result", game.endGameReason().value_or("")},
                                    {"moves_made", game.madeMovesCount()},
                                    {"moves_left", game.movies()},
                                    {"attempt", record != nullptr ? record->getAttempts() : 0},
                                    {"explosions", game.magicTimeExplosionsCount()}});
        // Out of moves is not the end yet: the offer of moves may go on with the level. Its line
        // waits for the answer, and is told only if none comes.
        _pendingLine = line.toJson();
        // An end without any reason also differs from NO_MOVES and is told at once. A line that is
        // held back is replaced if another end arrives before it is told.
        if (game.endGameReason() != std::optional<std::string>(StopReasons::NO_MOVES)) tellPending();
        _ended = true;
        // Without a clock the value 0 is never compared, because the settling check then goes by
        // frames alone.
        _endedAt = _o.realSeconds ? _o.realSeconds() : 0;
        _waitingForTurn = false;
    });
}

// The order of the checks matters: guards first, then the overall limit, start, opening, playing
// and what follows the end. Each phase returns before the next one can act, so two phases cannot
// both produce a drag in one frame.
std::optional<LevelBot::Drag> LevelBot::frame(StartupRunner& runner) {
    // A first run waits for the loading screen's play button, as the player would press it.
    if (ImageExternalProgressViewer* screen = runner.loadingScreen(); screen != nullptr && !_pressedPlay && screen->playButtonShown()) {
        // Set before the press, so later frames do not press again while the screen is still
        // there.
        _pressedPlay = true;
        screen->pressPlay();
    }
    ISystemController* system = runner.systemController();
    // Frames that stop here advance no counter, so time spent in loading is not charged to any
    // limit below.
    if (_done || system == nullptr || runner.loadingScreen() != nullptr || runner.failed()) return std::nullopt;
    auto* game = dynamic_cast<GameController*>(system->gameController());
    if (game == nullptr || game->startLevelController() == nullptr) return std::nullopt;
    // The sum is 3600 + 54000 + 1800 + 36000 = 95400 frames, reported as 1590 s. A line still held
    // back is told first, so a level that did end is reported even when the run fails.
    if (++_framesInAll >= FRAMES_IN_ALL) {
        tellPending();
        _failure = "the bot's run did not end within " + std::to_string(FRAMES_IN_ALL / 60) + " s";
        _done = true;
        _unsettled = true;
        return std::nullopt;
    }
    // The counter moves only until the start: 29 frames return here and the 30th goes on.
    if (!_started && ++_framesUp < FRAMES_BEFORE_START) return std::nullopt;
    if (!_started) {
        _started = true;
        // If no UserData is found, _user stays null: no level end is noticed and nextMove() gives
        // no swap.
        if (auto* user = system->systemData() != nullptr ? dynamic_cast<UserData*>(&system->systemData()->god()) : nullptr) {
            watch(*user);
        }
        if (!_o.level.empty()) {
            const auto* data = system->systemData() != nullptr ? dynamic_cast<const GameData*>(&system->systemData()->game()) : nullptr;
            // The name must be in the prototype collection and also pass isSafeNamePart(). A
            // refusal ends the run through _unknownLevel and leaves _unsettled false, so callers
            // can tell the two apart.
            if (data == nullptr || data->getLevelPrototypesCollection().byIdent(_o.level) == nullptr ||
                !StartLevelController::isSafeNamePart(_o.level)) {
                _unknownLevel = true;
                _done = true;
                return std::nullopt;
            }
        }
        // Without a level named, whatever level opens is the one played.
        _opened = _o.level.empty();
    }
    // Any drag from here is a tap on a story dialog; playing begins on a frame after _opened is
    // set.
    if (!_opened) return openLevel(runner, *game->startLevelController());
    if (!_ended) {
        // A level that never opens, or whose screen closes with no end (a level file refused),
        // would keep the bot waiting for ever.
        const bool screen = runner.componentManager().isOpened(LevelClassNames::COMPONENT_GAME);
        const std::string level = _o.level.empty() ? std::string("the level") : "level " + _o.level;
        // Stays set once the screen has been up, which lets the checks below tell a level not yet
        // open from one that has closed.
        if (screen) _screenSeen = true;
        // The opening limit applies only to a named level. The playing counter sits in the last
        // condition of the chain, so it also advances while the level is still opening; with no
        // level named it is the limit that covers that wait too.
        if (!_o.level.empty() && !_screenSeen && ++_framesOpening >= FRAMES_TO_OPEN) {
            _failure = level + " did not open within " + std::to_string(FRAMES_TO_OPEN / 60) + " s";
        } else if (_screenSeen && !screen && !runner.services().gamefieldLoaderDisplaying) {
            _failure = level + " closed without an end: it was not played";
        } else if (++_framesPlaying >= FRAMES_TO_PLAY) {
            _failure = level + " did not end within " + std::to_string(FRAMES_TO_PLAY / 60) + " s";
        }
        if (!_failure.empty()) {
            _done = true;
            _unsettled = true;
            return std::nullopt;
        }
    }
    // Offers are handled before anything is counted. While one of them is up the settling limit
    // stands still, and only the limit on the whole run goes on.
    if (_ended) {
        // A lost level offers moves, then itself again, before the map comes back.
        ComponentManager& manager = runner.componentManager();
        if (manager.isOpened(GetMovesComponentController::COMPONENT_NAME)) {
            // Left to the player, the offer stops the bot here on every frame, yet the line goes
            // out only once because tellPending() clears it.
            if (!_o.giveUpOffer) {
                tellPending();
                _waitsForPlayer = true;
                return std::nullopt;
            }
            return offerTap(runner, GetMovesComponentController::COMPONENT_NAME, "_giveUpButton");
        }
        // Both must be open: the same window without the level screen is not the offer to replay,
        // and is left alone.
        if (_o.giveUpOffer && manager.isOpened(LevelClassNames::COMPONENT_GAME) && manager.isOpened(REPLAY_WINDOW)) {
            return offerTap(runner, REPLAY_WINDOW, "_closeButton");
        }
        _waitsForPlayer = false;
        // A save on its way to the disk keeps real time, not the game's: its frames do not count
        // against the map's settling, up to a bound of their own.
        const bool saving = savePending(runner);
        // _savingFrames is not reset between saves, so 36000 frames, ten minutes at 60 a second,
        // is the allowance for all of them together. Past it a save still under way keeps
        // _mapFrames at 0, and the settling limit below then ends the run.
        if (saving && ++_savingFrames < FRAMES_TO_SAVE) {
            _mapFrames = 0;
            return finaleTap(runner);
        }
        // The frames must follow one another: a single frame that is unsettled, or has a save
        // under way, starts the count of 60 again.
        _mapFrames = !saving && mapSettled(runner) ? _mapFrames + 1 : 0;
        if (_mapFrames >= FRAMES_AFTER_MAP) {
            tellPending();
            _done = true;
        } else if (++_framesSinceEnd >= FRAMES_TO_SETTLE &&
                   (!_o.realSeconds || _o.realSeconds() - _endedAt >= SECONDS_TO_SETTLE)) {
            // With a clock both limits must have passed: 1800 frames reached after 12 real seconds
            // keep the bot waiting until 30 seconds are up. Without one, the frames decide alone.
            tellPending();
            _done = true;
            _unsettled = true;
            _failure = "the map did not come back and settle within " + std::to_string(FRAMES_TO_SETTLE / 60) +
                       " s of the level end";
        }
        if (_done) return std::nullopt;
        // A reward the level's end grants (an event's gift) is taken with a tap anywhere.
        if (manager.isOpened(TAKE_REWARD)) return offerTap(runner, TAKE_REWARD, "");
        // A won level's finale still waits for its tap.
        return finaleTap(runner);
    }
    if (!runner.componentManager().isOpened(LevelClassNames::COMPONENT_GAME)) return dialogTap(runner);
    // The out-of-moves offer is the player's to answer.
    _waitsForPlayer = runner.componentManager().isOpened(GetMovesComponentController::COMPONENT_NAME);
    // The flag is worked out anew on each playing frame, so a value left by nextMove() does not
    // linger; nextMove() sets it again if the list is still used up.
    if (_waitsForPlayer) return std::nullopt;
    return nextMove(runner);
}

// The count runs only while the dialog is open, so a newly opened one stays up for 59 frames and
// is tapped on the 60th. A missing stage counts as no dialog.
std::optional<LevelBot::Drag> LevelBot::dialogTap(StartupRunner& runner) {
    if (!runner.componentManager().isOpened("component_dialog") || runner.services().stage == nullptr) {
        _dialogFrames = 0;
        return std::nullopt;
    }
    if (++_dialogFrames < FRAMES_BETWEEN_DIALOG_TAPS) return std::nullopt;
    _dialogFrames = 0;
    const Stage& stage = *runner.services().stage;
    const Point middle{stage.stageWidth() / 2, stage.stageHeight() / 2};
    return Drag{middle, middle};
}

// Reaches _opened in one of three ways: the story starts the named level itself, the map stays
// quiet long enough, or the story is cut short. Until then frame() comes back here each time.
std::optional<LevelBot::Drag> LevelBot::openLevel(StartupRunner& runner, StartLevelController& start) {
    ComponentManager& manager = runner.componentManager();
    // Something is already opening, so starting a level now would collide with it. If it is a
    // different level the bot goes on waiting.
    if (runner.services().gamefieldLoaderDisplaying || manager.isOpened(LevelClassNames::COMPONENT_GAME)) {
        _quietFrames = 0;
        // A new player's first quest opens the next level by itself once its story is over.
        if (start.startingLevelIdent() == _o.level) _opened = true;
        return std::nullopt;
    }
    _quietFrames = mapQuiet(runner) ? _quietFrames + 1 : 0;
    if (_quietFrames >= FRAMES_BEFORE_START) {
        // Set before the start call, so an end reported from then on counts and the next frame
        // does not start the level a second time.
        _opened = true;
        start.startLevelByIdent(_o.level, true);
        return std::nullopt;
    }
    // A story that would end in another level, or one that has not ended within a minute, is
    // ended here: its overlay goes before the level opens, so none of it stays over the level.
    if (!storyLeadsToLevel() || ++_framesBeforeLevel >= FRAMES_TO_WAIT_FOR_MAP) {
        // When the story leads elsewhere this is reached without any waiting, as the frame count
        // is consulted only for a story that leads to the named level.
        if (manager.isOpened(CustomComponentNames::COMPONENT_CINEMA)) manager.hide(CustomComponentNames::COMPONENT_CINEMA);
        if (manager.isOpened("component_dialog")) manager.hide("component_dialog");
        _opened = true;
        start.startLevelByIdent(_o.level, true);
        return std::nullopt;
    }
    return dialogTap(runner);
}

bool LevelBot::storyLeadsToLevel() const {
    // The first quest's story ends in the next level for a player who has completed none.
    if (_user == nullptr) return true;
    // With none completed and a next level other than the named one the answer is false, and
    // openLevel() ends the story. Once a level has been completed, waiting for a quiet map is
    // enough.
    const auto& levels = _user->getLevelsCollection();
    return levels.completedLevelCount() > 0 || levels.nextUserLevelIdent() == std::optional<std::string>(_o.level);
}

bool LevelBot::mapQuiet(StartupRunner& runner) {
    ComponentManager& manager = runner.componentManager();
    if (!manager.isOpened("component_map_travel") || manager.isOpened(CustomComponentNames::COMPONENT_CINEMA) ||
        manager.isOpened("component_dialog")) {
        return false;
    }
    const auto controller = manager.takeController("component_map_travel");
    auto* map = dynamic_cast<MapTravelComponentController*>(controller.get());
    // A controller of another type has no scenario to ask about, so the windows checked above
    // decide alone.
    return map == nullptr || !map->runner().scenarioIsRunning();
}

// Clearing the line makes repeated calls harmless, so every path that finishes a run may call this
// without asking whether the line has gone out. It is cleared even when no report function was
// given.
void LevelBot::tellPending() {
    if (_pendingLine.empty()) return;
    if (_report) _report(_pendingLine);
    _pendingLine.clear();
}

std::optional<LevelBot::Drag> LevelBot::offerTap(StartupRunner& runner, std::string_view window, const char* button) {
    const auto viewer = runner.componentManager().takeComponent(window);
    Stage* stage = runner.services().stage;
    // A window that is not complete yet gives no target, and neither does a button that cannot be
    // found in it.
    DisplayObject* target = viewer == nullptr || !viewer->isViewerComplete() ? nullptr
                            : *button == '\0'                             ? viewer.get()
                                                                          : ScriptPlayer::findNamed(*viewer, button, stage);
    // Losing the target restarts the pacing. The count is shared by all windows tapped through
    // here; while a target stays up, taps fall on frames 20, 140, 260 and so on.
    if (target == nullptr || !ScriptPlayer::onScreen(*target, stage)) {
        _offerFrames = 0;
        return std::nullopt;
    }
    // A moment after it is up, and again now and then: giving up asks twice.
    if (++_offerFrames % FRAMES_BEFORE_RETRY != FRAMES_BEFORE_MOVE) return std::nullopt;
    // Bounds are taken relative to the stage because drags are given in stage coordinates.
    const Rectangle r = target->getBounds(stage);
    const Point at{r.x + r.width / 2, r.y + r.height / 2};
    return Drag{at, at};
}

// Runs on frames after the end, also while a save is pending, since the finale can hold the level
// screen open and the map cannot settle before it goes.
std::optional<LevelBot::Drag> LevelBot::finaleTap(StartupRunner& runner) {
    ComponentManager& manager = runner.componentManager();
    auto* overlay = dynamic_cast<MagicTimeComponentViewer*>(manager.takeComponent(CustomComponentNames::COMPONENT_MAGIC_TIME).get());
    if (overlay == nullptr || !manager.isOpened(CustomComponentNames::COMPONENT_MAGIC_TIME) || !overlay->prompt() ||
        !overlay->waitingForTap()) {
        _promptFrames = 0;
        return std::nullopt;
    }
    // As a player: a moment after the prompt is up.
    if (++_promptFrames < FRAMES_BEFORE_MOVE) return std::nullopt;
    // Starting over makes a prompt that stays up get another tap every 20 frames.
    _promptFrames = 0;
    // Called before the tap is handed back, so the prompt is still up while the callback runs.
    // _finaleSeen keeps repeated taps from calling it again.
    if (_o.atFinalePrompt && !_finaleSeen) _o.atFinalePrompt();
    _finaleSeen = true;
    const Stage* stage = runner.services().stage;
    const Point at{stage != nullptr ? stage->stageWidth() / 2 : 0, stage != nullptr ? stage->stageHeight() / 2 : 0};
    return Drag{at, at};
}

// Any process other than NO_PROCESS counts as pending. Without a DesktopServerController there is
// nothing to wait for, and the answer is false.
bool LevelBot::savePending(StartupRunner& runner) {
    ISystemController* system = runner.systemController();
    const auto* server = system != nullptr ? dynamic_cast<const DesktopServerController*>(system->serverController()) : nullptr;
    return server != nullptr && server->process() != DesktopServerController::NO_PROCESS;
}

// Looks at one frame only; frame() asks for 60 such frames in a row. Unlike mapQuiet() it does not
// look for story dialogs or scenarios, which may be open over a settled map.
bool LevelBot::mapSettled(StartupRunner& runner) {
    ComponentManager& manager = runner.componentManager();
    if (manager.isOpened(LevelClassNames::COMPONENT_GAME) || !manager.isOpened("component_map_travel")) return false;
    // A level start puts the overlay up and holds "gamescene" until its screen has gone again.
    if (runner.services().gamefieldLoaderDisplaying) return false;
    // A map whose load has not ended is still black under its preloader.
    const auto controller = manager.takeController("component_map_travel");
    const auto* map = dynamic_cast<const MapTravelComponentController*>(controller.get());
    if (map != nullptr && map->isLoading()) return false;
    const auto& lockers = manager.queueManager.queueLockers();
    return std::find(lockers.begin(), lockers.end(), "gamescene") == lockers.end();
}

// The result and the tap are separate: true on every frame the lesson waits, which holds back
// swaps, while the tap is filled only on frames 20, 120, 240 and so on.
bool LevelBot::lessonWaitsForTap(StartupRunner& runner, std::optional<Drag>& tap) {
    ISystemController* system = runner.systemController();
    auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
    auto* tutorial = game != nullptr ? dynamic_cast<TutorialController*>(game->tutorialController()) : nullptr;
    const TutorialStepController* step = tutorial != nullptr ? tutorial->currentStep() : nullptr;
    // A highlight counts only while the tutorial overlay is open; otherwise the step is treated as
    // not waiting, and the pacing restarts.
    const std::optional<Point> at = step != nullptr && step->stepData() && tutorial->overlayOpen()
                                        ? lessonTap(*step->stepData(), tutorial->illuminationRectangle())
                                        : std::nullopt;
    if (!at) {
        _lessonFrames = 0;
        return false;
    }
    // As a player reads the lesson first; again a while later should the tap not have closed it.
    if (++_lessonFrames == FRAMES_BEFORE_MOVE || _lessonFrames % FRAMES_BEFORE_RETRY == 0) tap = Drag{*at, *at};
    return true;
}

// Returns a swap only when the board takes touches and has done so for long enough. Whether the
// last swap was taken is seen from the board: touches going inactive mean that its turn has begun.
std::optional<LevelBot::Drag> LevelBot::nextMove(StartupRunner& runner) {
    // The goals' intro over the board takes the touch a swap would need.
    if (runner.componentManager().isOpened(SPLASH_START)) return std::nullopt;
    // No swap while a lesson waits for its tap.
    if (std::optional<Drag> tap; lessonWaitsForTap(runner, tap)) return tap;
    const auto controller = runner.componentManager().takeController(LevelClassNames::COMPONENT_GAME);
    auto* screen = dynamic_cast<GameComponentController*>(controller.get());
    // A reason already set means the level is over, even if the board would still take a touch.
    if (screen == nullptr || !screen->gameScene() || _user == nullptr || _user->m_currentGame().endGameReason()) return std::nullopt;
    auto* scene = dynamic_cast<GameScene*>(screen->gameScene().get());
    GameFieldLogicController* bridge = scene != nullptr ? scene->gameSceneController() : nullptr;
    if (bridge == nullptr) return std::nullopt;
    if (!bridge->touchActive()) {
        // The turn is being played.
        _waitingForTurn = false;
        _idleFrames = 0;
        return std::nullopt;
    }
    ++_idleFrames;
    // After a swap was handed out but no turn began, the bot waits 120 idle frames before choosing
    // again. After a turn that was played, the wait is 20.
    if (_waitingForTurn && _idleFrames < FRAMES_BEFORE_RETRY) return std::nullopt;
    if (!_waitingForTurn && _idleFrames < FRAMES_BEFORE_MOVE) return std::nullopt;
    std::pair<std::int32_t, std::int32_t> move{-1, -1};
    const auto allowed = bridge->availableSwap();
    // A negative cell in the pair means that no particular swap is demanded. With listed moves the
    // pair is not consulted.
    if (_o.autoMoves && allowed.first >= 0 && allowed.second >= 0) {
        // A lesson allows only its own swap.
        move = allowed;
    } else if (_o.autoMoves) {
        const auto& list = bridge->possibleMoves();
        // With no usable move _waitingForTurn is left alone, so the list is looked at again on the
        // next frame.
        if (list.empty() || !list.front().is<CommandArgument::VectorInt>()) return std::nullopt;
        // The first two numbers are the cells to swap: an entry beginning 12, 13 gives a drag from
        // cell 12 to cell 13.
        const auto& flat = list.front().as<CommandArgument::VectorInt>();
        if (flat.size() < 2 || flat[0] < 0 || flat[1] < 0) return std::nullopt;
        move = {flat[0], flat[1]};
    } else {
        // The run is not done here: the level stays open with the bot idle until the player ends
        // it or a frame limit is reached.
        if (_nextListed >= _o.moves.size()) {
            _waitsForPlayer = true;
            return std::nullopt;
        }
        // The index moves on before the check below, so the message counts from 1: a refused first
        // pair 3:9 reads as item 1 (3:9).
        move = _o.moves[_nextListed++];
        const auto [width, height] = scene->boardSize();
        if (const std::string why = moveRefusal(move.first, move.second, width, height); !why.empty()) {
            _refusedMove = "--moves item " + std::to_string(_nextListed) + " (" + std::to_string(move.first) + ":" +
                           std::to_string(move.second) + "): " + why;
            // Ends without _unsettled; the text in _refusedMove is what marks this outcome.
            _done = true;
            return std::nullopt;
        }
    }
    // Set before the centres are looked up, so a swap for which no drag can be made is followed by
    // the longer wait as well.
    _waitingForTurn = true;
    _idleFrames = 0;
    const std::optional<Point> a = cellCentre(runner, move.first), b = cellCentre(runner, move.second);
    if (!a || !b) return std::nullopt;
    return Drag{*a, *b};
}

// A missing screen, scene or logic controller gives false, so it may be called before a level is
// open.
bool LevelBot::boardTakesTouches(StartupRunner& runner) {
    auto* screen = dynamic_cast<GameComponentController*>(runner.componentManager().takeController("component_game").get());
    auto* scene = screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
    GameFieldLogicController* bridge = scene != nullptr ? scene->gameSceneController() : nullptr;
    return bridge != nullptr && bridge->touchActive();
}

std::optional<Point> LevelBot::cellCentre(StartupRunner& runner, std::int32_t cell) {
    auto* screen = dynamic_cast<GameComponentController*>(runner.componentManager().takeController("component_game").get());
    auto* scene = screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
    // A scene is found only through a screen, so past this check the screen pointer below is not
    // null either.
    if (scene == nullptr || cell < 0) return std::nullopt;
    const Point corner = scene->getCellCoordinates(cell);
    // Half a cell in stage units, from the board container's scale.
    auto* view = dynamic_cast<GameComponentViewer*>(&screen->component());
    Point half{35, 35};
    if (view != nullptr && view->gameContainer()) {
        // Subtracting two mapped points cancels the container's position and leaves its scale. At
        // (200, 100) with scale 0.5 they are (200, 100) and (217.5, 117.5), so half is (17.5,
        // 17.5). Without a container the unscaled 35 stands.
        const Point o = view->gameContainer()->localToGlobal({0, 0});
        const Point c = view->gameContainer()->localToGlobal({35, 35});
        half = c - o;
    }
    return corner + half;
}

} // namespace wsp
