#pragma once

#include "engine/states/AbstractState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wsp {

// The finale of a won level: prepares one wave of magic time per run. The first run turns the
// special chips still on the board into bombs; a run that finds none (the first on a board without
// specials, or the next one) turns as many plain chips as there are moves left into bombs and
// counts the moves down. Every converted cell goes into the match list, which the destroy pass
// then sets off, and sends a cash flight. The state machine runs destroy and fall after each run
// and ends the level once the moves are converted.
//
// The whole finale is computed in one go; only the records' delays space it out. Conversions come
// ever faster (each gap 0.8 of the last, down to a floor) and so do the cash flights, so a long
// magic time stays short to watch. The candidate list is a member rather than class-wide, so
// several engines can play at once.
class MagicTimeState : public AbstractState {
public:
    // The candidate list gets room for the whole board here, not in the middle of the finale.
    explicit MagicTimeState(ThreadedGameFieldLogicController& controller);
    void run(int32_t currentMove) override;
    std::string getName() const override { return "MagicTimeState"; }
    void destroy() override;

    // Plain chips without a rope that may still become bombs; refilled at every conversion.
    std::vector<int32_t> WORK_FIELD_INDEXES;

private:
    // Turns the specials on the board into bombs; returns how many.
    int32_t convertSpecials();
    // Turns up to `moves` random plain chips into bombs, one move each.
    void convertMoves(int32_t moves);
    void sendCash();

    bool _firstRun = true;
};

} // namespace wsp
