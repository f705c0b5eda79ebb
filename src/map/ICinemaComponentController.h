#pragma once

#include <string>

namespace wsp {

// What the map needs of the scenario overlay's controller ("component_cinema"): its chapter
// titles and texts on black for a number of seconds, and fading it out (before the chapter
// reward opens over the map, and when a scenario chain ends).
class ICinemaComponentController {
public:
    virtual ~ICinemaComponentController() = default;
    virtual void showChapterText(const std::string& textKey, double seconds) = 0;
    virtual void showTextOnBlack(const std::string& textKey, double seconds) = 0;
    virtual void hideWithAnim() = 0;
};

} // namespace wsp
