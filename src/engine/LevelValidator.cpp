#include "engine/LevelValidator.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "engine/CustomGeneratorsController.h"
#include "engine/MovingPlatformData.h"
#include "engine/MovingPlatformRules.h"
#include "engine/MovingPlatformsController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace wsp {

namespace {

using Json = nlohmann::json;

// Every record carries a vector with a 16-bit signed count, at most 32767 elements: the board
// vectors of the build record, the no-swap codes, and the hint record of the possible moves.
constexpr int64_t kRecordElements = 32767;
constexpr int64_t kMaxArea = LevelValidator::MAX_POSITIONS;

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw BoardDataError("level " + where + ": " + what);
}

std::string key(std::string_view name) { return "\"" + std::string(name) + "\""; }
std::string at(std::string_view name, std::size_t index) { return key(name) + "[" + std::to_string(index) + "]"; }

// A whole number in [min, max]; a real with a whole value counts as one.
int64_t integer(const Json& value, const std::string& where, int64_t min, int64_t max)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(max) || static_cast<int64_t>(u) < min) {
            fail(where, std::to_string(u) + " is out of range " + std::to_string(min) + " to " + std::to_string(max));
        }
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        if (i < min || i > max) {
            fail(where, std::to_string(i) + " is out of range " + std::to_string(min) + " to " + std::to_string(max));
        }
        return i;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && number >= static_cast<double>(min) &&
            number <= static_cast<double>(max)) {
            return static_cast<int64_t>(number);
        }
        fail(where, value.dump() + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    fail(where, "expected a whole number, found " + std::string(value.type_name()));
}

// A whole number in [min, max] stored as an integer: the common case, checked without building
// the place's name, which is made only for the error.
bool plainInteger(const Json& value, int64_t min, int64_t max)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        return u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        return i >= min && i <= max;
    }
    return false;
}

// where: the path of the object the key belongs to, empty for the level itself.
const Json& required(const Json& level, std::string_view name, const std::string& where = "")
{
    const auto found = level.find(name);
    if (found == level.end()) {
        fail(where.empty() ? key(name) : where + ": " + key(name), "missing");
    }
    return *found;
}

const Json* optional(const Json& level, std::string_view name)
{
    const auto found = level.find(name);
    return found == level.end() ? nullptr : &*found;
}

const Json& array(const Json& value, const std::string& where)
{
    if (!value.is_array()) {
        fail(where, "expected a list, found " + std::string(value.type_name()));
    }
    return value;
}

const Json& object(const Json& value, const std::string& where)
{
    if (!value.is_object()) {
        fail(where, "expected an object, found " + std::string(value.type_name()));
    }
    return value;
}

// One entry per board position, each a whole number in [min, max].
void perPosition(const Json& level, std::string_view name, int64_t area, int64_t min, int64_t max, bool isRequired)
{
    const Json* list = isRequired ? &required(level, name) : optional(level, name);
    if (!list) {
        return;
    }
    array(*list, key(name));
    if (static_cast<int64_t>(list->size()) != area) {
        fail(key(name), std::to_string(list->size()) + " entries; the board has " + std::to_string(area) +
                            " positions");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!plainInteger((*list)[i], min, max)) {
            integer((*list)[i], at(name, i), min, max);
        }
    }
}

// A generator stores its new chip on its own cell and the board view moves it down the fall path
// at once, so a chip that cannot fall (a bouquet, light frog or cultivation bed, or one held by a
// rope) would be shown where the board has none.
bool canFallFromGenerator(uint32_t chip) { return chip == 0 || BitwiseMasks::canMove(chip); }

// Chip words for the generator cells: 0 leaves the choice to the other sources.
void generatorWords(const Json& list, const std::string& where)
{
    array(list, where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = where + "[" + std::to_string(i) + "]";
        const auto word = static_cast<uint32_t>(integer(list[i], here, 0, std::numeric_limits<uint32_t>::max()));
        if (!canFallFromGenerator(word)) {
            fail(here, "chip word " + std::to_string(word) + " cannot fall from a generator");
        }
    }
}

// Colour number (as text) -> weight; returns the number of basket entries it makes. Colour 0 is
// no colour: its chips never match, so a board of them has no move and one beside real colours is
// taken by the goal counters for anything. A basket of one colour would make every refill match
// again until the destroy-pass cap ends the turn.
int64_t weights(const Json& value, const std::string& where)
{
    object(value, where);
    int64_t entries = 0;
    int colours = 0;
    for (const auto& [colour, weight] : value.items()) {
        const std::string here = where + "[\"" + colour + "\"]";
        if (colour.empty() || colour.size() > 2 || colour.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(colour) < 1 || std::stoi(colour) > 31) {
            fail(here, "a colour is a number from 1 to 31");
        }
        if (!weight.is_number() || !std::isfinite(weight.get<double>())) {
            fail(here, "a weight is a number");
        }
        const double w = weight.get<double>();
        if (w > 0) {
            constexpr int64_t cap = LevelValidator::MAX_BASKET_ENTRIES;
            entries += w > static_cast<double>(cap) ? cap + 1 : static_cast<int64_t>(std::ceil(w));
            ++colours;
        }
    }
    if (entries == 0) {
        fail(where, "no colour has a positive weight, so no chip could be drawn");
    }
    if (colours < 2) {
        fail(where, "only one colour has a positive weight; new chips need at least two colours");
    }
    if (entries > LevelValidator::MAX_BASKET_ENTRIES) {
        fail(where, "weights add up to more than " + std::to_string(LevelValidator::MAX_BASKET_ENTRIES) + " entries");
    }
    return entries;
}


// ---- moving platforms ----
// A script is played out until it repeats, first for each platform alone and then for all of them
// together, so a level whose platforms would leave the board or their row, never move, run over
// one another or sink a cell that is not water is refused before play instead of failing in the
// middle of a turn. Scripts repeating together only after very many turns are refused too, as they
// cannot be played out here in reasonable time; no level comes near that.
constexpr int64_t kPlatformTurnsBudget = 4000000;

struct PlatformRun {
    std::string where;
    MovingPlatformData data;
    // From this turn on the platform's cells repeat with this period.
    int64_t periodStart = 0;
    int64_t period = 1;
};

struct PlatformBoard {
    int64_t width;
    int64_t area;
    std::vector<int32_t> owner; // start cell -> platform
    const Json& cells;

    bool isWater(int64_t index) const
    {
        return owner[static_cast<std::size_t>(index)] >= 0 ||
               BitwiseMasks::getCellType(cells[static_cast<std::size_t>(index)].get<uint32_t>()) == 0;
    }
};

void platformCommands(const Json& commands, const std::string& where, int64_t area)
{
    bool target = false;
    for (std::size_t j = 0; j < commands.size(); ++j) {
        const std::string here = where + "[\"commands\"][" + std::to_string(j) + "]";
        const std::string& text = commands[j].get_ref<const std::string&>();
        if (target) {
            target = false;
            const int32_t cell = MovingPlatformData::parseTarget(text);
            if (cell < 0 || cell >= area) {
                fail(here, "the \"goto\" target \"" + text + "\" is not a board index from 0 to " +
                               std::to_string(area - 1));
            }
            continue;
        }
        // Words the engine does not know, and text after the count, are steps that move nothing.
        target = MovingPlatformData::parseCommand(text).word == "goto";
    }
    if (target) {
        fail(where + "[\"commands\"]", "the last \"goto\" has no target");
    }
}

// The cell the platform's next step takes it to from cell, -1 for a step that moves nothing, or
// fails with what is wrong; reads a goto's target from the script.
int64_t platformStep(MovingPlatformData& data, int64_t cell, const PlatformBoard& board, const std::string& where)
{
    const MovingPlatformRules::Step step = MovingPlatformRules::nextStep(
        data, static_cast<int32_t>(cell), static_cast<int32_t>(board.width), static_cast<int32_t>(board.area));
    if (!step.moves) {
        return -1;
    }
    const std::string& command = *step.command;
    if (!step.inside) {
        fail(where, "\"" + command + "\" from cell " + std::to_string(cell) + " leaves the board or its row");
    }
    if (!board.isWater(step.to)) {
        fail(where, "\"" + command + "\" from cell " + std::to_string(cell) + " goes onto cell " +
                        std::to_string(step.to) + ", which is neither water (a hole) nor a platform's cell");
    }
    return step.to;
}

// Plays one platform alone until its cells repeat; fills in periodStart and period.
void tracePlatform(PlatformRun& run, const PlatformBoard& board)
{
    MovingPlatformData data = run.data;
    const std::size_t length = data.steps().size();
    // The turn at which each script position was first where a turn began.
    std::vector<int64_t> seen(length, -1);
    std::vector<int64_t> cellAt;
    int64_t cell = data.gamefieldIndex;
    int64_t repeat = -1;
    int64_t period = 0;
    for (int64_t turn = 0;; ++turn) {
        const auto position = static_cast<std::size_t>(data.position());
        if (repeat < 0 && seen[position] >= 0) {
            period = turn - seen[position];
            repeat = cellAt[static_cast<std::size_t>(seen[position])] == cell ? seen[position] : turn;
        }
        if (repeat >= 0 && turn == repeat + period) {
            if (cellAt[static_cast<std::size_t>(repeat)] != cell) {
                fail(run.where, "each round of the script moves the platform by " +
                                    std::to_string(cell - cellAt[static_cast<std::size_t>(repeat)]) +
                                    " cells, so it leaves the board");
            }
            break;
        }
        if (repeat < 0) {
            seen[position] = turn;
        }
        cellAt.push_back(cell);
        const int64_t to = platformStep(data, cell, board, run.where);
        if (to >= 0) {
            cell = to;
        }
    }
    run.periodStart = repeat;
    run.period = period;
}

// Plays all platforms together, turn by turn in the engine's order, until they all repeat.
void playPlatforms(std::vector<PlatformRun>& runs, const PlatformBoard& board)
{
    const auto count = static_cast<int64_t>(runs.size());
    // A turn of the joint play looks at every pair of platforms, so the budget of checked steps is
    // shared out as turns for count x count.
    const int64_t budget = std::max<int64_t>(1, kPlatformTurnsBudget / (count * count));
    int64_t turns = 1;
    int64_t start = 0;
    for (const PlatformRun& run : runs) {
        start = std::max(start, run.periodStart);
        turns = std::lcm(turns, run.period);
        if (turns > budget) {
            fail(key("movingPlatforms"), "the scripts repeat together only after more than " + std::to_string(budget) +
                                             " turns, too many to check");
        }
    }
    turns += start;
    if (turns > budget) {
        fail(key("movingPlatforms"), "the scripts settle only after more than " + std::to_string(budget) + " turns");
    }
    if (count < 2) {
        return;
    }
    const auto area = static_cast<std::size_t>(board.area);
    std::vector<int32_t> occupant(area, -1);
    std::vector<int32_t> parked(area, -1);
    std::vector<uint8_t> received(area, 0);
    std::vector<std::size_t> touched;
    std::vector<uint8_t> processed;
    std::vector<std::pair<std::size_t, std::size_t>> chain;
    std::vector<MovingPlatformData> data;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        data.push_back(runs[k].data);
        occupant[static_cast<std::size_t>(data[k].gamefieldIndex)] = static_cast<int32_t>(k);
    }
    auto where = [&](int32_t k) { return runs[static_cast<std::size_t>(k)].where; };
    for (int64_t turn = 1; turn <= turns; ++turn) {
        auto when = [turn] { return "on turn " + std::to_string(turn) + ", "; };
        // One step as the board's platform move makes it, with the platform's number as its word.
        auto step = [&](std::size_t k) {
            const auto from = static_cast<std::size_t>(data[k].gamefieldIndex);
            const int64_t destination = platformStep(data[k], data[k].gamefieldIndex, board, runs[k].where);
            if (destination < 0) {
                return;
            }
            const auto to = static_cast<std::size_t>(destination);
            if (!MovingPlatformRules::moveWord(occupant, parked, from, to, received[from] != 0, -1)) {
                fail(where(static_cast<int32_t>(k)), when() + "it meets " + where(occupant[to]) + " on cell " +
                                                        std::to_string(to));
            }
            received[to] = 1;
            touched.push_back(to);
            data[k].gamefieldIndex = static_cast<int32_t>(to);
        };
        MovingPlatformRules::playTurn(
            runs.size(), processed, chain, [&](std::size_t k) { return data[k].gamefieldIndex; }, step);
        for (std::size_t cell : touched) {
            if (parked[cell] >= 0) {
                fail(where(parked[cell]), when() + "another platform moves onto its cell " + std::to_string(cell));
            }
            received[cell] = 0;
        }
        touched.clear();
    }
}

void movingPlatforms(const Json& level, int64_t width, int64_t height)
{
    const Json* list = optional(level, "movingPlatforms");
    if (!list) {
        return;
    }
    array(*list, key("movingPlatforms"));
    const int64_t area = width * height;
    PlatformBoard board{width, area, std::vector<int32_t>(static_cast<std::size_t>(area), -1), level["cells"]};
    std::vector<PlatformRun> runs;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (MovingPlatformsController::isEmptyEntry(entry)) {
            continue;
        }
        const std::string where = at("movingPlatforms", i);
        try {
            runs.push_back({where, MovingPlatformData(entry)});
        } catch (const BoardDataError& error) {
            fail(where, error.what());
        }
        const MovingPlatformData& data = runs.back().data;
        const int32_t index = data.gamefieldIndex;
        if (index < 0 || index >= area) {
            fail(where + "[\"index\"]", std::to_string(index) + " is not a board index from 0 to " +
                                            std::to_string(area - 1));
        }
        const auto cell = static_cast<std::size_t>(index);
        if (!BitwiseMasks::isCellMovePlatform(level["cells"][cell].get<uint32_t>())) {
            fail(where + "[\"index\"]", "cell " + std::to_string(index) + " is no moving-platform cell");
        }
        if (board.owner[cell] >= 0) {
            fail(where + "[\"index\"]", "another platform starts on cell " + std::to_string(index) + " too");
        }
        board.owner[cell] = static_cast<int32_t>(runs.size() - 1);
        platformCommands(entry["commands"], where, area);
        const auto& steps = data.steps();
        if (steps.empty()) {
            fail(where + "[\"commands\"]", "the script has no steps");
        }
        const int32_t position = data.position();
        if (position < 0 || position >= static_cast<int32_t>(steps.size()) ||
            MovingPlatformData::parseTarget(steps[static_cast<std::size_t>(position)]) >= 0) {
            fail(where + "[\"commands\"]", "\"start " + std::to_string(position + 1) + "\" names no step of the " +
                                               std::to_string(steps.size()) + " in the script");
        }
    }
    if (runs.empty()) {
        return;
    }
    for (PlatformRun& run : runs) {
        tracePlatform(run, board);
    }
    playPlatforms(runs, board);
}

// Special types 9 to 18 name no chip: a word with one is a typing error in the level.
void chipWords(const Json& chips)
{
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const auto word = chips[i].get<uint32_t>();
        const uint32_t special = BitwiseMasks::getChipSpecialType(word);
        if (special >= 9 && special <= 18) {
            fail(at("chips", i), std::to_string(word) + " is no chip: special type " + std::to_string(special) +
                                     " does not exist");
        }
    }
}

// A board of holes and permanent walls only can never hold a chip, so no game could start.
void chipCells(const Json& cells)
{
    for (const Json& cell : cells) {
        const auto word = cell.get<uint32_t>();
        const uint32_t type = BitwiseMasks::getCellType(word);
        const bool permanentWall = type == BitwiseMasks::CELL_TYPE_2 && BitwiseMasks::getCellBlockCount(word) == 0;
        if (type != BitwiseMasks::CELL_TYPE_0 && !permanentWall) {
            return;
        }
    }
    fail(key("cells"), "no cell can hold a chip: every one is a hole or a permanent wall");
}

} // namespace

bool LevelValidator::parseRuneSize(std::string_view text, uint32_t& width, uint32_t& height)
{
    const auto x = text.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= text.size() || x > 2 || text.size() - x - 1 > 2) {
        return false;
    }
    auto number = [](std::string_view digits, uint32_t& out) {
        out = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') {
                return false;
            }
            out = out * 10 + static_cast<uint32_t>(ch - '0');
        }
        return true;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

void LevelValidator::validate(const Json& level)
{
    if (!level.is_object()) {
        throw BoardDataError("level: expected an object, found " + std::string(level.type_name()));
    }
    // A match takes three in a row: a board narrower or lower than that cannot be played.
    const int64_t width = integer(required(level, "width"), key("width"), LevelValidator::MIN_SIDE, kMaxArea);
    const int64_t height = integer(required(level, "height"), key("height"), LevelValidator::MIN_SIDE, kMaxArea);
    if (width * height > kMaxArea) {
        fail(key("width") + " x " + key("height"),
             std::to_string(width) + " x " + std::to_string(height) + " is more than the " + std::to_string(kMaxArea) +
                 " positions whose possible moves fit a record of " + std::to_string(kRecordElements) + " elements");
    }
    const int64_t area = width * height;
    constexpr int64_t kWord = std::numeric_limits<uint32_t>::max();
    perPosition(level, "cells", area, 0, kWord, true);
    perPosition(level, "chips", area, 0, kWord, true);
    chipWords(level["chips"]);
    chipCells(level["cells"]);
    perPosition(level, "exitsType", area, 0, 31, true);
    perPosition(level, "indexesForStartBooster", area, 0, 31, false);

    const Json& runes = array(required(level, "runes"), key("runes"));
    if (static_cast<int64_t>(runes.size()) != area) {
        fail(key("runes"), std::to_string(runes.size()) + " entries; the board has " + std::to_string(area) +
                               " positions");
    }
    for (std::size_t i = 0; i < runes.size(); ++i) {
        if (!runes[i].is_string()) {
            fail(at("runes", i), "expected a size text, found " + std::string(runes[i].type_name()));
        }
        const std::string& text = runes[i].get_ref<const std::string&>();
        if (text.empty()) {
            continue;
        }
        uint32_t w = 0;
        uint32_t h = 0;
        if (!parseRuneSize(text, w, h) || w < 1 || h < 1 || w > 15 || h > 15) {
            fail(at("runes", i), "\"" + text + "\" is not a rune size from 1x1 to 15x15");
        }
        const int64_t column = static_cast<int64_t>(i) % width;
        const int64_t row = static_cast<int64_t>(i) / width;
        if (column + w > width || row + h > height) {
            fail(at("runes", i), "a " + text + " rune at column " + std::to_string(column) + ", row " +
                                     std::to_string(row) + " reaches past the " + std::to_string(width) + " x " +
                                     std::to_string(height) + " board");
        }
    }

    if (const Json* noSwaps = optional(level, "noSwaps")) {
        array(*noSwaps, key("noSwaps"));
        if (static_cast<int64_t>(noSwaps->size()) > kRecordElements) {
            fail(key("noSwaps"), std::to_string(noSwaps->size()) + " codes; a board record carries at most " +
                                     std::to_string(kRecordElements));
        }
        for (std::size_t i = 0; i < noSwaps->size(); ++i) {
            if (!plainInteger((*noSwaps)[i], 0, 2 * area - 1)) {
                integer((*noSwaps)[i], at("noSwaps", i), 0, 2 * area - 1);
            }
        }
    }

    const Json& goals = array(required(level, "goals"), key("goals"));
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const std::string where = at("goals", i);
        object(goals[i], where);
        const Json* type = optional(goals[i], "type");
        if (!type) {
            fail(where, "a goal needs a \"type\"");
        }
        const int64_t t = integer(*type, where + "[\"type\"]", std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max());
        if (t < 1 || t > 22) {
            fail(where + "[\"type\"]", "unknown goal type " + std::to_string(t));
        }
        for (const char* name : {"val1", "val2"}) {
            if (const Json* v = optional(goals[i], name)) {
                // val1 is the target: a goal of a negative count could never be reported as met.
                const bool target = std::string_view(name) == "val1";
                const int64_t value = integer(*v, where + "[\"" + name + "\"]",
                                              target ? 0 : std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
                // The engine reports every goal but a colour goal with sub-type 0, while the goal
                // tile is named with "val2": such a goal would never move on screen.
                if (!target && value != 0 && t != 1) {
                    fail(where + "[\"val2\"]", "only a colour goal (type 1) has a second value; goal type " +
                                                   std::to_string(t) + " takes 0");
                }
            }
        }
    }

    // A level without a move is lost as it opens, and the attempt costs a life.
    integer(required(level, "moves"), key("moves"), 1, std::numeric_limits<int32_t>::max());

    if (const Json* searchers = optional(level, "available_searchers")) {
        object(*searchers, key("available_searchers"));
        for (const auto& [name, on] : searchers->items()) {
            if (!on.is_boolean()) {
                fail(key("available_searchers") + "[\"" + name + "\"]", "expected true or false");
            }
        }
    }

    // Generator tables: whole numbers; the counts that add chips to a basket are capped with it,
    // and a box key must be a chip word in decimal.
    int64_t basketExtras = 0;
    for (const char* name : {"custom_generators", "special_generators", "box_generators"}) {
        const Json* table = optional(level, name);
        if (!table) {
            continue;
        }
        object(*table, key(name));
        for (const auto& [entry, value] : table->items()) {
            const std::string where = key(name) + "[\"" + entry + "\"]";
            basketExtras += integer(value, where, 0, LevelValidator::MAX_BASKET_ENTRIES);
            if (std::string_view(name) == "custom_generators" && entry != "goal") {
                const uint32_t type = CustomGeneratorsController::readType(entry);
                if (!canFallFromGenerator(BitwiseMasks::getChipFromComponents(0, type, 0, 0, 0, false, 0))) {
                    fail(where, "special type " + std::to_string(type) + " cannot fall from a generator");
                }
            }
            if (std::string_view(name) == "box_generators" &&
                (entry.empty() || entry.size() > 10 || entry.find_first_not_of("0123456789") != std::string::npos ||
                 std::stoull(entry) > std::numeric_limits<uint32_t>::max())) {
                fail(where, "a box key is a chip word written in decimal");
            }
        }
    }
    if (basketExtras > LevelValidator::MAX_BASKET_ENTRIES) {
        fail(key("custom_generators") + " and " + key("box_generators"),
             "add up to more than " + std::to_string(LevelValidator::MAX_BASKET_ENTRIES) + " basket entries");
    }

    if (const Json* generators = optional(level, "startGenerators")) {
        generatorWords(*generators, key("startGenerators"));
    }
    if (const Json* additional = optional(level, "additionalStartGenerators")) {
        array(*additional, key("additionalStartGenerators"));
        for (std::size_t i = 0; i < additional->size(); ++i) {
            const std::string where = at("additionalStartGenerators", i);
            object((*additional)[i], where);
            generatorWords(required((*additional)[i], "chips", where), where + "[\"chips\"]");
        }
    }

    weights(required(level, "colors_weights"), key("colors_weights"));
    if (const Json* additional = optional(level, "additional_colors")) {
        array(*additional, key("additional_colors"));
        for (std::size_t i = 0; i < additional->size(); ++i) {
            const std::string where = at("additional_colors", i);
            const Json& entry = object((*additional)[i], where);
            weights(required(entry, "colors_weights", where), where + "[\"colors_weights\"]");
            for (const char* name : {"colors_attempt", "activate_on_move"}) {
                if (const Json* v = optional(entry, name)) {
                    integer(*v, where + "[\"" + name + "\"]", std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
                }
            }
        }
    }

    if (const Json* stars = optional(level, "stars")) {
        array(*stars, key("stars"));
        for (std::size_t i = 0; i < stars->size(); ++i) {
            if (!(*stars)[i].is_number()) {
                fail(at("stars", i), "a star threshold is a number");
            }
        }
    }

    movingPlatforms(level, width, height);
}

Json LevelValidator::parse(std::string_view text)
{
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > MAX_DEPTH) {
                throw BoardDataError("level: nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
            }
            return true;
        });
    } catch (const Json::exception& error) {
        throw BoardDataError(std::string("level: not JSON: ") + error.what());
    }
}

} // namespace wsp
