/*
 * Brings special chips into play from the generator sections of a level. The constructor puts some
 * chips straight into baskets and stores the rest as periods, counters and limits by type.
 * incrementMovie() then advances the move count that all schedules share, finds the chip due for
 * it, recounts the limited types and lets each special generator try to replace one chip on the
 * board. getCustomChip() hands out the due chip once until the count changes, and gives nothing
 * before the first incrementMovie().
 */
#include "engine/CustomGeneratorsController.h"

#include "board/BitwiseMasksThread.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

constexpr std::string_view kCounter = "_counter";

bool hasSuffix(const std::string& key) { return key.find(kCounter) != std::string::npos; }

} // namespace

// Reads the leading hexadecimal digits and stops at the first other character, so "14" and
// "14_counter" both give 20 and a period finds its counter under the same number. An empty key, or
// one such as "goal" that starts with no hex digit, gives 0.
uint32_t CustomGeneratorsController::readType(const std::string& key)
{
    uint32_t value = 0;
    for (char c : key) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        value = value * 16 + digit;
        // The value is at most 0xFFFF before each step, so the multiplication cannot overflow.
        if (value > 0xFFFF) {
            break; // far past any special type; no key needs more digits
        }
    }
    return value;
}

CustomGeneratorsController::CustomGeneratorsController(const nlohmann::json& level,
                                                       ThreadedGameFieldLogicController& controller)
    : m_controller(&controller)
{
    destroy();
    if (const auto custom = level.find("custom_generators"); custom != level.end()) {
        for (const auto& [key, value] : custom->items()) {
            const uint32_t type = readType(key);
            const auto number = value.get<int32_t>();
            // These types go into the basket at once, one chip per unit of the number, and take no
            // part in the periodic schedule below.
            if (type == BM::SPEC_TYPE_1E || type == BM::SPEC_TYPE_16) {
                for (int32_t i = 0; i < number; ++i) {
                    controller.addToChipsBasket(BM::getChipFromComponents(0, type, 0, 0, 0, false, 0));
                }
            } else if (key == "goal") {
                for (int32_t i = 0; i < number; ++i) {
                    controller.addToChipsBasket(BM::getChipFromComponents(0, 0, 0, 0, 0, true, 0));
                }
            } else if (type == BM::SPEC_TYPE_14 && !hasSuffix(key)) {
                // The counter is looked up by name, so the order of the keys does not matter: a
                // key with 3 and its counter key with 2 put three chips with 2 stages into the
                // basket.
                const auto counter = custom->find(key + std::string(kCounter));
                const auto stages = counter == custom->end() ? 0u : counter->get<uint32_t>();
                for (int32_t i = 0; i < number; ++i) {
                    controller.addToChipsBasket(BM::getChipFromComponents(0, type, 0, 0, stages, false, 0));
                }
            } else if (hasSuffix(key)) {
                // The counter of this type was already used in the branch above, so it is not
                // stored for the periodic chips.
                if (type != BM::SPEC_TYPE_14) {
                    m_customCounters[type] = number;
                }
            } else {
                m_customPeriods[type] = number;
            }
        }
    }
    if (const auto special = level.find("special_generators"); special != level.end()) {
        for (const auto& [key, value] : special->items()) {
            // The plain and the suffixed key give the same type, so whichever comes first creates
            // the entry and the other completes it. forceCreateChip() makes nothing unless
            // hasLimit is set.
            SpecialGenerator& generator = m_specialGenerators[readType(key)];
            if (hasSuffix(key)) {
                generator.limit = value.get<int32_t>();
                generator.hasLimit = true;
            } else {
                generator.period = value.get<int32_t>();
            }
        }
        // Notes whether one of the types held by a board count is present; if not,
        // incrementMovie() can spare itself the pass over the chips.
        for (const uint32_t type : {BM::SPEC_TYPE_17, BM::SPEC_TYPE_18, BM::SPEC_TYPE_1D}) {
            m_countsLimitedTypes = m_countsLimitedTypes || m_specialGenerators.contains(type);
        }
        const std::vector<uint32_t>& cells = controller.cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto found = m_specialGenerators.find(BM::getCellSpecGeneratorType(cells[i]));
            if (found != m_specialGenerators.end()) {
                found->second.cells.push_back(static_cast<int32_t>(i));
                found->second.direction = BM::getCellSpecGeneratorDirection(cells[i]);
            }
        }
    }
    if (const auto boxes = level.find("box_generators"); boxes != level.end()) {
        for (const auto& [key, value] : boxes->items()) {
            // Keys of this section are whole packed chips in decimal, not hexadecimal types;
            // std::stoul throws when a key does not start with a number.
            uint32_t chip = static_cast<uint32_t>(std::stoul(key));
            const uint32_t special = BM::getChipSpecialType(chip);
            // Only a chip with both a special type and a colour is adjusted: one type gets colour
            // 31, one keeps its colour, and the others are set to 0.
            if (special != 0 && BM::getChipColor(chip) != 0) {
                if (special == BM::SPEC_TYPE_1F) {
                    chip = BM::setChipColor(chip, 31);
                } else if (special != BM::SPEC_TYPE_13) {
                    chip = BM::setChipColor(chip, 0);
                }
            }
            boxChipsBasket.insert(boxChipsBasket.end(), value.get<std::size_t>(), chip);
        }
    }
}

uint32_t CustomGeneratorsController::getCustomChip()
{
    // The second caller on the same move count gets 0, however many chips the generators make.
    if (m_lastCustomMove == m_moveCount || m_dueChip == 0) {
        return 0;
    }
    m_lastCustomMove = m_moveCount;
    return m_dueChip;
}

uint32_t CustomGeneratorsController::dueChip() const
{
    for (const auto& [type, period] : m_customPeriods) {
        // The first test also keeps the modulo from dividing by zero. A period of 3 is due at
        // counts 3, 6 and 9; when several types are due together, only the first in map order is
        // made.
        if (period > 0 && m_moveCount % period == 0) {
            const auto counter = m_customCounters.find(type);
            const auto stages = counter == m_customCounters.end() ? 0u : static_cast<uint32_t>(counter->second);
            return BM::getChipFromComponents(0, type, 0, 0, stages, false, 0);
        }
    }
    return 0;
}

void CustomGeneratorsController::countLimitedTypes()
{
    heavyFrogsCounter = lightFrogsCounter = dragonsCounter = 0;
    const std::vector<uint32_t>& chips = m_controller->chips();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four chips at a time: a lane's count goes up by one where its special type matches (the
    // compare gives -1 there).
    const __m128i typeBits = _mm_set1_epi32(static_cast<int32_t>(31u << 5));
    // The type constants are shifted to bits 5 to 9, where the mask leaves the chip's type, so the
    // lanes compare without shifting each chip.
    const __m128i heavyType = _mm_set1_epi32(static_cast<int32_t>(BM::SPEC_TYPE_17 << 5));
    const __m128i lightType = _mm_set1_epi32(static_cast<int32_t>(BM::SPEC_TYPE_18 << 5));
    const __m128i dragonType = _mm_set1_epi32(static_cast<int32_t>(BM::SPEC_TYPE_1D << 5));
    __m128i heavy = _mm_setzero_si128();
    __m128i light = _mm_setzero_si128();
    __m128i dragons = _mm_setzero_si128();
    for (; i + 4 <= chips.size(); i += 4) {
        const __m128i types =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chips.data() + i)), typeBits);
        heavy = _mm_sub_epi32(heavy, _mm_cmpeq_epi32(types, heavyType));
        light = _mm_sub_epi32(light, _mm_cmpeq_epi32(types, lightType));
        dragons = _mm_sub_epi32(dragons, _mm_cmpeq_epi32(types, dragonType));
    }
    const auto sum = [](__m128i lanes) {
        // The aligned store needs an address divisible by 16.
        alignas(16) int32_t parts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(parts), lanes);
        return parts[0] + parts[1] + parts[2] + parts[3];
    };
    heavyFrogsCounter = sum(heavy);
    lightFrogsCounter = sum(light);
    dragonsCounter = sum(dragons);
#endif
    // Goes on from where the lanes stopped: of 81 chips they take 80 and this loop the last one.
    // Without SSE2 it counts the whole board from the zeroes set above.
    for (; i < chips.size(); ++i) {
        switch (BM::getChipSpecialType(chips[i])) {
        case BM::SPEC_TYPE_17:
            ++heavyFrogsCounter;
            break;
        case BM::SPEC_TYPE_18:
            ++lightFrogsCounter;
            break;
        case BM::SPEC_TYPE_1D:
            ++dragonsCounter;
            break;
        default:
            break;
        }
    }
}

void CustomGeneratorsController::incrementMovie(int32_t value)
{
    m_moveCount += value;
    // Asked for by every chip a generator makes, so found once per move count.
    m_dueChip = dueChip();
    // Only the frog and dragon generators are held by a count on the board.
    if (m_countsLimitedTypes) {
        countLimitedTypes();
    } else {
        heavyFrogsCounter = lightFrogsCounter = dragonsCounter = 0;
    }
    m_neededCount = 0;
    RandomSource& random = m_controller->random();
    for (const auto& [type, generator] : m_specialGenerators) {
        if (type == BM::SPEC_TYPE_17) {
            m_neededCount = heavyFrogsCounter;
        } else if (type == BM::SPEC_TYPE_18) {
            m_neededCount = lightFrogsCounter;
        } else if (type == BM::SPEC_TYPE_1D) {
            m_neededCount = dragonsCounter;
        }
        // Works on a copy, because cells are taken out as they are tried and the generator needs
        // its full list on the next move.
        m_candidates = generator.cells;
        bool created = false;
        while (!m_candidates.empty() && !created) {
            // The cell is drawn before period and limit are tested, so a move with nothing due
            // uses random numbers too. Testing earlier would shift the draws that follow and
            // change the game that comes from a given seed.
            const int32_t cell = random.take(m_candidates);
            const uint32_t chip = m_controller->getChipByIndex(cell);
            const bool plain = BM::getChipSpecialType(chip) == 0 && BM::getAdditionalData(chip) == 0 && !BM::isChipGoal(chip);
            if (plain && generator.period > 0 && m_moveCount % generator.period == 0 && generator.hasLimit &&
                m_neededCount < generator.limit) {
                created = forceCreateChip(type, generator, cell, chip);
            }
        }
        // When no plain chip could be replaced, one cell picked from the full list gets a last
        // try, whatever special chip it holds. forceCreateChip() tests period and limit again, so
        // this cannot go past them.
        if (!created && !generator.cells.empty()) {
            const int32_t cell = generator.cells[random.index(generator.cells.size())];
            forceCreateChip(type, generator, cell, m_controller->getChipByIndex(cell));
        }
    }
}

bool CustomGeneratorsController::forceCreateChip(uint32_t type, const SpecialGenerator& generator, int32_t cell,
                                                 uint32_t chip)
{
    // Period and limit come first, then the cell: it must hold a chip that can move and be
    // destroyed, with no block on it. With a limit of 2 and a count of 1 a chip is made; at 2 the
    // call is refused.
    if (generator.period <= 0 || m_moveCount % generator.period != 0 || !generator.hasLimit ||
        m_neededCount >= generator.limit || chip == 0 || !BM::canMove(chip) || !BM::canDestroy(chip) ||
        BM::getCellBlockCount(m_controller->getCellByIndex(cell)) > 0) {
        return false;
    }
    // The new chip keeps the colour of the one it replaces, and a random colour is drawn only when
    // that one has none.
    const uint32_t colour = BM::hasColor(chip) ? BM::getChipColor(chip) : m_controller->getRandomChipColor();
    uint32_t made = BM::getChipFromComponents(colour, type, generator.direction, 0, 0, false, 0);
    // Some types carry no colour, so what was passed in is cleared again.
    if (!BM::hasColor(made)) {
        made = BM::setChipColor(made, 0);
    }
    m_controller->replaceChip(cell, made, m_controller->statesResult().animationDelay);
    // Counts the new chip without another pass over the board.
    ++m_neededCount;
    return true;
}

// The constructor calls this first too, so a new field of the schedule should be reset here.
// m_controller is left as it is.
void CustomGeneratorsController::destroy()
{
    m_customPeriods.clear();
    m_customCounters.clear();
    m_specialGenerators.clear();
    boxChipsBasket.clear();
    // Equal values make getCustomChip() return 0 until the count moves.
    m_moveCount = m_lastCustomMove = m_neededCount = 0;
    m_dueChip = 0;
    m_countsLimitedTypes = false;
    heavyFrogsCounter = lightFrogsCounter = dragonsCounter = 0;
}

} // namespace wsp
