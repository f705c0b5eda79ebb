#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/CommandArgument.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IBaseController;
class IStatisticController;

// How long the player thinks before each move of one level, by outcome, and how many moves the
// board offered at each wait; sent as one "timeTracker" record when the level scene goes. One per
// engine bridge (not process-wide), reading an injected millisecond clock.
//
// Pauses (the booster, hint and end-message windows, the application in the background) may
// overlap: they nest, the clock stops at the first stop() and runs again at the last play(); a
// play() without a pause is ignored. A wait that begins or ends inside a pause counts only the
// part of the pause that lies inside it, so no time is subtracted twice or from the wrong wait.
class MoveTimeTracker {
public:
    static constexpr std::string_view LOG_NAME = "MoveTimeTracker";
    static constexpr std::string_view TYPE_SUCCESS = "type_success";
    static constexpr std::string_view TYPE_FAIL = "type_fail";
    static constexpr std::string_view TYPE_BOOSTER = "type_booster";
    static constexpr std::string_view TYPE_TUTORIAL = "type_tutorial";
    static constexpr std::string_view EVENT_TYPE = "timeTracker";

    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    explicit MoveTimeTracker(Clock clock);
    ~MoveTimeTracker();
    MoveTimeTracker(const MoveTimeTracker&) = delete;
    MoveTimeTracker& operator=(const MoveTimeTracker&) = delete;

    // Starts tracking: the statistic controller of the chain's system controller receives the
    // record; the runtime (when given) pauses the clock on "deactivate" until "activate".
    void init(IBaseController* baseController, EventDispatcher* runtime = nullptr);
    // possibleMoves: arguments whose first is the engine's move list, each move closed by -1.
    void startWait(std::span<const CommandArgument> possibleMoves);
    void endWait(std::string_view reasonType, bool ignoreNext = false);
    void stop();
    void play();
    // Sends the record when tracking had started, then forgets the level.
    void destruct();

    bool inited() const { return _inited; }
    bool paused() const { return _pauseDepth > 0; }

    // The statistics of one list as the record carries them; 0 for an empty list.
    static int64_t average(const std::vector<int64_t>& values);
    static int64_t median(std::vector<int64_t> values);
    static int64_t percentile80(std::vector<int64_t> values);
    static int64_t maximum(const std::vector<int64_t>& values);

private:
    int64_t now() const { return _clock ? _clock() : 0; }
    // The part of the running pause that lies after `since`.
    int64_t runningPause(int64_t since) const;
    void detachRuntime();
    void send();

    Clock _clock;
    bool _inited = false;
    IStatisticController* _statisticController = nullptr;
    EventDispatcher* _runtime = nullptr;
    ListenerId _deactivateListener = 0;
    ListenerId _activateListener = 0;

    int64_t _startTimeForFailMove = 0;
    int64_t _stoppedTimeForFailMove = 0;
    int64_t _startTimeForSuccessMove = 0;
    int64_t _stoppedTimeForSuccessMove = 0;
    bool _needToStartSuccessTracking = true;
    bool _ignoreNext = false;
    int _pauseDepth = 0;
    int64_t _pauseStarted = 0;

    std::vector<int64_t> _successTime;
    std::vector<int64_t> _failTime;
    std::vector<int64_t> _boosterTime;
    std::vector<int64_t> _tutorialTime;
    std::vector<int64_t> _possibleMoves;
};

} // namespace wsp
