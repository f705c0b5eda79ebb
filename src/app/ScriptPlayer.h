#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/InputScript.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class LevelBot;
class Stage;
class StartupRunner;

// Plays a script's steps (wait, tap, key, play, expect, screenshot, quit, restart) one after the
// other, once a frame, against the running game. Targets are found by what a player sees, not by
// pixels: a component key (open, on the stage, visible) or one of the launcher's own screens
// ("loading_screen", "dialog", "house_advert"), and within it a child by name. A tap goes in at the target's
// centre through the player's input path, so it reaches whatever lies on top there (a window
// over the component), as a player's finger would. A board cell has no object of its own:
// "component_game/cell_N" is the middle of cell N (row * width + column) of the open level,
// shown while the board takes the player's touch.
// An expect gives the game's saves time to land: it waits for the value for a while.
//
// Every step has a time limit and so does the whole script: a step that never comes true fails
// the run with its line number instead of hanging it. A limit is up once that much game time
// and that much real time have passed: a headless run goes through idle frames far faster than
// real time, and work on other threads (a movie's decoder, a file write) keeps real time.
class ScriptPlayer {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double PLAY_SECONDS = 900;
    static constexpr double EXPECT_SAVE_SECONDS = 10;
    static constexpr double SCRIPT_SECONDS = 1800;
    static constexpr double TURN_SECONDS = 10;
    // How long a tap waits for what covers its target (a window opening over it) to go.
    static constexpr double COVERED_SECONDS = 10;

    enum class State { Running, Finished, Failed, Quit, Restart };

    struct Host {
        // The running start-up; null before the application made it.
        std::function<StartupRunner*()> runner;
        Stage* stage = nullptr;
        // The launcher's own screens by name (the in-window dialog); null when not up.
        std::function<DisplayObject*(std::string_view name)> screen;
        // A touch from one stage point to another, as a player's mouse; a tap starts and ends
        // on one point.
        std::function<void(Point from, Point to)> drag;
        // A press and release of the key of that SDL name, as a player's keyboard; false when
        // no key has that name.
        std::function<bool(const std::string& name)> key;
        // Types the text into the focused field.
        std::function<void(const std::string& text)> type;
        std::function<bool(const std::string& file, std::string* error)> screenshot;
        // A save of the profile is due or being written.
        std::function<bool()> saving;
        // The profile as saved on disk, or none with the reason.
        std::function<std::optional<Value>(std::string* error)> savedProfile;
        // A level-end line of a played level.
        std::function<void(const std::string& json)> levelEnd;
        // Asks the window for a new size in pixels; false when it cannot be resized.
        std::function<bool(int width, int height)> resize;
        // Ends the run as a player closing the window does.
        std::function<void()> quit;
        // Real seconds from any fixed start; none: game time alone.
        std::function<double()> realSeconds;
        // Analytics records the collector has not taken yet; none when the game posts none.
        std::function<std::optional<std::int64_t>()> unsentRecords;
    };

    ScriptPlayer(const InputScript& script, std::size_t firstStep, Host host);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Once a frame, before the frame's events are handled.
    State frame();
    State state() const { return _state; }
    // "script line N: ..." once failed.
    const std::string& failure() const { return _failure; }
    // The step a restarted run goes on from.
    std::size_t nextStep() const { return _next; }

    // What a target looks like now.
    struct Found {
        DisplayObject* object = nullptr;
        bool onScreen = false;
        // On screen and done with its show animation (another window may lie over it: a tap
        // waits for that one to go).
        bool shown = false;
    };
    Found find(const std::string& key, const std::string& child) const;
    // A touch at the object's centre lands on it, on what holds it, or in the window that holds
    // it (a button's face under its caption), not in another window over it. What no window
    // holds (the launcher's own screens, which take their presses wherever they land) does not
    // cover.
    static bool takesTap(DisplayObject& object, Stage* stage);

    // On the stage with every parent visible and not fully transparent, and inside the stage.
    static bool onScreen(const DisplayObject& object, Stage* stage);
    // The first descendant of that name on screen, else the first of that name at all.
    static DisplayObject* findNamed(DisplayObject& root, const std::string& name, Stage* stage);

private:
    bool step(const InputScript::Step& s);
    bool expect(const InputScript::Step& s);
    bool fail(const InputScript::Step& s, const std::string& why);
    // Whether a limit of that many seconds is up for the step, or with `whole` for the script.
    bool timeUp(double seconds, bool whole) const;
    std::string target(const InputScript::Step& s) const;
    // The board cell "component_game/cell_N" names; none for any other target.
    static std::optional<std::int32_t> boardCell(const std::string& key, const std::string& child);
    // Why a component's part is not there, for a wait that runs out: the window is not open (and
    // what keeps it from opening), or it is open without the part.
    std::string whyMissing(const std::string& key) const;

    const InputScript& _script;
    Host _h;
    std::size_t _next;
    State _state = State::Running;
    std::string _failure;
    int _stepFrames = 0;
    int _scriptFrames = 0;
    double _stepStart = 0;
    double _scriptStart = -1;
    std::unique_ptr<LevelBot> _bot;
    std::string _shotError;
    // The window size a turn waits for, in pixels.
    int _turnWidth = 0, _turnHeight = 0;
    // The step's frame in which the stage had that size; 0: not yet.
    int _turnedAt = 0;
};

} // namespace wsp
