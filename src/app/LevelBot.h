#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class StartLevelController;
class StartupRunner;
class TutorialStepData;
class UserData;

// The launcher's level player for --level and --moves: once start-up is done it opens the named
// level without the pre-level windows, and whenever the board takes touches again it plays the
// next swap, as a drag between two cell centres in stage coordinates (the launcher turns it into
// mouse events, as a player's). On a first run it presses the loading screen's play button. Moves come from a list of cell pairs or, with automatic moves,
// from the first move of the engine's own move list. Each level end is reported as one JSON line.
//
// Only the level played counts: once it has ended the bot makes no more moves (a won level's
// finale still gets its tap once the prompt is up, a lost level's out-of-moves offer is given up
// unless whoever drives the bot answers it), even when a level
// opens by itself afterwards (a quest may open the next one as the map comes back), and the run
// is done once the map has stood for a second with no level screen, no loading overlay, no
// level start holding the window queue, its own load ended and no save of the profile still on
// its way to the disk, so the profile saved last is the map's. When the map
// does not settle within half a minute of the end the run is done unsettled, which the launcher
// reports as a failure. Before its level a story dialog over the map (the first quest's intro) is
// tapped through in the middle of the screen, a tap a second, as a player reads it.
//
// A named level opens only once the map stands quiet for half a second, its story over (no
// scenario running, no scenario overlay, no dialog), so nothing of the map is left over the level.
// A new player's first quest opens the next level by itself as its story ends: that is the level
// played when it is the one named. A story that would end in another level, or that has not ended
// within a minute, is ended instead: its overlay and dialog close before the level opens.
//
// A lesson open over the level is followed as a player would: its shown swap, the only one the
// board takes then, is the next move; a lesson that waits for a tap on its highlight (a click-area
// or click-button step) gets that tap instead of a move.
class LevelBot {
public:
    static constexpr int FRAMES_BEFORE_START = 30;
    static constexpr int FRAMES_BEFORE_MOVE = 20;
    static constexpr int FRAMES_BEFORE_RETRY = 120;
    static constexpr int FRAMES_AFTER_MAP = 60;
    static constexpr int FRAMES_TO_SETTLE = 1800;
    static constexpr double SECONDS_TO_SETTLE = 30;
    static constexpr int FRAMES_TO_SAVE = 36000;
    static constexpr int FRAMES_BETWEEN_DIALOG_TAPS = 60;
    static constexpr int FRAMES_TO_WAIT_FOR_MAP = 3600;
    // A named level's screen must be up within a minute of its start, and any level over within
    // 15 minutes of game time, else the run is done unsettled.
    static constexpr int FRAMES_TO_OPEN = 3600;
    static constexpr int FRAMES_TO_PLAY = 54000;
    // Every wait of the bot together, from start-up on: none can hold a run for ever.
    static constexpr int FRAMES_IN_ALL = FRAMES_TO_WAIT_FOR_MAP + FRAMES_TO_PLAY + FRAMES_TO_SETTLE + FRAMES_TO_SAVE;
    // The window that offers a lost level again.
    static constexpr std::string_view REPLAY_WINDOW = "component_start_boosters";
    static constexpr std::string_view SPLASH_START = "component_splash_start";
    static constexpr std::string_view TAKE_REWARD = "component_take_reward";

    struct Options {
        // Empty: play whatever level opens.
        std::string level;
        bool autoMoves = false;
        std::vector<std::pair<std::int32_t, std::int32_t>> moves;
        // A lost level's out-of-moves offer: given up, so the map comes back (a run that plays
        // one level), or left to whoever drives the bot (waitsForPlayer).
        bool giveUpOffer = true;
        // Called once as the won level's finale waits for its tap, the prompt up.
        std::function<void()> atFinalePrompt;
        // Real seconds, when given: the map's loads after a level take real time, which a
        // headless run's frames outpace on a busy machine, so settling waits for both.
        std::function<double()> realSeconds;
    };
    struct Drag {
        Point from, to;
    };

    // "A:B,C:D" of cell indexes, or "auto"; none when malformed or when a pair names one cell twice.
    static std::optional<Options> parseMoves(const std::string& text, Options options);
    // Why a board of that many columns and rows cannot make the swap of cells a and b (off the
    // board, not neighbours), as the level runner says it; empty when it can.
    static std::string moveRefusal(std::int32_t a, std::int32_t b, std::int32_t width, std::int32_t height);
    // Where a lesson step waits to be tapped: the middle of its highlight, when one of its finish
    // triggers is a tap on it; none for a step closed otherwise or without a highlight.
    static std::optional<Point> lessonTap(const TutorialStepData& step, const std::optional<Rectangle>& highlight);

    LevelBot(Options options, std::function<void(const std::string& json)> report);
    ~LevelBot();

    // Once a frame; the drag to play now, if any.
    std::optional<Drag> frame(StartupRunner& runner);
    bool unknownLevel() const { return _unknownLevel; }
    bool done() const { return _done; }
    // Done without the level opening, ending or the map settling after it in time; failure()
    // says which.
    bool unsettled() const { return _unsettled; }
    const std::string& failure() const { return _failure; }
    // A listed swap the board cannot make: the run is done; the text names the item.
    const std::string& refusedMove() const { return _refusedMove; }
    // The level waits on the player and the bot has nothing to give: the out-of-moves offer is
    // up, or every listed swap has been played and the board takes touches again.
    bool waitsForPlayer() const { return _waitsForPlayer; }
    // A save of the profile is due or being written: the run may end only once it is on disk.
    static bool savePending(StartupRunner& runner);
    // The stage point in the middle of a board cell (row * width + column) of the open level;
    // none without a level or for a negative cell.
    static std::optional<Point> cellCentre(StartupRunner& runner, std::int32_t cell);
    // The open level's board waits for the player's touch: no turn is being played.
    static bool boardTakesTouches(StartupRunner& runner);

private:
    void watch(UserData& user);
    std::optional<Drag> nextMove(StartupRunner& runner);
    // Whether an open lesson waits for a tap; `tap` is set on the frames it is due, paced as the
    // moves are.
    bool lessonWaitsForTap(StartupRunner& runner, std::optional<Drag>& tap);
    // After the level's end: whether the map stands with nothing opening over it.
    static bool mapSettled(StartupRunner& runner);
    // Before the named level: the map's story is over, nothing of it is open.
    static bool mapQuiet(StartupRunner& runner);
    // Opens the named level once the map is quiet; a tap for a story dialog meanwhile.
    std::optional<Drag> openLevel(StartupRunner& runner, StartLevelController& start);
    // Whether waiting for the map's story ends in the named level.
    bool storyLeadsToLevel() const;
    // A story dialog over the map reads on with a tap in the middle, a tap a second.
    std::optional<Drag> dialogTap(StartupRunner& runner);
    // The tap a won level's finale waits for, once its prompt has been up a moment.
    std::optional<Drag> finaleTap(StartupRunner& runner);
    // A tap on a named button of a window a level's end opens (the offer of moves, the offer to
    // play again), or on the window itself for an empty name, once the window is up.
    std::optional<Drag> offerTap(StartupRunner& runner, std::string_view window, const char* button);
    // Reports the level-end line kept back while the offer of moves was open.
    void tellPending();

    Options _o;
    std::function<void(const std::string&)> _report;
    UserData* _user = nullptr;
    ListenerId _endListener = 0;
    bool _pressedPlay = false;
    int _promptFrames = 0;
    bool _started = false;
    // The level played is open or opening.
    bool _opened = false;
    bool _unknownLevel = false;
    bool _ended = false;
    bool _done = false;
    bool _unsettled = false;
    bool _waitsForPlayer = false;
    int _offerFrames = 0;
    int _savingFrames = 0;
    std::string _pendingLine;
    bool _finaleSeen = false;
    bool _waitingForTurn = false;
    int _framesUp = 0;
    int _idleFrames = 0;
    int _mapFrames = 0;
    int _dialogFrames = 0;
    int _framesSinceEnd = 0;
    double _endedAt = 0;
    int _lessonFrames = 0;
    int _quietFrames = 0;
    int _framesBeforeLevel = 0;
    std::size_t _nextListed = 0;
    int _framesOpening = 0;
    int _framesInAll = 0;
    int _framesPlaying = 0;
    bool _screenSeen = false;
    std::string _failure;
    std::string _refusedMove;
};

} // namespace wsp
