/*
 * Drives the running game from a list of script steps, called once a frame. frame() runs the
 * current step until it reports done, then moves on, in the same frame where it can. A step that
 * returns false is either still waiting or has failed, and the state tells which. Targets are
 * looked up again on every attempt, so no display object is held from one frame to the next. Frame
 * counts, start times and the level bot belong to the current step and are cleared when it
 * completes; limits are measured against them.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/LevelBot.h"
#include "app/StartupRunner.h"
#include "core/ApplicationServices.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/progress/ImageExternalProgressViewer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

constexpr const char* LOADING_SCREEN = "loading_screen";
// The one key under which a child called "cell_N" means a board cell rather than a named display
// object.
constexpr const char* BOARD = "component_game";

// Rounds up, so a short limit still takes a frame: 0.01 s is 0.6 frames and becomes 1, while 10 s
// becomes 600.
int framesOf(double seconds) {
    return static_cast<int>(std::ceil(seconds * ScriptPlayer::FRAMES_PER_SECOND));
}

std::string shortJson(const Value& value) {
    std::string text = value.toJson();
    // Keeps 117 characters and adds three dots, so a shortened text is exactly 120 long and
    // failure messages stay readable.
    if (text.size() > 120) text = text.substr(0, 117) + "...";
    return text;
}

} // namespace

bool ScriptPlayer::onScreen(const DisplayObject& object, Stage* stage) {
    if (stage == nullptr) return false;
    // Walks up to the stage, and one hidden or fully transparent ancestor is enough to refuse. An
    // object that is not attached runs out of parents with at null, which fails the comparison
    // with stage below.
    const DisplayObject* at = &object;
    for (; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) return false;
        if (at->isStage()) break;
    }
    if (at != stage) return false;
    const Rectangle bounds = object.getBounds(stage);
    return !bounds.isEmpty() && bounds.intersects(Rectangle{0, 0, stage->stageWidth(), stage->stageHeight()});
}

// Searches depth first, parents before their children, and does not test root itself. A match that
// is off screen does not end the search, since a copy further on may be visible; it is kept as the
// fallback so that callers can tell "there but not on screen" from "not there".
DisplayObject* ScriptPlayer::findNamed(DisplayObject& root, const std::string& name, Stage* stage) {
    DisplayObject* first = nullptr;
    std::function<DisplayObject*(DisplayObject&)> walk = [&](DisplayObject& object) -> DisplayObject* {
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
        if (container == nullptr) return nullptr;
        for (const DisplayObjectPtr& child : container->children()) {
            if (!child) continue;
            if (child->name() == name) {
                if (onScreen(*child, stage)) return child.get();
                if (first == nullptr) first = child.get();
            }
            if (DisplayObject* found = walk(*child)) return found;
        }
        return nullptr;
    };
    DisplayObject* found = walk(root);
    return found != nullptr ? found : first;
}

// The script is kept by reference and has to outlive the player. firstStep lets a restarted run go
// on from the nextStep() of the run before.
ScriptPlayer::ScriptPlayer(const InputScript& script, std::size_t firstStep, Host host)
    : _script(script), _h(std::move(host)), _next(firstStep) {}

// Defined here because the header only declares LevelBot, and destroying the unique_ptr needs the
// complete type.
ScriptPlayer::~ScriptPlayer() = default;

// Tries the loading screen first, then the launcher's own screens, then the open components. An
// empty child means the screen or window itself. If nothing is found, object is null and both
// flags stay false, which a wait for hidden counts as success.
ScriptPlayer::Found ScriptPlayer::find(const std::string& key, const std::string& child) const {
    Found found;
    StartupRunner* runner = _h.runner ? _h.runner() : nullptr;
    DisplayObject* object = nullptr;
    bool complete = true;
    bool covered = false;
    if (key == LOADING_SCREEN) {
        object = runner != nullptr ? runner->loadingScreen() : nullptr;
    } else if (_h.screen && (object = _h.screen(key)) != nullptr) {
        // One of the launcher's own screens.
    } else if (runner != nullptr && runner->componentManager().isOpened(key)) {
        const std::shared_ptr<BaseComponentViewer> viewer = runner->componentManager().takeComponent(key);
        object = viewer.get();
        // An unfinished show animation holds back shown but not onScreen, so a tap can reach a
        // window that a wait for shown would still be waiting for.
        complete = viewer != nullptr && viewer->isViewerComplete();
        // The native loading screen lies above the game and hides all of it while it is up, and
        // so does a level's loading overlay, going in and coming back.
        ImageExternalProgressViewer* loading = runner->loadingScreen();
        covered = (loading != nullptr && onScreen(*loading, _h.stage)) || runner->services().gamefieldLoaderDisplaying;
    }
    if (object != nullptr && boardCell(key, child)) {
        // A cell is there with the board, and shown while the board takes the player's touch.
        found.object = object;
        // The object reported is the whole board, so these flags say nothing about whether the
        // cell number exists on it; the tap finds that out from cellCentre.
        found.onScreen = !covered && onScreen(*object, _h.stage);
        found.shown = found.onScreen && complete && runner != nullptr && LevelBot::boardTakesTouches(*runner);
        return found;
    }
    if (object != nullptr && !child.empty()) object = findNamed(*object, child, _h.stage);
    if (object == nullptr) return found;
    found.object = object;
    found.onScreen = !covered && onScreen(*object, _h.stage);
    found.shown = found.onScreen && complete;
    return found;
}

// Finds the nearest window at or above whatever lies under the object's centre, then checks that
// the object belongs to that window. A caption over a button in the same window passes, because
// both share the window; a second window over the button does not. With nothing hit, or no window
// around the hit, the tap is allowed.
bool ScriptPlayer::takesTap(DisplayObject& object, Stage* stage) {
    if (stage == nullptr) return true;
    const Rectangle bounds = object.getBounds(stage);
    const DisplayObject* hit = stage->hitTest(Point{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    const DisplayObject* window = nullptr;
    for (const DisplayObject* at = hit; at != nullptr && window == nullptr; at = at->parent()) {
        if (at == &object) return true;
        if (dynamic_cast<const BaseComponentViewer*>(at) != nullptr) window = at;
    }
    if (window == nullptr) return true;
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == window || at == hit) return true;
    }
    return false;
}

ScriptPlayer::State ScriptPlayer::frame() {
    if (_state != State::Running) return _state;
    const auto& steps = _script.steps();
    const double now = _h.realSeconds ? _h.realSeconds() : 0;
    // A negative start marks a script that has not begun. Both clocks start at the first frame
    // rather than at construction, so the time before it does not count.
    if (_scriptStart < 0) _scriptStart = _stepStart = now;
    ++_scriptFrames;
    // The whole script's limit is checked before the step runs, and the failure is put on the step
    // that was current when time ran out.
    if (timeUp(SCRIPT_SECONDS, true) && _next < steps.size()) {
        fail(steps[_next], "the script did not end within " + std::to_string(static_cast<int>(SCRIPT_SECONDS)) + " s");
        return _state;
    }
    // Steps that are done at once run on in the same frame; an input waits for the next one, so
    // what it changed is seen by the step after it.
    while (_state == State::Running && _next < steps.size()) {
        const InputScript::Step& s = steps[_next];
        ++_stepFrames;
        // False covers both "not yet" and "failed"; after a failure the changed state also ends
        // the run on the next call.
        if (!step(s)) break;
        _bot.reset();
        // Counting is raised before step() is called, so a step sees 1 on its first attempt. Turn
        // and Screenshot rely on this.
        _stepFrames = 0;
        _stepStart = now;
        ++_next;
        if (s.kind == InputScript::StepKind::Tap || s.kind == InputScript::StepKind::Key || s.kind == InputScript::StepKind::Type ||
            s.kind == InputScript::StepKind::Play) {
            break;
        }
        // _next has already moved past this step, so after a restart nextStep() names the step
        // behind it and the restart is not repeated.
        if (s.kind == InputScript::StepKind::Quit || s.kind == InputScript::StepKind::Restart) {
            _state = s.kind == InputScript::StepKind::Quit ? State::Quit : State::Restart;
            if (_h.quit) _h.quit();
        }
    }
    // Tests for Running so that a quit, a restart or a failure on the last step keeps its own
    // state instead of becoming Finished.
    if (_state == State::Running && _next >= steps.size()) _state = State::Finished;
    return _state;
}

// Both measures have to be reached. With a 10 s limit, 600 frames run through in 2 real seconds
// are not enough, and neither are 10 real seconds with 300 frames. Without a real clock the frames
// decide alone.
bool ScriptPlayer::timeUp(double seconds, bool whole) const {
    if ((whole ? _scriptFrames : _stepFrames) < framesOf(seconds)) return false;
    if (!_h.realSeconds) return true;
    return _h.realSeconds() - (whole ? _scriptStart : _stepStart) >= seconds;
}

std::optional<std::int32_t> ScriptPlayer::boardCell(const std::string& key, const std::string& child) {
    constexpr std::string_view prefix = "cell_";
    if (key != BOARD || child.size() <= prefix.size() || child.rfind(prefix, 0) != 0) return std::nullopt;
    std::int32_t cell = 0;
    for (std::size_t i = prefix.size(); i < child.size(); ++i) {
        const char c = child[i];
        // The size test comes before the multiplication, so the number cannot overflow: the
        // largest value let through is 100000 * 10 + 9 = 1000009. "cell_12" goes 0, 1, 12;
        // "cell_1x" is refused and is then treated as an ordinary child name.
        if (c < '0' || c > '9' || cell > 100000) return std::nullopt;
        cell = cell * 10 + (c - '0');
    }
    return cell;
}

std::string ScriptPlayer::whyMissing(const std::string& key) const {
    StartupRunner* runner = _h.runner ? _h.runner() : nullptr;
    // For the loading screen and the launcher's screens the component manager has nothing to add,
    // so the message gets no explanation.
    if (runner == nullptr || key == LOADING_SCREEN || (_h.screen && _h.screen(key) != nullptr)) return {};
    ComponentManager& manager = runner->componentManager();
    if (manager.isOpened(key)) return " (the window is open without it)";
    std::string why = " (the window is not open";
    const auto& queue = manager.queueManager.componentQueue();
    const auto queued = std::find_if(queue.begin(), queue.end(), [&](const auto& e) { return e.componentName == key; });
    // Names the front of the queue only when the key waits behind it; a key that is itself at the
    // front is just reported as not open.
    if (queued != queue.end() && queued != queue.begin()) why += "; it waits in the window queue behind " + queue.front().componentName;
    return why + ")";
}

std::string ScriptPlayer::target(const InputScript::Step& s) const {
    return s.child.empty() ? s.key : s.key + "/" + s.child;
}

// Always returns false, so a step can end with "return fail(...)". The message is stored before
// the bot is dropped, because a caller may pass text that came from the bot.
bool ScriptPlayer::fail(const InputScript::Step& s, const std::string& why) {
    _state = State::Failed;
    _failure = "script line " + std::to_string(s.line) + ": " + why;
    _bot.reset();
    return false;
}

bool ScriptPlayer::step(const InputScript::Step& s) {
    using Kind = InputScript::StepKind;
    switch (s.kind) {
    case Kind::WaitShown:
    case Kind::WaitHidden: {
        const Found f = find(s.key, s.child);
        // Shown and hidden are not opposites here. A window still in its show animation is
        // neither, while one covered by a loading screen already counts as hidden.
        if (s.kind == Kind::WaitShown ? f.shown : !f.onScreen) return true;
        if (timeUp(s.seconds, false)) {
            const char* what = s.kind == Kind::WaitShown ? "shown" : "hidden";
            char seconds[32];
            // %g prints 10 as "10" and 2.5 as "2.5", where std::to_string would add trailing
            // zeros.
            std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
            std::string why;
            if (s.kind == Kind::WaitShown && f.object != nullptr && !f.onScreen) why = " (it is there but not on screen)";
            if (s.kind == Kind::WaitShown && f.object == nullptr) why = whyMissing(s.key);
            return fail(s, target(s) + " was not " + what + " within " + seconds + " s" + why);
        }
        return false;
    }
    case Kind::Wait:
        return timeUp(s.seconds, false);
    case Kind::WaitSent: {
        const std::optional<std::int64_t> unsent = _h.unsentRecords ? _h.unsentRecords() : std::nullopt;
        // No count at all means waiting would be pointless, so it fails at once; a count of zero
        // means everything has been taken.
        if (!unsent) return fail(s, "the game has no analytics collector to send to");
        if (*unsent == 0) return true;
        if (timeUp(s.seconds, false)) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
            return fail(s, std::to_string(*unsent) + " analytics records were still unsent after " + seconds + " s");
        }
        return false;
    }
    case Kind::Tap: {
        if (const std::optional<std::int32_t> cell = boardCell(s.key, s.child)) {
            // A board cell has no display object of its own: the open level's board places it.
            StartupRunner* runner = _h.runner ? _h.runner() : nullptr;
            // Asks for the board without the cell, so the tap needs the board on screen and
            // uncovered but does not wait until it takes touches. A script that needs this waits
            // for the cell to be shown first.
            const Found board = find(s.key, {});
            const std::optional<Point> at = runner != nullptr && board.onScreen ? LevelBot::cellCentre(*runner, *cell) : std::nullopt;
            if (!at) return fail(s, "no board is on screen for " + target(s));
            if (_h.drag) _h.drag(*at, *at);
            return true;
        }
        const Found f = find(s.key, s.child);
        // A missing target fails at once instead of waiting, so the script has to wait for it in
        // an earlier step.
        if (f.object == nullptr || !f.onScreen || _h.stage == nullptr) return fail(s, "nothing named " + target(s) + " is on screen");
        // Layouts are laid out when drawn: a window shown in this frame has not been drawn yet and
        // its parts stand where they were made, so they are laid out first, outermost first, as
        // the player sees them.
        std::vector<LayoutGroup*> groups;
        for (DisplayObject* up = f.object; up != nullptr; up = up->parent()) {
            if (auto* group = dynamic_cast<LayoutGroup*>(up)) groups.push_back(group);
        }
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) (*group)->validate();
        // A window that opened over the target meanwhile would take the tap: it waits for it to go.
        if (!s.child.empty() && !takesTap(*f.object, _h.stage)) {
            if (timeUp(COVERED_SECONDS, false)) return fail(s, target(s) + " stayed covered for " + std::to_string(static_cast<int>(COVERED_SECONDS)) + " s");
            return false;
        }
        // Read after the layout pass above, which may have moved or resized the target.
        const Rectangle bounds = f.object->getBounds(_h.stage);
        const Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        if (_h.drag) _h.drag(centre, centre);
        return true;
    }
    case Kind::Key: {
        if (!_h.key || !_h.key(s.text)) return fail(s, "no key is named \"" + s.text + "\"");
        return true;
    }
    case Kind::Type: {
        if (_h.type) _h.type(s.text);
        return true;
    }
    case Kind::Play: {
        StartupRunner* runner = _h.runner ? _h.runner() : nullptr;
        // The bot is made on the step's first frame and kept across frames until the step ends, so
        // its progress through the moves is not lost.
        if (!_bot) {
            std::optional<LevelBot::Options> options = LevelBot::parseMoves(s.text, {});
            if (!options) return fail(s, "play needs auto or cell pairs");
            // The script answers the out-of-moves offer itself.
            options->giveUpOffer = false;
            options->realSeconds = _h.realSeconds;
            if (!s.file.empty()) {
                // The callback cannot fail the step itself, so it leaves the error in _shotError,
                // which is checked right after the bot's frame. The captured step lives in the
                // script and so outlasts the bot.
                options->atFinalePrompt = [this, &s] {
                    std::string error;
                    if (_h.screenshot && !_h.screenshot(s.file, &error)) _shotError = error;
                };
            }
            _bot = std::make_unique<LevelBot>(*options, [this](const std::string& json) {
                if (_h.levelEnd) _h.levelEnd(json);
            });
        }
        if (runner != nullptr) {
            const std::optional<LevelBot::Drag> drag = _bot->frame(*runner);
            if (drag && _h.drag) _h.drag(drag->from, drag->to);
        }
        if (!_shotError.empty()) return fail(s, "cannot save the finale's screenshot: " + _shotError);
        if (!_bot->refusedMove().empty()) return fail(s, _bot->refusedMove());
        if (_bot->unsettled()) return fail(s, _bot->failure());
        // A bot that waits for the player also completes the step, which lets the following steps
        // answer whatever it stopped at.
        if (_bot->done() || _bot->waitsForPlayer()) return true;
        if (timeUp(PLAY_SECONDS, false)) {
            return fail(s, "the level did not end within " + std::to_string(static_cast<int>(PLAY_SECONDS)) + " s");
        }
        return false;
    }
    case Kind::Expect:
        return expect(s);
    case Kind::Screenshot: {
        // The frame drawn after the one the step was reached in: what came true then is on it.
        if (_stepFrames < 2) return false;
        std::string error;
        if (!_h.screenshot || !_h.screenshot(s.text, &error)) return fail(s, "cannot save the screenshot: " + error);
        return true;
    }
    case Kind::Turn: {
        if (_h.stage == nullptr) return fail(s, "no stage to turn");
        // Width and height change places, so 1280x720 asks for 720x1280. The request goes out
        // once, on the first frame; later frames only watch for the result.
        if (_stepFrames == 1) {
            _turnedAt = 0;
            _turnWidth = _h.stage->viewportHeight();
            _turnHeight = _h.stage->viewportWidth();
            if (!_h.resize || !_h.resize(_turnWidth, _turnHeight)) return fail(s, "this window cannot be resized");
            return false;
        }
        // A window's new size comes back from the window system a few frames later; the step ends
        // on the frame after, once a frame has been drawn at that size.
        if (_h.stage->viewportWidth() == _turnWidth && _h.stage->viewportHeight() == _turnHeight) {
            // If the size first matches on the step's frame 5, that frame is noted and the step
            // ends on frame 6. A size that changes away in between clears the mark, and the count
            // starts again.
            if (_turnedAt > 0 && _stepFrames > _turnedAt) return true;
            _turnedAt = _stepFrames;
            return false;
        }
        _turnedAt = 0;
        if (timeUp(TURN_SECONDS, false)) {
            return fail(s, "the window did not turn to " + std::to_string(_turnWidth) + "x" + std::to_string(_turnHeight) +
                               " within " + std::to_string(static_cast<int>(TURN_SECONDS)) + " s");
        }
        return false;
    }
    case Kind::Quit:
    // Nothing to do here: frame() sets the end state and calls the host's quit once the step is
    // done.
    case Kind::Restart:
        return true;
    }
    return true;
}

// Waits while a save is pending, then compares the saved profile with the expected value. Both
// waits share the step's one limit, so time spent saving shortens the time left for the value to
// appear.
bool ScriptPlayer::expect(const InputScript::Step& s) {
    // Read back only once the last save has reached the disk.
    if (_h.saving && _h.saving()) {
        if (timeUp(EXPECT_SAVE_SECONDS, false)) return fail(s, "the profile was still being saved after 10 s");
        return false;
    }
    std::string error;
    const std::optional<Value> profile = _h.savedProfile ? _h.savedProfile(&error) : std::nullopt;
    if (!profile) return fail(s, "no saved profile to read: " + error);
    // A step without a path gives null here and is reported as a missing value, the same as a path
    // that leads nowhere.
    const Value* value = s.path ? s.path->resolve(*profile) : nullptr;
    // What the game has just done may still be on its way to the disk.
    if ((value == nullptr || !(*value == s.value)) && !timeUp(EXPECT_SAVE_SECONDS, false)) return false;
    if (value == nullptr) return fail(s, "the saved profile has no value at " + s.text);
    if (!(*value == s.value)) {
        return fail(s, s.text + " is " + shortJson(*value) + " in the saved profile, not " + shortJson(s.value));
    }
    return true;
}

} // namespace wsp
