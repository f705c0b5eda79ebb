#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// Timed inputs for a launcher run, one a line: "at FRAME tap X Y", "at FRAME key NAME",
// "at FRAME size WxH", "at FRAME screenshot FILE", "at FRAME quit"; blank lines and lines
// starting with '#' are skipped. X and Y are window pixels, NAME an SDL key name ("Return",
// "Escape", "A"). Inputs of frame N reach that frame through the same SDL event queue as a
// player's; a screenshot or a quit of frame N happens once frame N has been drawn. Frames
// count from 1. A bad line refuses the whole script with its line number.
class InputScript {
public:
    enum class Kind { Tap, Key, Size, Screenshot, Quit };
    struct Entry {
        int frame = 0;
        Kind kind = Kind::Quit;
        int x = 0, y = 0; // tap position, or the size
        std::string text; // key name or file
    };

    static std::optional<InputScript> parse(std::string_view text, std::string* error);
    static std::optional<InputScript> load(const std::string& file, std::string* error);

    // In frame order (stable for one frame).
    const std::vector<Entry>& entries() const { return _entries; }
    int lastFrame() const { return _entries.empty() ? 0 : _entries.back().frame; }

private:
    std::vector<Entry> _entries;
};

} // namespace wsp
