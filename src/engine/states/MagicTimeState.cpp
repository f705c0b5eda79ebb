/*
 * Turns chips into bombs for one wave, lists their cells in matchResults and schedules the sounds,
 * effects and cash flights that go with them. The turn's animationDelay is the shared clock: each
 * conversion and each flight pushes it on, so the order of the calls fixes the order on screen.
 * Conversion has to come before sendCash, which walks the listed cells. _firstRun decides whether
 * specials are looked for at all.
 */
#include "engine/states/MagicTimeState.h"

#include "board/BitwiseMasksThread.h"
#include "board/GameConfigEvent.h"
#include "engine/Amf3Codec.h"
#include "engine/GameConfig.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <array>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

uint32_t bombOf(uint32_t colour) { return BM::getChipFromComponents(colour, BM::SPEC_TYPE_2, 0, 0, 0, false, 0); }

} // namespace

MagicTimeState::MagicTimeState(ThreadedGameFieldLogicController& controller) : AbstractState(controller)
{
    WORK_FIELD_INDEXES.reserve(controller.chips().size());
}

void MagicTimeState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    const GamePrototypeConfig& config = c->gamePrototypeConfig();
    // Taken before the clock moves, so the event below is stamped with the start of the finale and
    // not with its end.
    const double startClock = r.animationDelay;
    const int32_t moves = c->gameConfig().movies();
    int32_t explosions = moves;
    const bool firstRun = _firstRun;
    int32_t specials = 0;
    if (firstRun) {
        // The presentation's overlay plays before the board moves.
        r.animationDelay += config.PRE_MAGIC_TIME_DELAY;
        specials = convertSpecials();
        // moves was read before any conversion: with 5 moves and 3 specials the event reports 8,
        // although this run converts only the specials and leaves the 5 moves untouched.
        explosions += specials;
    }
    if (specials == 0) {
        convertMoves(moves);
    }
    sendCash();

    ThreadedGameFieldController& host = c->host();
    if (specials == 0) {
        host.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 0, "magic_time_ambience", 1, 10, true);
        // The clock already includes the conversions and the cash flight gaps here, so the
        // ambience lasts until the wave has been laid out.
        host.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_STOP_SOUND, r.animationDelay, "magic_time_ambience");
    }
    if (firstRun) {
        _firstRun = false;
        const std::array<Amf3Codec::Member, 1> data{{{"explosionsCount", explosions}}};
        host.write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, startClock,
                   GameConfigEvent::MAGIC_TIME_CALCULATED, false, Amf3Codec::Members(data));
    }
    next();
}

int32_t MagicTimeState::convertSpecials()
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    const double time = c.gamePrototypeConfig().MAGIC_TIME_ANIMATION_TIME;
    const auto area = static_cast<int32_t>(c.chips().size());
    int32_t found = 0;
    for (int32_t cell = 0; cell < area; ++cell) {
        const uint32_t chip = c.getChipByIndex(cell);
        const uint32_t type = BM::getChipSpecialType(chip);
        if (!((type >= BM::SPEC_TYPE_1 && type <= BM::SPEC_TYPE_6) || type == BM::SPEC_TYPE_1F)) {
            continue;
        }
        ++found;
        // A special without a colour gets a random one, since the bomb is built from a colour.
        const uint32_t colour = BM::hasColor(chip) ? BM::getChipColor(chip) : c.getRandomChipColor();
        // Specials change one after another: with an animation time of T, the first becomes a bomb
        // at T after the current clock, the second at 2T.
        c.replaceChip(cell, bombOf(colour), r.animationDelay + time, true);
        r.matchResults.push_back(cell);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "beeEffect", cell, 0, r.animationDelay);
        r.animationDelay += time;
    }
    return found;
}

void MagicTimeState::convertMoves(int32_t moves)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    ThreadedGameFieldController& host = c.host();
    const double time = c.gamePrototypeConfig().MAGIC_TIME_ANIMATION_TIME;
    const std::vector<uint32_t>& chips = c.chips();
    WORK_FIELD_INDEXES.clear();
    WORK_FIELD_INDEXES.reserve(chips.size());
    for (std::size_t cell = 0; cell < chips.size(); ++cell) {
        const uint32_t chip = chips[cell];
        if (chip != 0 && BM::getChipSpecialType(chip) == 0 && BM::getChipBlockCounter(chip) == 0) {
            WORK_FIELD_INDEXES.push_back(static_cast<int32_t>(cell));
        }
    }
    double step = 0.8 * time;
    // Ends when either the moves or the candidates run out, so 10 moves and 4 candidates give 4
    // bombs. take removes the cell it draws, so no cell is converted twice.
    while (moves-- > 0 && !WORK_FIELD_INDEXES.empty()) {
        const int32_t cell = c.random().take(WORK_FIELD_INDEXES);
        const double clock = r.animationDelay;
        // The stored count drops at each conversion's own clock; the local moves only bounds the
        // loop.
        c.gameConfig().setMovies(c.gameConfig().movies() - 1, clock);
        // Only the colour survives: goal marks and the rest of the word go with the old chip.
        c.replaceChip(cell, bombOf(BM::getChipColor(c.getChipByIndex(cell))), clock + time, true);
        host.write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_MAGIC_EFFECT, clock, cell, time);
        host.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, clock + 0.4, "count_fly", 1, 1, true, false, true);
        host.write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "beeEffect", cell, 0, clock + time);
        r.matchResults.push_back(cell);
        r.animationDelay += step;
        // The gaps run 0.8, 0.64, 0.512, 0.41, 0.328 and 0.262 of the animation time; the last is
        // under 0.3, so it is kept for all further chips.
        if (step > 0.3 * time) {
            step *= 0.8;
        }
    }
    // Set even when there were no moves or no candidates, so a run with nothing to convert still
    // completes the finale.
    r.magicTimeCompleted = true;
}

void MagicTimeState::sendCash()
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    ThreadedGameFieldController& host = c.host();
    const double flight = c.gamePrototypeConfig().COLLECT_CASH_ANIMATION_TIME;
    double step = 0.5 * flight;
    for (const int32_t cell : r.matchResults) {
        const double clock = r.animationDelay;
        host.write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CASH_FLIGHT, clock, cell, flight);
        host.write(P::COMMAND_INCREMENT_CASH_FAKE_VALUE, P::INCREMENT_CASH_FAKE_VALUE_FUNCTION, clock + flight);
        host.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, clock + 0.5, "crystal_flyght", 1, 1, true, true,
                   true);
        r.animationDelay += step;
        // The bound is in clock units and does not scale with the flight time. For a flight time
        // of 1 the gaps start at 0.5, 0.325 and 0.211 and settle at about 0.025.
        if (step > 0.03) {
            step *= 0.65;
        }
    }
}

void MagicTimeState::destroy()
{
    WORK_FIELD_INDEXES.clear();
    AbstractState::destroy();
}

} // namespace wsp
