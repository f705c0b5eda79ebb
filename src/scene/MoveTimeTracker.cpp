/*
 * Measures how long the player takes over moves and sends the figures as one statistics record.
 * init() must come first, since the waits and pauses do nothing without it; startWait() then
 * starts the clocks and endWait() files the elapsed time under its reason. Time between stop() and
 * play() is subtracted, with nested pauses counted by depth. destruct() sends the record and
 * resets the tracker.
 */
#include "scene/MoveTimeTracker.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>

#include "core/IBaseController.h"
#include "core/ISystemController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "platform/app/Runtime.h"

namespace wsp {

namespace {

// Halves upward, as the record's averages and medians are rounded.
int64_t roundHalfUp(int64_t numerator, int64_t denominator) {
    // Floors (2n + d) / 2d, for a positive denominator. Division in C++ cuts toward zero, so
    // negatives take their own branch: 5/2 gives 3 and -5/2 gives -2.
    const int64_t twice = 2 * numerator + denominator;
    const int64_t divisor = 2 * denominator;
    return twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor);
}

} // namespace

MoveTimeTracker::MoveTimeTracker(Clock clock) : _clock(std::move(clock)) {}

// Detaches because the listeners capture this. Nothing is sent here; that happens in destruct().
MoveTimeTracker::~MoveTimeTracker() { detachRuntime(); }

void MoveTimeTracker::init(IBaseController* baseController, EventDispatcher* runtime) {
    ISystemController* system = baseController != nullptr ? baseController->systemController() : nullptr;
    _statisticController = system != nullptr ? system->statisticController() : nullptr;
    // Runs before _runtime is replaced, so a repeated init() takes the listeners off the runtime
    // they were added to.
    detachRuntime();
    _runtime = runtime;
    if (_runtime != nullptr) {
        _deactivateListener = _runtime->addEventListener(Runtime::DEACTIVATE, [this](const Event&) { stop(); });
        _activateListener = _runtime->addEventListener(Runtime::ACTIVATE, [this](const Event&) { play(); });
    }
    log(LOG_NAME, "init");
    _inited = true;
}

// The fail clock restarts at each wait, the success clock only after a success, booster or
// tutorial. With waits at 1000 and 2000, a fail at 1400 and a success at 2600, the fail takes 400
// and the success 1600, counted from the first wait.
void MoveTimeTracker::startWait(std::span<const CommandArgument> possibleMoves) {
    if (!_inited) return;
    const int64_t t = now();
    _startTimeForFailMove = t;
    _stoppedTimeForFailMove = 0;
    if (_needToStartSuccessTracking) {
        _startTimeForSuccessMove = t;
        _stoppedTimeForSuccessMove = 0;
    }
    if (possibleMoves.empty() || !possibleMoves.front().is<CommandArgument::VectorInt>()) return;
    const auto& moves = possibleMoves.front().as<CommandArgument::VectorInt>();
    // Each -1 in the list counts as one possible move, so 3, 4, -1, 7, 8, -1 gives 2, not 6.
    const auto count = static_cast<int64_t>(std::count(moves.begin(), moves.end(), -1));
    log(LOG_NAME, "startWait! possible movesCount = " + std::to_string(count));
    _possibleMoves.push_back(count);
}

void MoveTimeTracker::endWait(std::string_view reasonType, bool ignoreNext) {
    if (!_inited) return;
    // The call after one made with ignoreNext is dropped whole, whatever its reason, and its own
    // ignoreNext is not read.
    if (_ignoreNext) {
        _ignoreNext = false;
        return;
    }
    _ignoreNext = ignoreNext;
    const int64_t t = now();
    int64_t time = 0;
    if (reasonType == TYPE_FAIL) {
        // Finished pauses are in the stopped sum; one still open is added by runningPause().
        time = t - _startTimeForFailMove - _stoppedTimeForFailMove - runningPause(_startTimeForFailMove);
        _failTime.push_back(time);
        _stoppedTimeForFailMove = 0;
        _needToStartSuccessTracking = false;
    } else if (reasonType == TYPE_SUCCESS || reasonType == TYPE_BOOSTER || reasonType == TYPE_TUTORIAL) {
        time = t - _startTimeForSuccessMove - _stoppedTimeForSuccessMove - runningPause(_startTimeForSuccessMove);
        (reasonType == TYPE_SUCCESS   ? _successTime
         : reasonType == TYPE_BOOSTER ? _boosterTime
                                      : _tutorialTime)
            .push_back(time);
        _stoppedTimeForSuccessMove = 0;
        _needToStartSuccessTracking = true;
    } else {
        log(LOG_NAME, "unknown type not counted:", std::string(reasonType));
        return;
    }
    log(LOG_NAME, "PUSH TIME = " + std::to_string(time) + " FOR TYPE = " + std::string(reasonType));
}

int64_t MoveTimeTracker::runningPause(int64_t since) const {
    if (_pauseDepth == 0) return 0;
    // Only the part of the pause after the clock's start counts: paused at 100, started at 150 and
    // read at 180 gives 30, not 80.
    return now() - std::max(_pauseStarted, since);
}

void MoveTimeTracker::stop() {
    if (!_inited) return;
    // Only the outermost stop() marks the time, and only the matching last play() closes the
    // pause.
    if (_pauseDepth++ == 0) {
        _pauseStarted = now();
        log(LOG_NAME, "stop");
    }
}

void MoveTimeTracker::play() {
    if (!_inited || _pauseDepth == 0) return;
    if (_pauseDepth > 1) {
        --_pauseDepth;
        return;
    }
    // Both sums are taken while the depth is still 1, because runningPause() returns 0 once it is
    // cleared.
    _stoppedTimeForFailMove += runningPause(_startTimeForFailMove);
    _stoppedTimeForSuccessMove += runningPause(_startTimeForSuccessMove);
    _pauseDepth = 0;
    log(LOG_NAME, "play");
}

void MoveTimeTracker::destruct() {
    detachRuntime();
    // Sent before the lists are cleared. A second call sends nothing, as _inited is false by then.
    if (_inited) send();
    _successTime.clear();
    _failTime.clear();
    _boosterTime.clear();
    _tutorialTime.clear();
    _possibleMoves.clear();
    _stoppedTimeForFailMove = 0;
    _stoppedTimeForSuccessMove = 0;
    _needToStartSuccessTracking = true;
    _ignoreNext = false;
    _pauseDepth = 0;
    _statisticController = nullptr;
    _inited = false;
}

void MoveTimeTracker::detachRuntime() {
    if (_runtime == nullptr) return;
    _runtime->removeEventListener(Runtime::DEACTIVATE, _deactivateListener);
    _runtime->removeEventListener(Runtime::ACTIVATE, _activateListener);
    _runtime = nullptr;
}

void MoveTimeTracker::send() {
    if (_statisticController == nullptr) return;
    Value record = Value::object({{"event_type", std::string(EVENT_TYPE)}});
    // Fills four fields in a row from the given number: put(5, ...) writes int5 to int8 as
    // average, median, 80th percentile and maximum. An empty list writes zeros.
    const auto put = [&record](int first, const std::vector<int64_t>& values) {
        record.set("int" + std::to_string(first), static_cast<double>(average(values)));
        record.set("int" + std::to_string(first + 1), static_cast<double>(median(values)));
        record.set("int" + std::to_string(first + 2), static_cast<double>(percentile80(values)));
        record.set("int" + std::to_string(first + 3), static_cast<double>(maximum(values)));
    };
    put(1, _successTime);
    put(5, _failTime);
    put(9, _possibleMoves);
    record.set("int13", static_cast<double>(average(_tutorialTime)));
    record.set("int14", static_cast<double>(average(_boosterTime)));
    record.set("int16", static_cast<double>(_failTime.size()));
    _statisticController->sendExtraEvent(std::move(record));
}

int64_t MoveTimeTracker::average(const std::vector<int64_t>& values) {
    if (values.empty()) return 0;
    return roundHalfUp(std::accumulate(values.begin(), values.end(), int64_t{0}),
                       static_cast<int64_t>(values.size()));
}

// Takes a copy, so sorting leaves the caller's list in order. An even count averages the middle
// two, rounding halves up: 1 and 2 give 2.
int64_t MoveTimeTracker::median(std::vector<int64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return roundHalfUp(values[middle - 1] + values[middle], 2);
}

// The index stays below the count for any non-empty list: ten values give position 8, one value
// gives position 0.
int64_t MoveTimeTracker::percentile80(std::vector<int64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // floor(0.8 * count) in integers, so five values give position 4 exactly.
    return values[values.size() * 8 / 10];
}

int64_t MoveTimeTracker::maximum(const std::vector<int64_t>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace wsp
