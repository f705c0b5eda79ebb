/*
 * Alternates between searching the whole board for matches and re-colouring the generated chips
 * found in them, until a search comes back empty. check drives the loop and edits the controller's
 * chips in place, while recolourMatched does one pass and reports how many chips it changed. Each
 * pass works on the matches left by the latest search, so every change of colour must be followed
 * by a new one.
 */
#include "board/StartSearcher.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"

#include <string>

namespace wsp {

StartSearcher::StartSearcher(const GamePrototypeConfig& config) : m_config(&config), m_matchSearcher(config) {}

void StartSearcher::check(IGameFieldLogicController& controller, std::vector<int32_t>& matches,
                          const std::vector<int32_t>& generatedChips)
{
    const int32_t area = m_config->FIELD_AREA;
    // The whole list is checked before any chip changes, as the code below indexes chips and
    // m_inMatch with it unchecked.
    for (int32_t index : generatedChips) {
        if (index < 0 || index >= area) {
            throw BoardDataError("start board: generated chip at " + std::to_string(index) +
                                 " lies off a board of " + std::to_string(area) + " positions");
        }
    }
    std::vector<uint32_t>& chips = controller.chips();
    auto search = [&] {
        matches.clear();
        m_matchSearcher.find(chips, matches);
        return matches.empty();
    };
    if (search()) {
        return;
    }
    // Round 0 repairs the board as it was built; rounds 1 to 16 re-roll first. That allows at most
    // 17 * 64 = 1088 repair passes.
    for (int reroll = 0; reroll <= MAX_REROLLS; ++reroll) {
        if (reroll > 0) {
            for (int32_t index : generatedChips) {
                uint32_t& chip = chips[static_cast<std::size_t>(index)];
                chip = BitwiseMasksThread::setChipColor(chip, controller.getRandomChipColor());
            }
            if (search()) {
                return;
            }
        }
        for (int pass = 0; pass < MAX_REPAIR_PASSES; ++pass) {
            if (recolourMatched(controller, matches, generatedChips) == 0) {
                // matches cannot be empty here, because the last search returned false. The
                // position is read before the list is cleared.
                const int32_t first = matches.front();
                matches.clear();
                throw BoardDataError("start board: chips of fixed colour match at position " +
                                     std::to_string(first) + " (column " +
                                     std::to_string(first % m_config->FIELD_WIDTH_CELLS) + ", row " +
                                     std::to_string(first / m_config->FIELD_WIDTH_CELLS) +
                                     "); no re-colouring can remove it");
            }
            if (search()) {
                return;
            }
        }
    }
    matches.clear();
    throw BoardDataError("start board: no colouring of the generated chips without a match after " +
                         std::to_string(MAX_REROLLS) + " re-rolls; the level's colours cannot tell them apart");
}

int StartSearcher::recolourMatched(IGameFieldLogicController& controller, const std::vector<int32_t>& matches,
                                   const std::vector<int32_t>& generatedChips)
{
    // Flags make a chip that lies in several matches draw a new colour only once per pass.
    m_inMatch.assign(static_cast<std::size_t>(m_config->FIELD_AREA), 0);
    for (int32_t index : matches) {
        m_inMatch[static_cast<std::size_t>(index)] = 1;
    }
    std::vector<uint32_t>& chips = controller.chips();
    int recoloured = 0;
    // Walks generatedChips rather than matches, so colours are drawn in the order of that list.
    for (int32_t index : generatedChips) {
        if (m_inMatch[static_cast<std::size_t>(index)]) {
            uint32_t& chip = chips[static_cast<std::size_t>(index)];
            chip = BitwiseMasksThread::setChipColor(chip, controller.getRandomChipColor());
            ++recoloured;
        }
    }
    return recoloured;
}

} // namespace wsp
