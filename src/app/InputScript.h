#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ProfileValuePath.h"
#include "platform/core/Value.h"

namespace wsp {

// A launcher run's script, one line each; blank lines and lines starting with '#' are skipped.
//
// Timed inputs: "at FRAME tap X Y", "at FRAME key NAME", "at FRAME size WxH",
// "at FRAME screenshot FILE", "at FRAME quit". X and Y are window pixels, NAME an SDL key name
// ("Return", "Escape", "A"). Inputs of frame N reach that frame through the same SDL event queue
// as a player's; a screenshot or a quit of frame N happens once frame N has been drawn. Frames
// count from 1, in the first run of the process only (not after a restart).
//
// Steps, played one after the other whatever the frame, so a script survives a change of layout
// or timing:
//   wait shown KEY[/CHILD] [SECONDS]  until shown and its show animation over (default 30 s)
//   wait hidden KEY[/CHILD] [SECONDS] until no longer on screen
//   wait SECONDS                      that long (a window that takes its first tap a moment
//                                     after it shows)
//   wait sent [SECONDS]               until the collector has taken every analytics record the
//                                     game has queued (a journey's services are read after it)
//   tap KEY[/CHILD]                   a touch at the centre of it, or of its named child;
//                                     component_game/cell_N: the middle of board cell N, shown
//                                     while the board takes touches
//   key NAME                          a press of the key, an SDL key name as in "at FRAME key"
//   type TEXT                         the rest of the line typed as a player's keyboard types it
//                                     into the focused text field (UTF-8)
//   play auto|A:B,... [FILE]          the open level's swaps, as --moves, to the level's end and
//                                     the map's return; FILE: a shot of a won level's finale
//   expect PATH VALUE                 a value of the profile saved on disk (VALUE as JSON, or a
//                                     bare word read as text), waited for up to 10 s
//   turn                              the window's width and height swapped, as a phone turned on
//                                     its side, until the stage has taken the new size
//   screenshot FILE, quit, restart
// Seconds are the game's: 60 frames each. A bad line refuses the whole script with its number.
class InputScript {
public:
    enum class Kind { Tap, Key, Size, Screenshot, Quit };
    struct Entry {
        int frame = 0;
        Kind kind = Kind::Quit;
        int x = 0, y = 0; // tap position, or the size
        std::string text; // key name or file
    };

    enum class StepKind { WaitShown, WaitHidden, WaitSent, Wait, Tap, Key, Play, Expect, Screenshot, Quit, Restart, Turn, Type };
    struct Step {
        StepKind kind = StepKind::Quit;
        int line = 0;
        std::string key;    // component key or screen name
        std::string child;  // a named child of it; empty: itself
        double seconds = DEFAULT_WAIT_SECONDS;
        std::string text;   // moves, file, key name, or the path as written
        std::string file;   // play: a shot of the won level's finale; empty: none
        std::optional<ProfileValuePath> path;
        Value value;        // what "expect" wants
    };

    static constexpr double DEFAULT_WAIT_SECONDS = 30;
    static constexpr double MAX_WAIT_SECONDS = 3600;
    // A script is a short hand-written file: anything bigger (a device, a wrong file) is refused
    // before it is read whole. Frames stop where the launcher's --frames does.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    static constexpr int MAX_FRAME = 10'000'000;

    static std::optional<InputScript> parse(std::string_view text, std::string* error);
    static std::optional<InputScript> load(const std::string& file, std::string* error);

    // In frame order (stable for one frame).
    const std::vector<Entry>& entries() const { return _entries; }
    int lastFrame() const { return _entries.empty() ? 0 : _entries.back().frame; }
    // In the order written.
    const std::vector<Step>& steps() const { return _steps; }

private:
    std::vector<Entry> _entries;
    std::vector<Step> _steps;
};

} // namespace wsp
