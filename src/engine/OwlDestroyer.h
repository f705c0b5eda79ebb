#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The flight of an owl: one target (four after an owl pair or from a mega square), chosen by the
// level's open goals, else water, blockers or plain chips. Each target is struck and its whole
// chain fired before the next is chosen, so a later choice sees the board the chain left.
//
// A survey of the board lives for one detonation. Those chains may launch further owls, so each
// nesting level surveys into its own storage; warm storage is reused, not reallocated.
class OwlDestroyer {
public:
    // The flight gives up on one target after this many tries at the same targeted cells.
    static constexpr int32_t MAX_TRIES = 1000;

    explicit OwlDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    // Only the colour of chipData is used: it is the colour the flying owl shows.
    void destroy(int32_t index, uint32_t chipData, double prevDelay, double additionalDelay);
    void dispose();
    // Surveys for nested owls, each with room for the board, made before play.
    void prepare(std::size_t positions);
    static constexpr std::size_t PREPARED_DEPTH = 4;

    // Cell to mark; 1: a line along the target's row, 2: along its column, 3: a small bomb at the
    // target, 4: four targets.
    std::map<int32_t, uint32_t> _specialLogicHash;

private:
    static constexpr std::size_t GOAL_TYPES = 32;
    struct Survey {
        std::vector<int32_t> water, glass, plain, blockers, best, gathered;
        std::vector<std::vector<int32_t>> candidates = std::vector<std::vector<int32_t>>(GOAL_TYPES);
        void clear();
    };
    static constexpr int32_t RETRY = -1;
    static constexpr int32_t NO_TARGET = -2;

    void survey(Survey& s);
    int32_t tryChoose(Survey& s);
    void findBest(Survey& s, int32_t type);
    bool underAttack(int32_t cell) const;
    bool targeted(int32_t cell) const;
    bool hasDryNeighbour(int32_t cell) const;

    ThreadedGameFieldLogicController* m_controller;
    std::vector<std::unique_ptr<Survey>> m_surveys;
    std::size_t m_depth = 0;
};

} // namespace wsp
