#pragma once

#include "engine/MovingPlatformData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wsp {

// The rules of a platform turn, written once for the three places that play them: the engine's
// board (`movePlatform`), the turn state that moves the platforms, and the level check that plays
// the scripts out before a level is accepted. A board view that mirrors the platforms follows the
// same rules.
//
// - A step: the script's next word moves the platform one cell right, left, down or up, or to the
//   cell a "goto" names; any other word moves nothing.
// - The order: platforms step in list order, but a platform that lands on another platform's cell
//   makes that one step at once, so a row moving the same way travels together.
// - A word (cell or chip) moved onto a cell that still holds one parks that one until its own
//   platform moves it on; a cell that already received a word this turn gives nothing further.
class MovingPlatformRules {
public:
    struct Step {
        // Whether the step moves the platform at all ("wait" and "stop" do not).
        bool moves = false;
        // The cell the platform moves to.
        int32_t to = -1;
        // False when the step leaves the board or wraps into another row.
        bool inside = true;
        // The script word of the step.
        const std::string* command = nullptr;
    };

    // Takes the platform's next step from cell on a board of the given width and area; a goto
    // also takes its target from the script.
    static Step nextStep(MovingPlatformData& data, int32_t cell, int32_t width, int32_t area);

    // One turn of all platforms in the rules' order: step(k) moves platform k; cellOf(k) is its
    // cell after the steps so far. processed and chain are the caller's scratch.
    template <typename CellOf, typename StepFn>
    static void playTurn(std::size_t count, std::vector<uint8_t>& processed,
                         std::vector<std::pair<std::size_t, std::size_t>>& chain, CellOf&& cellOf, StepFn&& step)
    {
        processed.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (processed[i]) {
                continue;
            }
            processed[i] = 1;
            step(i);
            // (platform, where the search for platforms under it goes on): a stack, not recursion,
            // so a long row cannot deepen the call stack.
            chain.assign(1, {i, 0});
            while (!chain.empty()) {
                const auto [p, next] = chain.back();
                std::size_t j = next;
                while (j < count && (processed[j] || cellOf(j) != cellOf(p))) {
                    ++j;
                }
                if (j == count) {
                    chain.pop_back();
                    continue;
                }
                chain.back().second = j + 1;
                processed[j] = 1;
                step(j);
                chain.emplace_back(j, 0);
            }
        }
    }

    // Moves the word of cell from to cell to, parking the word found there; false (nothing
    // changed) when that cell already holds a parked word, two platforms meeting.
    template <typename T>
    static bool moveWord(std::vector<T>& words, std::vector<T>& parked, std::size_t from, std::size_t to,
                         bool fromReceived, T empty)
    {
        if (words[to] != empty) {
            if (parked[to] != empty) {
                return false;
            }
            parked[to] = words[to];
            words[to] = empty;
        }
        if (parked[from] != empty) {
            words[to] = parked[from];
            parked[from] = empty;
        } else if (!fromReceived) {
            words[to] = words[from];
            words[from] = empty;
        }
        return true;
    }
};

} // namespace wsp
