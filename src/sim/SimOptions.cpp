/*
 * Turns the argument list into a SimOptions, or throws std::invalid_argument at the first argument
 * it cannot use. parse looks for help first, then goes through the arguments once from left to
 * right; an option with a value moves the index past that value. The text of --moves goes on to
 * parseMoves, which fills moves and boosters together, since a booster's place is the number of
 * swaps read before it.
 */
#include "sim/SimOptions.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <stdexcept>

namespace wsp {

namespace {

// Reads the whole text as one number in min..max, both ends included. from_chars takes no leading
// space or plus sign, and a minus only for signed types; a value too large for T comes back as an
// error, as does empty text. The end check refuses a number with a tail: "12x" stops at the x,
// short of the end.
template <typename T>
T number(const std::string& text, const std::string& what, T min, T max)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw std::invalid_argument(what + ": \"" + text + "\" is not a whole number from " + std::to_string(min) +
                                    " to " + std::to_string(max));
    }
    return value;
}

// Swaps "a:b" and boosters "booster:ID:x:y", separated by commas.
void parseMoves(const std::string& list, SimOptions& options)
{
    std::size_t start = 0;
    int item = 0;
    // The <= gives an empty last entry its turn: an empty list, or "1:2," with its closing comma,
    // ends in an entry of no characters, which is refused as a swap. After the last entry start is
    // size + 1 and the loop ends.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string entry = list.substr(start, comma - start);
        ++item;
        const std::string where = "--moves item " + std::to_string(item);
        if (entry.rfind("booster:", 0) == 0) {
            const std::size_t idEnd = entry.find(':', 8);
            // In "booster:3:4:5" the id starts at 8, idEnd is 9 and xEnd is 11, so the parts are
            // "3", "4" and "5". With no colon after the id, npos is handed on, so the one check
            // below covers both missing colons.
            const std::size_t xEnd = idEnd == std::string::npos ? idEnd : entry.find(':', idEnd + 1);
            if (xEnd == std::string::npos) {
                throw std::invalid_argument(where + ": \"" + entry + "\" is not a booster written booster:ID:x:y");
            }
            const std::string ident = entry.substr(8, idEnd - 8);
            if (ident.size() != 1 || ident[0] < '1' || ident[0] > '5') {
                throw std::invalid_argument(where + ": \"" + entry + "\": the booster is one of 1 to 5");
            }
            const auto x = number<int32_t>(entry.substr(idEnd + 1, xEnd - idEnd - 1), where + " column", 0,
                                           std::numeric_limits<int32_t>::max());
            // A further part stays in the row text: "booster:3:4:5:6" gives "5:6", which number
            // refuses.
            const auto y = number<int32_t>(entry.substr(xEnd + 1), where + " row", 0,
                                           std::numeric_limits<int32_t>::max());
            // moves.size() is the count of swaps so far: in "1:2,booster:3:4:5,2:3" the booster
            // gets 1 and belongs between the two swaps.
            options.boosters.push_back({options.moves.size(), ident, x, y});
        } else {
            const std::size_t colon = entry.find(':');
            if (colon == std::string::npos) {
                throw std::invalid_argument(where + ": \"" + entry + "\" is not a swap written a:b");
            }
            // Only the form is checked here; whether the two cells are neighbours cannot be told
            // without the level.
            options.moves.emplace_back(
                number<int32_t>(entry.substr(0, colon), where, 0, std::numeric_limits<int32_t>::max()),
                number<int32_t>(entry.substr(colon + 1), where, 0, std::numeric_limits<int32_t>::max()));
        }
        start = comma + 1;
    }
}

} // namespace

const char* SimOptions::usage()
{
    return "usage: wispendale-sim LEVEL.json [--attempt N] [--seed N] [--start-boosters JSON] "
           "[--moves a:b,booster:ID:x:y,...] [--auto] [--games N] [--threads N] [--log]";
}

const char* SimOptions::help()
{
    return R"(Usage: wispendale-sim LEVEL.json [OPTION]...
Plays a level headless through the turn engine; prints one JSON line per game and, with --games,
a summary line. Exit status 2 with one line on stderr for a bad level file or argument.

  --moves LIST         play these swaps in order: "a:b" swaps cell a with its neighbour b, where a
                       cell index is row * width + column (0 is the top left); "booster:ID:x:y"
                       uses in-level booster ID (1 to 5) on column x, row y
  --auto               choose moves from the engine's possible moves (after any listed ones)
  --games N            play N games with seeds SEED, SEED+1, ... and print a summary
  --threads N          play games on N threads, at most one per core
  --seed N             the first game's seed (default 1)
  --attempt N          the attempt number the level sees (default 1)
  --start-boosters J   start boosters by special type, a JSON object: '{"6": 2}'
  --log                print every record of the command log
  -h, --help           show this help and exit
)";
}

SimOptions SimOptions::parse(const std::vector<std::string>& arguments)
{
    SimOptions options;
    // Help wins over everything else, even a bad argument before it or a place where an option's
    // value is due.
    for (const std::string& a : arguments) {
        if (a == "-h" || a == "--help") {
            options.wantsHelp = true;
            return options;
        }
    }
    // Takes the argument after option i and moves i onto it, so the loop's own ++i goes on behind
    // the value. The next argument is taken as it is: in "--seed --log" the value is "--log",
    // which number then refuses.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= arguments.size()) {
            throw std::invalid_argument(arguments[i] + " needs a value");
        }
        return arguments[++i];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--attempt") {
            options.attempt = number<int32_t>(value(i), a, 0, 1000000);
        } else if (a == "--seed") {
            // Half the range leaves room for main to add the game's index to the seed: with at
            // most 10000000 games the sum cannot wrap round.
            options.seed = number<uint64_t>(value(i), a, 0, std::numeric_limits<uint64_t>::max() / 2);
        } else if (a == "--start-boosters") {
            try {
                const std::string& text = value(i);
                // With exceptions off, text that is not JSON gives a discarded value, which is no
                // object and so meets the same error as an array would.
                const nlohmann::json boosters = nlohmann::json::parse(text, nullptr, false);
                if (!boosters.is_object()) {
                    throw std::invalid_argument(a + ": expected a JSON object of special type to count, found \"" + text +
                                                "\"");
                }
                for (const auto& [type, count] : boosters.items()) {
                    const auto t = number<uint32_t>(type, a + " key", 1, 31);
                    if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 1000) {
                        throw std::invalid_argument(a + "[\"" + type + "\"]: a count is a whole number from 0 to 1000");
                    }
                    options.startBoosters[t] = count.get<int32_t>();
                }
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument(std::string(error.what()) + "; " + usage());
            }
        } else if (a == "--moves") {
            // A second --moves replaces the first. Both lists are emptied together, because the
            // boosters' counts refer to the swaps in moves.
            options.moves.clear();
            options.boosters.clear();
            const std::string& list = value(i);
            try {
                parseMoves(list, options);
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument(std::string(error.what()) + "; " + usage());
            }
            options.hasMoves = true;
        } else if (a == "--auto") {
            options.autoMoves = true;
        } else if (a == "--games") {
            options.games = number<int32_t>(value(i), a, 1, 10000000);
            options.hasGames = true;
        } else if (a == "--threads") {
            options.threads = number<int32_t>(value(i), a, 1, 1024);
        } else if (a == "--log") {
            options.log = true;
        } else if (a.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown option " + a);
        } else if (options.levelPath.empty()) {
            options.levelPath = a;
        } else {
            throw std::invalid_argument("a second level file \"" + a + "\"; one level at a time");
        }
    }
    if (options.levelPath.empty()) {
        throw std::invalid_argument(std::string("no level file given; ") + usage());
    }
    return options;
}

} // namespace wsp
