#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BaseController.h"
#include "engine/CommandArgument.h"
#include "engine/CommandLogReader.h"
#include "engine/OneThreadEvent.h"
#include "engine/RandomSource.h"
#include "engine/ThreadedGameFieldController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"
#include "platform/input/Touch.h"
#include "scene/ICommandFunctions.h"
#include "scene/ISceneBoard.h"
#include "scene/MoveTimeTracker.h"

namespace wsp {

struct ApplicationServices;
class ComponentManager;
class IGameBoostersController;
class DisplayObjectContainer;
class Quad;
class Scheduler;

// The display-thread half of a level in play: owns the turn engine's host (same-thread mode: its
// messages come one per frame), hands it the level, and replays each published batch of the
// command log on the board, the effects and the sound, every record after its own delay. System
// records become waits (for the chips to stop, for the board to settle), booster bookkeeping,
// think-time tracking and the engine's game events, dispatched from here. A booster the engine
// spends is disarmed here and on the booster bar; a record that fails is logged and reported as
// an error, and reading goes on.
//
// Reading keeps its place itself: `_readUpTo` is the offset read up to in the buffer as the
// engine last rewrote it, so a notice of a batch that a resume has already read is skipped, and it
// goes back to 0 with the engine's log at no_chips_in_move. A damaged batch is reported once and
// answered as a wait for the chips of delay 0, so the level never waits for ever.
//
// A scheduled call keeps a copy of its record's bytes in recycled storage (made up front for a
// big cascade) and decodes it when it runs, into one reused argument buffer: replaying a turn
// allocates nothing. All calls are keyed to this object and cancelled together at teardown.
class GameFieldLogicController : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "GameFieldLogicController";
    static constexpr const char* GAME_READY = "gameReady";
    static constexpr const char* WAIT_USER_ACTION = "waitUserAction";
    static constexpr const char* RUN_BOOSTER = "runBooster";
    // The taught swap cannot be made on this board: the restriction is gone (or was never set).
    static constexpr const char* SWAP_RESTRICTION_LIFTED = "swapRestrictionLifted";

    struct Setup {
        IBaseController* parent = nullptr;
        Scheduler* scheduler = nullptr; // required
        ComponentManager* componentManager = nullptr;
        ISceneBoard* board = nullptr;
        ICommandFunctions* fx = nullptr;
        ICommandFunctions* sound = nullptr;
        // The board's container, moved by the centring; optional.
        std::shared_ptr<DisplayObjectContainer> container;
        nlohmann::json level;
        int32_t attempt = 1;
        RandomSource random;
        MoveTimeTracker::Clock clock;
        // Announces "deactivate"/"activate" (the runtime); optional.
        EventDispatcher* runtime = nullptr;
        // Takes one use of the armed booster from the user's record: 1 from the starting stock,
        // 2 from the free stock, 3 otherwise; none when the user has no record of it.
        std::function<std::optional<int32_t>(const std::string& boosterId)> spendBooster;
        // The game screen's cash counter (one fake increment per cash flight); optional.
        std::function<void()> incrementCash;
        // The effects manager's animation of an accepted booster target: cell, animation, label.
        std::function<void(int32_t cell, const std::string& animation, const std::string& label)> showRunBoosterEffect;
        // The booster bar's hideBoosterTutorial, when the bar is open.
        std::function<void()> hideBoosterTutorial;
        // Sends an analytics "error" record (error id, stack, text); optional.
        std::function<void(const std::string&, const std::string&, const std::string&)> reportError;
        // Picks the swap sound.
        RandomSource touchRandom{1};
    };

    static constexpr double WAIT_UNTIL_HINT = 5.0;
    static constexpr double BOOSTER_FLY_TIME = 1.2;
    static constexpr double SWAP_ANIMATION_TIME = 0.2;
    static constexpr double CELL_SIZE = 70.0;

    explicit GameFieldLogicController(Setup setup);
    // The board and the effects, when they are made after the bridge (they draw by the host's
    // settings, which exist only with the host); before the first batch is read.
    void setViews(ISceneBoard* board, ICommandFunctions* fx);

    // Once per run, after the user is in: the field's libraries from the asset loader
    // ("gamefield_animations", "gamefield_runes_animations", "MagicTime1"), kept by the run's
    // pools, which then fill from the precache list one animation and one image per step. A
    // library the loader does not hold is logged and left out. Makes the pools when the services
    // have none yet.
    static void init(ApplicationServices& services);
    // The precache list of init: "animations" (the field's 120 movie names) and "images".
    static Value precacheList();
    ~GameFieldLogicController() override;
    GameFieldLogicController(const GameFieldLogicController&) = delete;
    GameFieldLogicController& operator=(const GameFieldLogicController&) = delete;

    std::string_view logName() const { return LOG_NAME; }

    void setStartBoostersConfig(ThreadedGameFieldController::StartBoostersConfig config);
    void setPoint(const std::string& name, Point point);
    void setMagicTimePoint(Point point);
    void setCashPoint(Point point);
    void setProperty(std::string_view name, ThreadedGameFieldController::PropertyValue value);
    void forceEndGame(bool win);
    void continuePlay(int32_t delta);
    void createRandomSpecChip(uint32_t type, int32_t quantity);

    // Arms a game booster ("1" to "5") for the next accepted target; none disarms.
    void activateBooster(std::optional<std::string> boosterId) { _activatedBooster = std::move(boosterId); }
    const std::optional<std::string>& activatedBooster() const { return _activatedBooster; }
    // Touch input for the player: on once the board stands still after a turn.
    void activateTouch();
    void deactivateTouch();
    bool touchActive() const { return _touchActive; }
    // The engine's flat move list of the last wait for input ([mover, target, ..., -1] each);
    // empty before tracking has started.
    const ICommandFunctions::Arguments& possibleMoves() const { return _possibleMoves; }
    bool canActivateBooster() const { return _canActivateBooster; }
    // Only the swap between these two cells is accepted; move hints stop until it is made. A pair
    // the board cannot swap sets nothing and announces SWAP_RESTRICTION_LIFTED, as does a
    // restriction found unswappable when touch goes on. Whether the restriction stands.
    bool setAvailableSwapIndexes(int32_t first, int32_t second);
    // Whether two cells are 4-neighbours on a board `width` cells wide.
    static bool checkPlayerMove(int32_t first, int32_t second, int32_t width);
    // A touch on the zone, at a point of the board container.
    void handleTouch(TouchPhase phase, Point point);
    int32_t startCell() const { return _startCell; }
    std::pair<int32_t, int32_t> availableSwap() const { return {_availableStartCell, _availableEndCell}; }
    const std::shared_ptr<Quad>& touchZoneObject() const { return _zone; }

    // Teardown: the host goes, every pending call is cancelled, the think time is sent.
    void destroy();

    // None after destroy (the host is disposed then, and kept only until this object goes).
    ThreadedGameFieldController* host() { return _destroyed ? nullptr : _threadedGameFieldController.get(); }
    MoveTimeTracker& tracker() { return _tracker; }
    // The hit rectangle of touch input in the container, placed by the centring.
    const Rectangle& touchZone() const { return _touchZone; }
    bool readingPaused() const { return _readPosition >= 0; }
    // The level could not be read by the engine; nothing more happens.
    bool failed() const { return _failed; }
    std::size_t damagedBatches() const { return _damagedBatches; }

private:
    class FrameTicker;
    using Arguments = ICommandFunctions::Arguments;

    void onThreadEvent(const OneThreadEvent& event);
    void execCommands(std::size_t readFrom, std::size_t readTo);
    void readBatch(std::size_t readFrom, std::size_t readTo);
    // False when reading must stop (a pause).
    bool handleRecord();
    void handleSystem();
    void scheduleFunction(ICommandFunctions* target, uint32_t functionId);
    // An engine event read from the log: its type, bubbles flag and data, refilled in place from
    // record to record and recycled, so the event of a turn allocates nothing once seen.
    struct LogEvent {
        std::string type;
        bool bubbles = false;
        Value data;
        // The object storage parked while data holds something else.
        Value spare;
    };
    LogEvent* takeEvent();
    void fillEvent(LogEvent& event);
    void dispatchLogEvent(LogEvent& event);
    void runBoosterDone();
    // The booster bar, when it is open.
    IGameBoostersController* boosterBar() const;
    void waitForChips(double delay);
    void checkChipsMove();
    void chipsStopped();
    void checkBoardComplete();
    void listenForMoveComplete();
    void resume();
    void centre();
    void onComponent(const Event& event, bool shown);
    void onZoneTouch(const Event& event);
    void scheduleHint();
    bool restricted() const { return _availableStartCell >= 0 || _availableEndCell >= 0; }
    bool restrictionSwappable() const;
    void liftRestriction();
    bool allowed(int32_t cell) const;
    bool canStart(int32_t cell) const;
    bool canEnd(int32_t cell) const;
    bool walled(int32_t first, int32_t second) const;
    void tryEnd(int32_t cell);
    void swap();
    void move();
    bool boosterTargetAccepted(int32_t cell) const;
    void targetBooster(int32_t cell);
    void playSound(const std::string& id);
    int32_t boardWidth() const;
    int32_t boardHeight() const;
    void reportRecordError(const std::exception& error);

    // A call of the board, the effects or the sound waiting for its record's delay.
    struct PendingCall {
        ICommandFunctions* target = nullptr;
        uint32_t functionId = 0;
        std::vector<uint8_t> record;
        // One of the few calls with room for a large record (board-wide lists).
        bool large = false;
    };
    // Calls a scene keeps ready, and the record bytes each holds without growing: a cascade of
    // the whole board schedules a few hundred at once.
    static constexpr std::size_t PREPARED_CALLS = 512;
    static constexpr std::size_t PREPARED_RECORD_BYTES = 128;
    static constexpr std::size_t PREPARED_LARGE_CALLS = 16;
    static constexpr std::size_t PREPARED_LARGE_RECORD_BYTES = 4096;
    // Number lists a record carries: cells and moves of the whole board.
    static constexpr std::size_t PREPARED_LIST_VALUES = 1024;
    // Delayed engine events in flight at once (magic time keeps a few dozen waiting), each with
    // room for the members an engine event carries.
    static constexpr std::size_t PREPARED_EVENTS = 64;
    static constexpr std::size_t PREPARED_EVENT_MEMBERS = 8;
    static constexpr std::size_t PREPARED_EVENT_TYPE_BYTES = 32;
    PendingCall* takeCall(std::size_t recordBytes);
    void runCall(PendingCall& call);

    Scheduler& _scheduler;
    ComponentManager* _componentManager;
    ISceneBoard* _board;
    ICommandFunctions* _fx;
    ICommandFunctions* _sound;
    std::shared_ptr<DisplayObjectContainer> _container;
    nlohmann::json _config;
    int32_t _attempt;
    ThreadedGameFieldController::StartBoostersConfig _startBoostersConfig;
    std::function<std::optional<int32_t>(const std::string&)> _spendBooster;
    std::function<void()> _incrementCash;
    EventDispatcher* _runtime;
    MoveTimeTracker _tracker;

    std::unique_ptr<ThreadedGameFieldController> _threadedGameFieldController;
    std::shared_ptr<FrameTicker> _ticker;
    std::shared_ptr<std::vector<uint8_t>> _threadMessagesBytes;
    CommandLogReader _reader;
    // Where reading resumes after a WAITING_FOR_BOARD; -1 when not paused.
    std::ptrdiff_t _readPosition = -1;
    std::size_t _readUpTo = 0;
    SchedulerId _waitingMoveDelay = 0;
    ListenerId _moveCompleteListener = 0;
    ListenerId _boardCompleteListener = 0;
    ListenerId _componentShowListener = 0;
    ListenerId _componentHideListener = 0;
    bool _waitingForBoard = false;
    bool _waitingForChips = false;
    bool _trackingRecordsSeen = false;
    bool _touchActive = false;
    bool _failed = false;
    bool _destroyed = false;
    std::size_t _damagedBatches = 0;
    std::optional<std::string> _activatedBooster;
    Rectangle _touchZone;
    std::shared_ptr<Quad> _zone;
    ListenerId _zoneListener = 0;
    int32_t _startCell = -1;
    int32_t _endCell = -1;
    int32_t _availableStartCell = -1;
    int32_t _availableEndCell = -1;
    bool _canActivateBooster = false;
    SchedulerId _hintDellay = 0;
    SchedulerId _boosterRequest = 0;
    std::vector<int32_t> _noSwaps;
    std::function<void(int32_t, const std::string&, const std::string&)> _showRunBoosterEffect;
    std::function<void()> _hideBoosterTutorial;
    std::function<void(const std::string&, const std::string&, const std::string&)> _reportError;
    RandomSource _touchRandom;
    // The move list handed to the think-time tracker when touch goes on.
    Arguments _possibleMoves;
    CommandArgument _possibleMovesRoom;
    // Scheduled calls, reused, and the reader that decodes them when they run (one more per
    // nesting level, should a call run another).
    std::vector<std::unique_ptr<PendingCall>> _callStore;
    std::vector<PendingCall*> _freeCalls;
    std::vector<PendingCall*> _freeLargeCalls;
    std::vector<std::unique_ptr<CommandLogReader>> _callReaders;
    std::size_t _callDepth = 0;
    std::vector<std::unique_ptr<LogEvent>> _eventStore;
    std::vector<LogEvent*> _freeEvents;
};

} // namespace wsp
