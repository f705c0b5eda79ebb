#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The level's extra sources of special chips: custom generators hand a special chip to the
// generator cells every so many charged moves, basket extras join the colour basket, special
// generators turn plain chips on their marked cells into their type (frogs, dragons) up to a limit
// on the board, and the box basket says what an opened box becomes.
//
// Keys of "custom_generators" and "special_generators" are special types in hexadecimal, read up
// to the first non-hex character, so "14_counter" is type 20 with the counter suffix. The tables
// are keyed by type and walked in ascending type order, which keeps a seeded game repeatable.
class CustomGeneratorsController {
public:
    // level: the checked level object.
    CustomGeneratorsController(const nlohmann::json& level, ThreadedGameFieldLogicController& controller);

    // The chip for the next chip a generator creates, or 0: at most one per move count.
    uint32_t getCustomChip();
    // One more charged move: advances the move count and runs the special generators.
    void incrementMovie(int32_t value);
    void destroy();

    // Read as a hexadecimal number up to the first character that is not a hex digit.
    static uint32_t readType(const std::string& key);

    // Chip words with repeats as weights, drawn from when a box opens.
    std::vector<uint32_t> boxChipsBasket;

    int32_t moveCount() const { return m_moveCount; }
    int32_t heavyFrogsCounter = 0;
    int32_t lightFrogsCounter = 0;
    int32_t dragonsCounter = 0;

private:
    struct SpecialGenerator {
        int32_t period = 0;
        int32_t limit = 0;
        bool hasLimit = false;
        std::vector<int32_t> cells;
        uint32_t direction = 0;
    };

    // The chip of the first custom type whose period divides the move count, or 0.
    uint32_t dueChip() const;
    // The frogs and dragons on the board, which their generators' limits count.
    void countLimitedTypes();
    bool forceCreateChip(uint32_t type, const SpecialGenerator& generator, int32_t cell, uint32_t chip);

    ThreadedGameFieldLogicController* m_controller;
    std::map<uint32_t, int32_t> m_customPeriods;
    std::map<uint32_t, int32_t> m_customCounters;
    std::map<uint32_t, SpecialGenerator> m_specialGenerators;
    int32_t m_moveCount = 0;
    int32_t m_lastCustomMove = 0;
    int32_t m_neededCount = 0;
    uint32_t m_dueChip = 0;
    bool m_countsLimitedTypes = false;
    std::vector<int32_t> m_candidates;
};

} // namespace wsp
