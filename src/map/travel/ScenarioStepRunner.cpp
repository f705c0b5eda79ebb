/*
 * Plays scenarios step by step through the host and the scheduler. addScenarioProcess starts a
 * scenario or queues it, and nextStepProcess takes its steps one at a time to runAction, whose
 * answer tells whether the story goes on now or a later callback moves it on. When the steps run
 * out, onScenarioEnded hands over to the host, and finishScenario then writes the gathered decor
 * records into the map data and starts the next queued scenario or ends the chain. Callbacks may
 * come late, so they check that the runner is alive, and several also check that their step or
 * record is still the current one.
 */
#include "map/travel/ScenarioStepRunner.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/Logger.h"
#include "core/utils/ArrayUtils.h"
#include "map/CustomComponentNames.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/ScenarioPrototype.h"
#include "map/ScenarioStepPrototype.h"
#include "map/ScenarioStepType.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/travel/DecorChangeHelperData.h"
#include "map/travel/IScenarioStepHost.h"

namespace wsp {

namespace {

constexpr char DIALOG_CLOSE_EVENT[] = "dialogCloseEvent";
constexpr char MOVIE_CLOSE_EVENT[] = "componentMovieCloseEvent";
constexpr char TAKE_REWARD[] = "component_take_reward";
constexpr char SAVE_AND_SHOW_AFTER_FLY[] = "take_save_and_show_after_fly";

// The parts are views into the given text and live no longer than it does. Empty parts are kept,
// so "1||2" counts as three.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Gives a value only if the whole text is one finite number: " 120 " is 120, while "12a", "inf"
// and an empty text give nothing. The spaces go first because from_chars does not skip them.
std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The reference lives as long as the optional passed in. Where a temporary is passed, the string
// must be copied in the same statement, as repairMapItem does for the ident.
const std::string& text(const std::optional<std::string>& value) {
    static const std::string empty;
    return value ? *value : empty;
}

} // namespace

ScenarioStepRunner::ScenarioStepRunner(IScenarioStepHost& host, Scheduler& scheduler, Random random)
    : _host(host), _scheduler(scheduler), _random(std::move(random)) {}

// The scheduler may be gone first at shutdown; the scheduled calls check that this object is alive.
ScenarioStepRunner::~ScenarioStepRunner() = default;

// The wrapped calls use a bare this. The weak hold on _alive turns them into nothing once the
// runner is gone, so calls given to the host or the scheduler should pass through here.
std::function<void()> ScenarioStepRunner::guarded(std::function<void()> call) {
    std::weak_ptr<int> alive = _alive;
    return [alive, call = std::move(call)] {
        if (!alive.expired()) call();
    };
}

// An absent or empty value means no curve and is not logged. "0|0|1|1" gives a curve; "0|0.5|1|1"
// stops at the second part, leaves one number and is refused with a log line.
std::optional<std::vector<double>> ScenarioStepRunner::parseCurve(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    const auto parts = split(*value, '|');
    std::vector<double> curve;
    for (std::string_view part : parts) {
        const auto n = number(part);
        if (!n || *n != std::floor(*n)) break;
        curve.push_back(*n);
    }
    if (parts.size() != 4 || curve.size() != 4) {
        log(LOG_NAME, "durationGraphic is not four whole numbers, no curve: " + *value);
        return std::nullopt;
    }
    return curve;
}

// "120|-40" gives the point (120, -40). A third part or a part that is not a number gives nothing,
// and the caller logs it and skips the step.
std::optional<Point> ScenarioStepRunner::parsePoint(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const auto parts = split(*value, '|');
    if (parts.size() != 2) return std::nullopt;
    const auto x = number(parts[0]);
    const auto y = number(parts[1]);
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

// --- handing over and starting

void ScenarioStepRunner::addScenarioProcess(Scenario scenario) {
    // Between a scenario's end and the quests' call back the next one waits too, so a start
    // scenario handed over by the quest rules plays right after.
    if (_currentScenario || _awaitingContinuation) {
        _scenariosQueue.push_back(std::move(scenario));
        return;
    }
    // The HUD fades out once for a whole chain: queued scenarios start from finishScenario without
    // coming here, and terminateScenario fades it back in.
    _host.fadeHud(0, HUD_FADE_SECONDS);
    runScenario(std::move(scenario));
}

void ScenarioStepRunner::runScenario(Scenario scenario) {
    _scenarioIsRunning = true;
    _host.showComponent(CustomComponentNames::COMPONENT_CINEMA);
    _host.hideVideoAdButtonForScenario();
    _host.scenarioStarted();
    _currentScenario = std::move(scenario);
    // A null scenario still goes through the usual ending, so the queue moves on and the HUD comes
    // back.
    if (!_currentScenario) {
        onScenarioEnded();
        return;
    }
    // The steps are copied because nextStepProcess takes them off the front; the scenario itself
    // must stay whole.
    _scenarioSteps.assign(_currentScenario->m_steps().begin(), _currentScenario->m_steps().end());
    _stepIndex = 0;
    if (zoomResetStands()) {
        _host.tweenZoom(1, ZOOM_RESET_SECONDS, nullptr);
        scheduleNext(ZOOM_RESET_SECONDS);
        return;
    }
    nextStepProcess();
}

// Tells whether the map goes back to scale 1 before the first step. The search runs up to the
// first waiting step, passing over change_map: a zoom found by then sets the scale itself, so a
// reset would only delay it. With the scale off 1, a play_animation that does not wait followed by
// a zoom needs no reset, while a waiting dialog followed by a zoom gets one.
bool ScenarioStepRunner::zoomResetStands() const {
    if (std::abs(_host.mapScale() - 1) <= ZOOM_RESET_TOLERANCE) return false;
    for (const Step& step : _scenarioSteps) {
        if (!step) continue;
        const std::string& type = text(step->m_type());
        if (type == ScenarioStepType::ZOOM) return false;
        if (step->m_waitForEnd() && type != ScenarioStepType::CHANGE_MAP) break;
    }
    return true;
}

// --- stepping

void ScenarioStepRunner::scheduleNext(double seconds) {
    _scheduler.delayCall(Scheduler::CallKey(&_nextStepKey), seconds, guarded([this] { nextStepProcess(); }));
}

void ScenarioStepRunner::scheduleNextByFrames(double frames) {
    _scheduler.delayCallByFrames(Scheduler::CallKey(&_nextStepKey), frames, guarded([this] { nextStepProcess(); }));
}

// Drops the calls of both scheduleNext and scheduleNextByFrames, which share this key. The delay
// before a step is set without the key and is not dropped here; its own check of step and scenario
// covers a change in the meantime.
void ScenarioStepRunner::cancelScheduledSteps() { _scheduler.removeDelayedCalls(Scheduler::CallKey(&_nextStepKey)); }

// In the fast debug mode no step waits, whatever its data says.
bool ScenarioStepRunner::waits(const ScenarioStepPrototype& step) const {
    return step.m_waitForEnd() && !debug_FastScenariosSkip;
}

void ScenarioStepRunner::nextStepProcess() {
    // A step counts as passed when the next one is asked for, not when it starts, so the step
    // under way is normally missing from the list.
    if (_currentScenarioStep) _passedStepsDuringCurrentScenario.push_back(_currentScenarioStep);
    // A step is passed once, also when the next scenario of the chain takes its first step.
    _currentScenarioStep = nullptr;
    while (!_scenarioSteps.empty() && !_scenarioSteps.front()) {
        log(LOG_NAME, "missing scenario step skipped");
        _scenarioSteps.pop_front();
        // Missing steps are counted too, so the index keeps matching the step's place in the
        // scenario.
        ++_stepIndex;
    }
    if (_scenarioSteps.empty()) {
        onScenarioEnded();
        return;
    }
    Step step = std::move(_scenarioSteps.front());
    _scenarioSteps.pop_front();
    _currentScenarioStep = step;
    const std::size_t index = _stepIndex++;
    const Scenario scenario = _currentScenario;
    auto run = [this, step, index, scenario] {
        // After a delay the story may have moved on; the step then must not run, or it would play
        // out of turn and push the story forward a second time.
        if (_currentScenarioStep != step || _currentScenario != scenario) return;
        if (text(scenario->m_ident()) == RECORD_SCENARIO) _host.sendLoadingEvent(RECORD_PREFIX + std::to_string(index));
        runCurrentScenarioStep(step);
    };
    if (step->m_delay() > 0) {
        _scheduler.delayCall(step->m_delay(), guarded(std::move(run)));
        return;
    }
    run();
}

void ScenarioStepRunner::runCurrentScenarioStep(const Step& step) {
    const bool wait = waits(*step);
    const Goes goes = runAction(step, wait);
    // This and nextStepProcess call each other, so steps that go on at once run nested inside this
    // call. Code added after it would run only when those later steps have returned.
    if (goes == Goes::OnNow || (goes == Goes::AsItWaits && !wait)) nextStepProcess();
}

// OnNow goes on even if the step waits, for steps that are skipped or leave nothing to wait for.
// AsItWaits goes on at once unless the step waits, in which case the branch must already have
// arranged the next call. Returned leaves it to a callback whatever wait says. A branch that
// breaks this stalls the story or advances it twice.
ScenarioStepRunner::Goes ScenarioStepRunner::runAction(const Step& step, bool wait) {
    const std::string& type = text(step->m_type());
    const std::string& data = text(step->m_data());
    // Parsed just for the types that use it, so a bad curve on another step is not logged.
    // curvePtr points to this local and is valid only during the call.
    const std::optional<std::vector<double>> curve =
        type == ScenarioStepType::ZOOM || type.starts_with("move_camera") ? parseCurve(step->m_durationGraphic())
                                                                          : std::nullopt;
    const std::vector<double>* curvePtr = curve ? &*curve : nullptr;
    auto next = guarded([this] { nextStepProcess(); });

    if (type == ScenarioStepType::UNLOCK_MAP) {
        if (UserTempMapData* state = _host.mapData()) state->unlockMap(modelKey(), data);
        return Goes::OnNow;
    }
    if (type == ScenarioStepType::ZOOM) {
        const auto percent = number(data);
        if (!percent) {
            log(LOG_NAME, "zoom step skipped, not a number: " + data);
            return Goes::OnNow;
        }
        // The data is a percentage: "120" zooms to 1.2.
        _host.tweenZoom(*percent / 100, step->m_duration(), curvePtr);
        if (wait) scheduleNext(step->m_duration());
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::SHOW_DIALOG || type == ScenarioStepType::SHOW_RANDOM_DIALOG) {
        if (debug_FastScenariosSkip) return Goes::OnNow;
        const std::string ident = type == ScenarioStepType::SHOW_DIALOG
                                      ? data
                                      : ArrayUtils::getRandomElementFromStringifiedArray(data, ",", _random);
        _host.showComponent(CustomComponentNames::COMPONENT_DIALOG, ident);
        if (wait) _host.listenOnceToComponent(CustomComponentNames::COMPONENT_DIALOG, DIALOG_CLOSE_EVENT, next);
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::MOVIE) {
        if (debug_FastScenariosSkip) return Goes::OnNow;
        _host.showComponent(CustomComponentNames::COMPONENT_MOVIE, Value::array({data, step->m_skippable()}));
        if (wait) _host.listenOnceToComponent(CustomComponentNames::COMPONENT_MOVIE, MOVIE_CLOSE_EVENT, next);
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::REPAIR_MAP_ITEM) return repairStep(step, wait);
    if (type == ScenarioStepType::UPDATE_EVENT_OBJECT) return eventObjectStep(step, wait);
    if (type == ScenarioStepType::CHARACTER_ACTION) {
        const double frames = _host.changeCharacter(*step);
        // A count that is not finite or not above 0 becomes 0, so a waiting step still goes on,
        // through the scheduler.
        if (wait) scheduleNextByFrames(std::isfinite(frames) && frames > 0 ? frames : 0);
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::MOVE_CAMERA_ON_ITEM) {
        _host.scrollMapToMapItem(data, step->m_duration(), curvePtr);
        if (wait) scheduleNext(step->m_duration());
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::MOVE_CAMERA_ON_POINT || type == ScenarioStepType::MOVE_CAMERA_NO_BORDERS) {
        const auto point = parsePoint(step->m_data());
        if (!point) {
            log(LOG_NAME, type + " step skipped, not a point \"x|y\": " + data);
            return Goes::OnNow;
        }
        _host.scrollMapToPoint(*point, step->m_duration(), type == ScenarioStepType::MOVE_CAMERA_NO_BORDERS, curvePtr);
        if (wait) scheduleNext(step->m_duration());
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::PLAY_ANIMATION) {
        const std::string& map = text(step->m_map());
        // The item belongs to another map, so there is nothing to play and no record is kept.
        if (!map.empty() && map != _host.getCurrentDisplayingMapIdent()) return Goes::OnNow;
        auto record = std::make_shared<DecorChangeHelperData>();
        record->nextAnimation = text(step->m_animAfterCast());
        record->itemUserData = _host.mapData() != nullptr ? _host.mapData()->getItemDataByIdent(data) : nullptr;
        record->scenario = step;
        record->map = _host.getCurrentDisplayingMapIdent();
        // The label is played now, but the map data takes it only when applyChangeDecorDatas runs
        // at the scenario's end.
        _changeDecorDatas.push_back(record);
        // A label played by several characters of that name calls back for each; the step goes on once.
        auto once = std::make_shared<bool>(false);
        IScenarioStepHost::Callback played;
        if (wait) {
            played = [once, next] {
                if (std::exchange(*once, true)) return;
                next();
            };
        }
        _host.playAnimation(data, record->nextAnimation, true, std::move(played));
        return Goes::AsItWaits;
    }
    if (type == ScenarioStepType::CHANGE_MAP) {
        if (data == _host.getCurrentDisplayingMapIdent()) return Goes::OnNow;
        // Added before the load, so the passed steps already contain the change of map while the
        // new map is being loaded.
        _passedStepsDuringCurrentScenario.push_back(step);
        _host.loadMapByIdent(data, next);
        return Goes::Returned;
    }
    if (type == ScenarioStepType::SHOW_TEXT || type == ScenarioStepType::SOMETIMES_LATER) {
        if (type == ScenarioStepType::SHOW_TEXT) {
            _host.showChapterText(data, step->m_duration());
        } else {
            _host.showTextOnBlack(data, step->m_duration());
        }
        if (wait) scheduleNext(step->m_duration());
        return Goes::AsItWaits;
    }
    // A copied choice has nothing to play here; ScenarioReplay applies it when it rebuilds the
    // map's state.
    if (type != ScenarioStepType::COPY_CHOICE) log(LOG_NAME, "scenario step of unknown type skipped: " + type);
    return Goes::OnNow;
}

// --- repairs and decor choices

ScenarioStepRunner::Goes ScenarioStepRunner::repairStep(const Step& step, bool wait) {
    const std::string& ident = text(step->m_data());
    // Without the item no repair would start and its end would never come, so even a waiting step
    // goes on.
    if (!_host.checkMapItemExist(ident)) return Goes::OnNow;
    // The listener must stand before the repair starts, or an end announced during that very call
    // would be missed and the story would stop here.
    if (wait) _host.listenOnceToRepairComplete(guarded([this] { nextStepProcess(); }));
    auto record = std::make_shared<DecorChangeHelperData>();
    record->nextAnimation = text(step->m_animAfterCast());
    record->nextAnimationVariant = std::nullopt;
    record->itemUserData = _host.mapData() != nullptr ? _host.mapData()->getItemDataByIdent(ident) : nullptr;
    record->scenario = step;
    record->chooseVariants = step->m_choseVariants();
    record->fromUserTap = false;
    record->map = _host.getCurrentDisplayingMapIdent();
    record->waitForEnd = wait;
    // The same step field has two uses: the image of the looks when the player chooses, the cast
    // animation otherwise.
    if (record->chooseVariants) {
        record->variantsImageIdent = text(step->m_animCast());
    } else {
        record->castAnimation = text(step->m_animCast());
    }
    _changeDecorDatas.push_back(record);
    if (!record->chooseVariants) {
        repairMapItem(*record, -1);
        return Goes::AsItWaits;
    }
    // The callback is stored in the record itself; a strong hold on the record would form a cycle
    // and keep it alive for good.
    std::weak_ptr<DecorChangeHelperData> weak = record;
    record->callback = [this, alive = std::weak_ptr<int>(_alive), weak, wait](DecorChangeHelperData& data, int variant) {
        if (alive.expired()) return;
        // Locked before the repair, which may lead on to the scenario's end and the clearing of
        // the records; the record is still read afterwards.
        const auto kept = weak.lock();
        repairMapItem(data, variant);
        // Only a waiting step listens for the repair's end; one that does not wait goes on here.
        if (!wait && kept && kept->scenario == _currentScenarioStep) nextStepProcess();
    };
    _host.showDecorChoice(record);
    return Goes::Returned;
}

void ScenarioStepRunner::repairMapItem(DecorChangeHelperData& record, int selectedVariant) {
    const std::string ident = record.itemUserData ? record.itemUserData->itemIdent : text(record.scenario ? record.scenario->m_data() : std::nullopt);
    const std::shared_ptr<MapItemPrototype> proto = _host.mapItemPrototype(ident);
    if (record.chooseVariants) {
        // This refers into nextAnimationVariant, so it must be read and logged before the fallback
        // below assigns a new label there.
        const std::string& label = text(record.nextAnimationVariant);
        // The look is the label's last digit: "roof_v2" gives 2. Anything outside 1 to 3 goes to
        // the fallback, which takes the tapped look or, failing that, look 1.
        int variant = label.empty() ? 0 : label.back() - '0';
        if (variant < 1 || variant > 3) {
            // The window always preselects; a record without a readable variant takes the one tapped.
            log(LOG_NAME, "decor choice without a variant label, taking " + std::to_string(selectedVariant) + ": " + label);
            variant = selectedVariant >= 1 && selectedVariant <= 3 ? selectedVariant : 1;
            record.nextAnimationVariant = record.nextAnimation + "_v" + std::to_string(variant);
        }
        if (MapModuleUserData* user = _host.user()) {
            // The saved look is what ScenarioReplay reads back to rebuild the label.
            user->setDecorVariant(modelKey(), _host.getCurrentDisplayingMapIdent(), ident, variant);
        }
        if (record.itemUserData) record.itemUserData->m_choice(modelKey(), record.nextAnimationVariant);
        _host.showDecorChoseAnimation(proto, record.nextAnimation, selectedVariant, true);
        return;
    }
    // A plain repair has no looks, so a choice left from before is cleared.
    if (record.itemUserData) record.itemUserData->m_choice(modelKey(), std::nullopt);
    const bool moveCamera = record.scenario ? record.scenario->m_moveCameraWithFairy() : true;
    _host.showRepairAnimation(proto, record.castAnimation, record.nextAnimation, moveCamera);
}

// Shows a look before it is confirmed. Unlike repairMapItem it saves nothing, neither for the user
// nor in the item.
void ScenarioStepRunner::handleDecorVariantSelect(DecorChangeHelperData& data, int selectedVariant) {
    const std::string ident = data.itemUserData ? data.itemUserData->itemIdent : text(data.scenario ? data.scenario->m_data() : std::nullopt);
    _host.showDecorChoseAnimation(_host.mapItemPrototype(ident), data.nextAnimation, selectedVariant, false);
}

// --- the event object

ScenarioStepRunner::Goes ScenarioStepRunner::eventObjectStep(const Step& step, bool wait) {
    EventData* event = _host.enteredMapEvent();
    if (event == nullptr) {
        log(LOG_NAME, "update_event_object outside an event map skipped");
        return Goes::OnNow;
    }
    if (!_host.checkMapItemExist(EVENT_ITEM)) return Goes::OnNow;
    auto record = std::make_shared<DecorChangeHelperData>();
    const int current = event->m_currentStage();
    const int displaying = event->m_displayingStage();
    record->nextAnimation = "stage_" + std::to_string(current);
    // With current stage 3 and displayed stage 2 the cast is "idle_3", leading to "stage_3". If
    // the current stage is not ahead, as with 1 and 3, the cast is "rewind_3", leading to
    // "stage_1".
    record->castAnimation = current > displaying ? "idle_" + std::to_string(current) : "rewind_" + std::to_string(displaying);
    record->itemUserData = _host.mapData() != nullptr ? _host.mapData()->getItemDataByIdent(EVENT_ITEM) : nullptr;
    record->scenario = step;
    record->map = _host.getCurrentDisplayingMapIdent();
    record->waitForEnd = wait;
    updateEventItem(record);
    return Goes::AsItWaits;
}

void ScenarioStepRunner::updateEventItem(const Record& record) {
    if (_eventDecorTempData) {
        log(LOG_NAME, "event object updated while an update runs; the first one ends now");
        Record first = _eventDecorTempData;
        // The earlier update jumps straight to its final label. Its callbacks still to come find
        // another record in _eventDecorTempData and do nothing.
        _host.playAnimation(EVENT_ITEM, first->nextAnimation, true, nullptr);
        _eventDecorTempData = nullptr;
    }
    // Set before the cast plays, because onEventCastEnd ignores a record that is not the current
    // one.
    _eventDecorTempData = record;
    EventData* event = _host.enteredMapEvent();
    std::string cast = record->castAnimation;
    if (event != nullptr && event->m_maxShowedStage() < event->m_currentStage() &&
        _host.getEventStageRewards(*event, event->m_displayingStage()).size() > 0) {
        // The suffix goes on the local copy only; handler_eventRewardsTaken builds
        // "_reward_disappear" from the plain cast name in the record.
        cast += "_reward";
    }
    _host.playAnimation(EVENT_ITEM, cast, false, guarded([this, record] { onEventCastEnd(record); }));
}

void ScenarioStepRunner::onEventCastEnd(const Record& record) {
    if (_eventDecorTempData != record) return;
    EventData* event = _host.enteredMapEvent();
    Value rewards;
    if (event != nullptr && event->m_maxShowedStage() < event->m_currentStage()) {
        // Asked for again here, as the cast has taken time and the event may have changed or be
        // gone. With no rewards the update ends without the reward window.
        rewards = _host.getEventStageRewards(*event, event->m_displayingStage());
    }
    if (rewards.size() == 0) {
        _host.playAnimation(EVENT_ITEM, record->nextAnimation, true, nullptr);
        endEventUpdate(record);
        return;
    }
    // Paired with lowerCashCounter in handler_eventRewardsTaken, which runs when the reward window
    // calls back. A waiting step goes on only through that callback.
    _host.raiseCashCounter();
    Value params = Value::object();
    params.set("rewards", std::move(rewards));
    auto taken = guarded([this, record] { handler_eventRewardsTaken(record); });
    params.set("callback", Value(Value::Callable([taken](const Value::Array&) {
                   taken();
                   return Value();
               })));
    params.set("saveProcessType", SAVE_AND_SHOW_AFTER_FLY);
    _host.showComponent(TAKE_REWARD, std::move(params));
}

void ScenarioStepRunner::handler_eventRewardsTaken(const Record& record) {
    if (_eventDecorTempData != record) return;
    _host.lowerCashCounter();
    _host.playAnimation(EVENT_ITEM, record->castAnimation + "_reward_disappear", false, guarded([this, record] {
                            // Another update may have started while the rewards faded, and its
                            // label must not be overwritten.
                            if (_eventDecorTempData != record) return;
                            _host.playAnimation(EVENT_ITEM, record->nextAnimation, true, nullptr);
                            endEventUpdate(record);
                        }));
}

void ScenarioStepRunner::endEventUpdate(const Record& record) {
    // Cleared before the story goes on, since the next step may update the event object again and
    // would otherwise count as overlapping. The record passed in must therefore not be a reference
    // to _eventDecorTempData itself.
    _eventDecorTempData = nullptr;
    if (record->waitForEnd && record->scenario == _currentScenarioStep) nextStepProcess();
}

// --- the end of a scenario and of a chain

void ScenarioStepRunner::onScenarioEnded() {
    // Set before the host is called, as it may call back at once and finishScenario does nothing
    // without the flag. Until then it also makes addScenarioProcess queue new scenarios.
    _awaitingContinuation = true;
    _host.keepTemporaryMap();
    _host.handleScenarioCompleted(guarded([this] { finishScenario(); }));
}

void ScenarioStepRunner::finishScenario() {
    // The quests call back once; a second call would start the queue twice.
    if (!std::exchange(_awaitingContinuation, false)) return;
    _currentScenario = nullptr;
    // Done before the next queued scenario starts, so that one finds the labels this one left.
    applyChangeDecorDatas();
    if (!_scenariosQueue.empty()) {
        Scenario next = std::move(_scenariosQueue.front());
        // Taken off the queue first, because runScenario may reach this method again before it
        // returns.
        _scenariosQueue.pop_front();
        runScenario(std::move(next));
        return;
    }
    // A true answer leaves the ending to the callback; otherwise the chain ends right here.
    // Atlases are reloaded once per chain, not between queued scenarios.
    if (_host.reloadAtlases(guarded([this] { terminateScenario(true); }))) return;
    terminateScenario(false);
}

// Records are applied in the order they were made, so the last one for an item wins. For a
// confirmed look the item gets "roof" as its animation and "roof_v2" as its choice.
void ScenarioStepRunner::applyChangeDecorDatas() {
    for (const Record& record : _changeDecorDatas) {
        if (!record || !record->itemUserData) continue;
        record->itemUserData->m_animation(modelKey(), record->nextAnimation);
        record->itemUserData->m_choice(modelKey(), record->nextAnimationVariant);
    }
    _changeDecorDatas.clear();
}

void ScenarioStepRunner::terminateScenario(bool afterAtlasLoad) {
    if (afterAtlasLoad) _host.atlasesReloaded();
    if (_host.enteredMapEvent() != nullptr) _host.eventScenarioShown();
    _scenarioIsRunning = false;
    _currentScenario = nullptr;
    // Cleared only here, so the passed steps add up over the queued scenarios of a chain.
    _passedStepsDuringCurrentScenario.clear();
    _currentScenarioStep = nullptr;
    _host.fadeHud(1, HUD_FADE_SECONDS);
    // Called last, when the runner's state is already reset, so the host may hand over a new
    // scenario from inside this call.
    _host.scenarioTerminated();
}

} // namespace wsp
