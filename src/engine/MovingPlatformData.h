#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// One moving platform of a level: its current cell and its script, one step per turn. The script
// is kept as the step texts its entries expand to ("right 2" gives two "right" steps, a goto's
// target follows the goto as a step of its own) with a position that wraps round, so the script
// repeats; a "stop" holds the position for good.
//
// The constructor trusts the level validator for what the steps mean (known words, moves that stay
// on the board, a start inside the script). It refuses on its own only the forms it cannot hold:
// entries that are not texts, and counts that would expand past MAX_STEPS, since a count is an
// unbounded run of digits.
class MovingPlatformData {
public:
    static constexpr int32_t MAX_STEPS = 1000;

    // One script entry split by its grammar: a word of letters a to z, blanks, then digits.
    struct Command {
        std::string_view word;
        // The digits as a number, capped at MAX_STEPS + 1; -1 when there are none.
        int32_t count = -1;
    };
    static Command parseCommand(std::string_view text);
    // A goto target text as a board index: decimal digits only, or -1.
    static int32_t parseTarget(std::string_view text);

    // entry: an object with "index" and "commands"; throws BoardDataError for the forms above.
    explicit MovingPlatformData(const nlohmann::json& entry);

    // The step at the current position; moves the position on, back to the start after the last
    // step, and not at all past a "stop".
    const std::string& getNextStep();
    // The script for logs: every step and a blank, ">" before the current one.
    std::string toString() const;

    const std::vector<std::string>& steps() const { return m_steps; }
    int32_t position() const { return m_position; }

    int32_t gamefieldIndex = 0;

private:
    std::vector<std::string> m_steps;
    int32_t m_position = 0;
};

} // namespace wsp
