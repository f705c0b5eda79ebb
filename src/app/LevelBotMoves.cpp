// The bot's move lists, apart from the bot itself: the launcher's script reader checks a script's
// moves with them, and links without the game the bot plays.
#include <cstdlib>
#include <sstream>

#include "app/LevelBot.h"

namespace wsp {

std::optional<LevelBot::Options> LevelBot::parseMoves(const std::string& text, Options options) {
    if (text == "auto") {
        options.autoMoves = true;
        return options;
    }
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) return std::nullopt;
        char* end = nullptr;
        const long from = std::strtol(item.c_str(), &end, 10);
        if (end != item.c_str() + colon) return std::nullopt;
        const char* second = item.c_str() + colon + 1;
        const long to = std::strtol(second, &end, 10);
        // A cell swapped with itself is no move: the board would wait for it for ever.
        if (end == second || *end != '\0' || from < 0 || to < 0 || from > 100000 || to > 100000 || from == to) {
            return std::nullopt;
        }
        options.moves.emplace_back(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
    }
    if (options.moves.empty()) return std::nullopt;
    return options;
}

std::string LevelBot::moveRefusal(std::int32_t a, std::int32_t b, std::int32_t width, std::int32_t height) {
    const std::int64_t area = std::int64_t{width} * height;
    if (a < 0 || b < 0 || a >= area || b >= area) return "the board has " + std::to_string(area) + " cells";
    const bool neighbours = (a / width == b / width && std::abs(a - b) == 1) || std::abs(a - b) == width;
    if (!neighbours) return "the two cells are not neighbours";
    return {};
}

}  // namespace wsp
