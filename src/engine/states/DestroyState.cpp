/*
 * Carries out one destroy pass of a turn: hits the matched cells, then turns the shapes into
 * special chips, then fires the special chips that were hit. Cells, shapes and timing come from
 * the controller's shared turn record, and the pass pushes that record's animation delay forward
 * as it goes. Each step schedules its records at the delay reached so far, so moving a step
 * changes the playback as well as the board. The pass ends by asking for the next state.
 */
#include "engine/states/DestroyState.h"
#include "engine/IndexLists.h"

#include "board/BitwiseMasksThread.h"
#include "engine/BaseDestroyer.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/MegaDestroyer.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

} // namespace

// Staggers the cells of a shape: position 0 waits CHIP_ANIMATION_SPEED alone, position 3 waits
// that plus three collect gaps.
double DestroyState::getAddDelay(std::size_t k) const
{
    const GamePrototypeConfig& config = controller()->gamePrototypeConfig();
    return config.CHIP_ANIMATION_SPEED + static_cast<double>(k) * config.DELAY_BETWEEN_COLLECT_FX;
}

void DestroyState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    const GamePrototypeConfig& config = c->gamePrototypeConfig();
    ++r.matchRepeats;
    // The sound rises with each pass of the turn, up to the seventh.
    static constexpr std::array<std::string_view, 7> kMatchSounds{"match_1", "match_2", "match_3", "match_4",
                                                                  "match_5", "match_6", "match_7"};
    if (const int32_t repeats = std::min(r.matchRepeats, 7); repeats >= 1) {
        c->host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 0.25, kMatchSounds[static_cast<std::size_t>(repeats - 1)], 1, 1, true);
    } else {
        c->host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 0.25, "match_" + std::to_string(repeats), 1, 1, true);
    }
    BaseDestroyer& destroyer = c->baseDestroyer();
    // Must come before the first hit, because processShape reads the destroyer's table of
    // destroyed chips for this pass.
    destroyer.resetTables();
    // Hits go in ascending cell order, whatever order the matches were found in.
    std::sort(r.matchResults.begin(), r.matchResults.end());
    for (std::size_t i = 0; i < r.matchResults.size(); ++i) {
        const int32_t cell = r.matchResults[i];
        const double additional = c->goalsController().hasGoal(cell) ? config.DELAY_BETWEEN_COLLECT_FX : 0;
        destroyer.destroy(cell, r.animationDelay, additional, true, false);
    }

    _needIndex = -1;
    // The order of the kinds matters: a special chip placed for an earlier shape fills its cell,
    // so a later shape searching for an empty cell passes it over.
    const struct {
        std::vector<Shape>& shapes;
        uint32_t special;
        Landing landing;
    } kinds[] = {{r.I_5_shapes, BM::SPEC_TYPE_1F, Landing::Middle}, {r.T_shapes, BM::SPEC_TYPE_2, Landing::InOrder},
                 {r.L_shapes, BM::SPEC_TYPE_3, Landing::InOrder},   {r.PLUS_shapes, BM::SPEC_TYPE_4, Landing::InOrder},
                 {r.CUBE_shapes, BM::SPEC_TYPE_5, Landing::Random}, {r.I_4_shapes, BM::SPEC_TYPE_6, Landing::Random}};
    for (const auto& kind : kinds) {
        for (const Shape& shape : kind.shapes) {
            processShape(shape, kind.special, kind.landing);
        }
    }
    // Added once however many shapes there were, since they all play from the same delay.
    if (r.shapesCounter > 0) {
        r.animationDelay += config.COLLECT_SUPERCHIP_ANIMATION_TIME + 0.1;
    }
    destroyer.startProcessSpecChips();
    r.animationDelay += config.SWAP_ANIMATION_TIME;
    if (r.delaysForBoxesAdded) {
        r.animationDelay += 0.6;
    }
    next();
}

void DestroyState::processShape(const Shape& shape, uint32_t specialType, Landing landing)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    BaseDestroyer& destroyer = c.baseDestroyer();
    _needIndex = -1;
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const int32_t cell = shape[k];
        // A cell already hit in this pass is not hit again.
        if (!r.destroyResults.contains(cell)) {
            destroyer.destroy(cell, r.animationDelay, 0, false, true, getAddDelay(k));
        }
        // The end cell replaces an earlier choice, while the start cell counts only if nothing is
        // chosen yet. With shape 10, 11, 12, 13, start 11 and end 12, the choice goes from 11 to
        // 12; with the two swapped, 11 stays.
        if (cell == r.endCell) {
            _needIndex = cell;
        } else if (cell == r.startCell && _needIndex < 0) {
            _needIndex = cell;
        }
    }
    // No swapped cell in the shape, as in a cascade: try its cells until an empty one turns up.
    // Each try removes its candidate, so the loop ends. For five cells, Middle tries positions 2,
    // 3, 1, 4, 0.
    if (_needIndex < 0) {
        m_candidates.assign(shape.begin(), shape.end());
        while (!m_candidates.empty() && _needIndex < 0) {
            std::size_t pick = 0;
            if (landing == Landing::Middle) {
                pick = m_candidates.size() / 2;
            } else if (landing == Landing::Random) {
                pick = c.random().index(m_candidates.size());
            }
            if (c.getChipByIndex(m_candidates[pick]) == 0) {
                _needIndex = m_candidates[pick];
            }
            m_candidates.erase(m_candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    if (_needIndex < 0) {
        // Every cell kept its chip (bouquets): there is nowhere to put the special chip.
        return;
    }
    // Read from the destroyed chips because the board cells may be empty by now; the first cell's
    // colour stands for the whole shape.
    const uint32_t colour = BM::getChipColor(destroyer.DESTROYED_CHIPS.at(static_cast<std::size_t>(shape[0])));
    const double flyTime = c.gamePrototypeConfig().CHIP_ANIMATION_SPEED;
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const int32_t cell = shape[k];
        const uint32_t destroyed = destroyer.DESTROYED_CHIPS.at(static_cast<std::size_t>(cell));
        if (cell != r.startCell && cell != r.endCell) {
            c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CHIP_EFFECT, 0, cell, _needIndex, destroyed, r.animationDelay);
            c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION, 0, "match", nullptr, cell, _needIndex, flyTime, r.animationDelay);
        }
        // The flight to the goal starts at the landing cell, where the shape's chips gather, and
        // is staggered by position.
        if (!c.goalsController().collectChip(destroyed, 0, false).empty()) {
            c.showCollectAnimation(_needIndex, destroyed, r.animationDelay + getAddDelay(k),
                                   ThreadedGameFieldLogicController::getAnimationNameByData(destroyed));
        }
    }
    // A shape of this colour leaves no special chip behind; its effect goes off at the landing
    // cell at once in board terms, with its records delayed past the gathering animation.
    if (colour == BM::COLOR_7) {
        c.megaDestroyer().destroy(_needIndex, specialType, r.animationDelay + c.gamePrototypeConfig().COLLECT_SUPERCHIP_ANIMATION_TIME, 0);
        return;
    }
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 0, "bonus", 1, 1, true);
    uint32_t orientation = 0;
    if (specialType == BM::SPEC_TYPE_6) {
        // Tells a row from a column by the first two cells: 20, 21 gives 0, while 20, 29 on a
        // board nine wide gives 1.
        orientation = shape.size() > 1 && shape[1] == shape[0] + 1 ? 0 : 1;
    }
    // This special type carries colour 31 instead of the colour of its match.
    const uint32_t chipColour = specialType == BM::SPEC_TYPE_1F ? 31 : colour;
    c.addChip(_needIndex, BM::getChipFromComponents(chipColour, specialType, orientation, 0, 0, false, 0),
              r.animationDelay + 0.3);
}

} // namespace wsp
