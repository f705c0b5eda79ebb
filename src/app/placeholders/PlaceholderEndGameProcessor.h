#pragma once

#include <string_view>

#include "level/EndGameProcessorBase.h"

namespace wsp {

// PLACEHOLDER for "end_game_processor" until the map's end of level exists. After the base step:
// a win completes the level and opens the next one of the level chain; "noMoves" opens the
// out-of-moves window; a quit or a refusal to buy moves costs a life (not while unlimited lives
// run) and replays the level, or with no life left opens the get-lives window and closes the
// game. Then the profile is saved.
class PlaceholderEndGameProcessor : public EndGameProcessorBase {
public:
    using EndGameProcessorBase::EndGameProcessorBase;

    void processEndGame() override;
    std::string_view logName() const { return "PlaceholderEndGameProcessor"; }

private:
    void win();
    void lose();
};

} // namespace wsp
