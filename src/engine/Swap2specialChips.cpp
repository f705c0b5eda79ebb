/*
 * Turns a swap involving special chips into the match and the marks that the damage step then
 * works on. swapChips reads both chips, picks the combination and leaves in matchResults the cells
 * still to be hit; a combined bomb is placed as a new chip with a mark in its destroyer's
 * _specialLogicHash. Those marks and the armed colours are keyed by cell, so they must be set
 * before the chip there detonates. swapIndexes holds the current pair for the helpers and is also
 * read by the owl's choice of target.
 */
#include "engine/Swap2specialChips.h"

#include "board/BitwiseMasksThread.h"
#include "engine/BombDestroyer.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

constexpr int32_t BLAST_WAVE_TARGET = ThreadedGameFieldLogicController::BLAST_WAVE_TARGET;
constexpr double BLAST_WAVE_TIME = ThreadedGameFieldLogicController::BLAST_WAVE_TIME;

uint32_t typeOf(uint32_t chip) { return BM::getChipSpecialType(chip); }
bool isColourBomb(uint32_t chip) { return typeOf(chip) == BM::SPEC_TYPE_1F; }
bool isOwl(uint32_t chip) { return typeOf(chip) == BM::SPEC_TYPE_5; }
bool isLinear(uint32_t chip) { return typeOf(chip) == BM::SPEC_TYPE_6; }

// Specials that never combine with another.
bool isInert(uint32_t chip)
{
    switch (typeOf(chip)) {
    case BM::SPEC_TYPE_13:
    case BM::SPEC_TYPE_14:
    case BM::SPEC_TYPE_17:
    case BM::SPEC_TYPE_18:
    case BM::SPEC_TYPE_1A:
    case BM::SPEC_TYPE_1B:
    case BM::SPEC_TYPE_1C:
    case BM::SPEC_TYPE_1D:
    case BM::SPEC_TYPE_1E:
        return true;
    default:
        return false;
    }
}

// Builds a fresh chip, with no block, counter or other state carried over from the swapped ones.
uint32_t made(uint32_t colour, uint32_t special, uint32_t orientation = 0)
{
    return BM::getChipFromComponents(colour, special, orientation, 0, 0, false, 0);
}

} // namespace

void Swap2specialChips::dropFromMatch(int32_t cell)
{
    std::vector<int32_t>& match = m_controller->statesResult().matchResults;
    if (const auto it = std::find(match.begin(), match.end(), cell); it != match.end()) {
        match.erase(it);
    }
}

// The two cells' colours only let the damage model take the bombs; nothing detonates on them, so
// none may wait for a colour bomb that lands there later.
void Swap2specialChips::forgetColours()
{
    ThreadedGameFieldLogicController& c = *m_controller;
    for (const int32_t cell : swapIndexes) {
        c.activatedChipsColors.erase(cell);
        c.multiChipDestroyer().firedColors.erase(cell);
    }
}

// Leaves the pair without a combination: neither cell is hit as part of this match.
void Swap2specialChips::dropBoth()
{
    dropFromMatch(swapIndexes[0]);
    dropFromMatch(swapIndexes[1]);
}

// Aims the colour bomb at the other chip's colour. That chip is removed at once, while the bomb's
// cell stays in the match so that the damage step sets it off. mark chooses what each target
// fires, and 0 means nothing extra.
void Swap2specialChips::colourBombOn(int32_t bombCell, int32_t otherCell, uint32_t other, uint32_t mark)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    const uint32_t colour = BM::getChipColor(other);
    // Without a colour there is nothing to aim at, so the swap has no effect on either chip.
    if (colour == 0) {
        dropBoth();
        return;
    }
    c.removeChip(otherCell, true, c.statesResult().animationDelay);
    dropFromMatch(otherCell);
    c.activatedChipsColors[bombCell] = colour;
    if (mark != 0) {
        c.multiChipDestroyer()._specialLogicHash[bombCell] = mark;
    }
}

// Replaces two bombs or owls by one stronger chip at the end cell. Only that cell stays in the
// match, so hitting it fires the combination. a and b are the words read before the removal, as
// the cells no longer tell what was swapped.
void Swap2specialChips::bombPair(uint32_t a, uint32_t b)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    const int32_t start = swapIndexes[0];
    const int32_t end = swapIndexes[1];
    c.removeChip(start, true, r.animationDelay);
    c.removeChip(end, false, r.animationDelay);
    dropFromMatch(start);
    const uint32_t colour = BM::getChipColor(b);
    if (isOwl(a) && isOwl(b)) {
        c.addChip(end, made(colour, BM::SPEC_TYPE_5), r.animationDelay);
        c.owlDestroyer()._specialLogicHash[end] = 4;
    } else if (isOwl(a) || isOwl(b)) {
        const uint32_t bomb = isOwl(a) ? b : a;
        uint32_t mark = 3;
        // A line keeps its direction when the owl carries it: orientation 0 gives mark 2, a line
        // along the column, and any other gives mark 1, along the row. Other bombs keep mark 3, a
        // small bomb.
        if (isLinear(bomb)) {
            mark = BM::getChipOrientation(bomb) == 0 ? 2 : 1;
        }
        c.addChip(end, made(colour, BM::SPEC_TYPE_5), r.animationDelay);
        c.owlDestroyer()._specialLogicHash[end] = mark;
    } else if (isLinear(a) && isLinear(b)) {
        // No mark is needed here, since the new type alone leads to the cross blast.
        c.addChip(end, made(colour, BM::SPEC_TYPE_1), r.animationDelay);
    } else if (isLinear(a) || isLinear(b)) {
        const uint32_t line = isLinear(a) ? a : b;
        // The surviving line takes its orientation from the swapped one, and the mark sets it
        // apart from an ordinary line.
        c.addChip(end, made(colour, BM::SPEC_TYPE_6, BM::getChipOrientation(line)), r.animationDelay);
        c.linearBombDestroyer()._specialLogicHash[end] = 1;
    } else {
        c.addChip(end, made(colour, BM::SPEC_TYPE_2), r.animationDelay);
        c.bombDestroyer()._specialLogicHash[end] = 1;
    }
}

void Swap2specialChips::swapChips()
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    const int32_t start = r.startCell;
    const int32_t end = r.endCell;
    const auto area = static_cast<int32_t>(c.chips().size());
    // Cells are checked against the chip list before use: a board of 81 chips accepts 0 to 80.
    // Otherwise the swap is ignored.
    if (start < 0 || end < 0 || start >= area || end >= area) {
        return;
    }
    swapIndexes = {start, end};
    const uint32_t a = c.getChipByIndex(start);
    const uint32_t b = c.getChipByIndex(end);
    const uint32_t ta = typeOf(a);
    const uint32_t tb = typeOf(b);
    std::vector<int32_t>& match = r.matchResults;

    // Pairs of two specials are handled here. A pair with SPEC_TYPE_16, or two of SPEC_TYPE_13,
    // goes on to the last test, where only a colour bomb still has an effect.
    if (ta > 0 && tb > 0 && ta != BM::SPEC_TYPE_16 && tb != BM::SPEC_TYPE_16 &&
        !(ta == BM::SPEC_TYPE_13 && tb == BM::SPEC_TYPE_13)) {
        // Both cells start in the match, and the branches below take out what must not be hit. A
        // pair that no branch covers stays in.
        match.push_back(start);
        match.push_back(end);
        if (isColourBomb(a) && isColourBomb(b)) {
            match.clear();
            c.activatedChipsColors[start] = 1;
            c.activatedChipsColors[end] = 1;
            c.removeChip(start, true, r.animationDelay);
            c.removeChip(end, true, r.animationDelay);
            forgetColours();
            // Written before the delay is raised, so the wave starts at the old time and the hits
            // on the board follow once it has passed.
            c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_ANIMATION, 0, "blastwave", nullptr, end,
                           BLAST_WAVE_TARGET, BLAST_WAVE_TIME, r.animationDelay);
            r.animationDelay += BLAST_WAVE_TIME;
            for (int32_t cell = 0; cell < area; ++cell) {
                match.push_back(cell);
            }
            return;
        }
        if (isColourBomb(a) || isColourBomb(b)) {
            const bool bombAtStart = isColourBomb(a);
            const int32_t bombCell = bombAtStart ? start : end;
            const int32_t otherCell = bombAtStart ? end : start;
            const uint32_t x = bombAtStart ? b : a;
            const uint32_t tx = typeOf(x);
            if (tx == BM::SPEC_TYPE_5) {
                colourBombOn(bombCell, otherCell, x, 3);
            } else if (BM::isBomb(x)) {
                // These marks are read by the colour bomb's destroyer: 1 puts a line at every
                // target, 2 a small bomb.
                colourBombOn(bombCell, otherCell, x, tx == BM::SPEC_TYPE_6 ? 1 : 2);
            } else if (tx == BM::SPEC_TYPE_1D || tx == BM::SPEC_TYPE_1A || tx == BM::SPEC_TYPE_13) {
                colourBombOn(bombCell, otherCell, x, 0);
            } else if (tx == BM::SPEC_TYPE_14) {
                twoStageSweep(bombCell);
            } else {
                dropBoth();
            }
            return;
        }
        const bool bombOrOwlA = BM::isBomb(a) || isOwl(a);
        const bool bombOrOwlB = BM::isBomb(b) || isOwl(b);
        if (bombOrOwlA && bombOrOwlB) {
            bombPair(a, b);
        } else if (isInert(a) || isInert(b)) {
            dropBoth();
        }
        return;
    }
    // One colour bomb was swapped with a chip it does not combine with above. The match is reduced
    // to the bomb's cell, so the bomb alone is hit and fires on the other chip's colour.
    if (isColourBomb(a) || isColourBomb(b)) {
        const int32_t bombCell = isColourBomb(a) ? start : end;
        const uint32_t other = isColourBomb(a) ? b : a;
        match.clear();
        c.activatedChipsColors[bombCell] = BM::getChipColor(other);
        match.push_back(bombCell);
    }
}

// Hits in two steps: first the swapped pair, then every cell that holds SPEC_TYPE_14, one wave
// time later.
void Swap2specialChips::twoStageSweep(int32_t bombCell)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    const int32_t start = swapIndexes[0];
    const int32_t end = swapIndexes[1];
    std::vector<int32_t>& match = r.matchResults;
    match.clear();
    c.activatedChipsColors[start] = 1;
    c.activatedChipsColors[end] = 1;
    c.removeChip(start, false, r.animationDelay);
    c.removeChip(end, false, r.animationDelay);
    forgetColours();
    r.animationDelay += BLAST_WAVE_TIME;
    const double fly = c.gamePrototypeConfig().MULTICHIP_ANIMATION_TIME;
    const auto area = static_cast<int32_t>(c.chips().size());
    for (int32_t cell = 0; cell < area; ++cell) {
        // Scanned after the pair was hit, so the list reflects what the board holds now.
        if (typeOf(c.getChipByIndex(cell)) != BM::SPEC_TYPE_14) {
            continue;
        }
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "efcol31", nullptr, bombCell, 0);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "beeEffect", cell, 0, fly);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION, 0, "efflypart", nullptr,
                       bombCell, cell, fly, 0);
        match.push_back(cell);
    }
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, r.animationDelay, "super_rainbow", 1, 1, false);
    // The swapped cells have had their hit, so if the scan found one of them again it is taken out
    // and not hit twice.
    dropFromMatch(end);
    dropFromMatch(start);
}

} // namespace wsp
