// Whole games replayed record by record onto a shadow board, as a board view would show them:
// every BOARD record, read with the record reader, run in the order a scheduler runs them (by its
// delay within its segment, segments split by WAITING_FOR_BOARD), and the shadow compared with the
// model each time the engine rests. A record that moves a chip onto a cell already showing one
// counts as a fault too.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/CommandLogReader.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/MovingPlatformRules.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wsp {
namespace {

using P = GameFieldThreadProtocol;
using Ints = std::vector<int32_t>;

struct ShadowBoard {
    std::vector<uint32_t> cells;
    std::vector<uint32_t> chips;
    // Words parked while platforms move, and the cells that already took a moved word, as the
    // engine keeps them for one turn.
    std::vector<uint32_t> parkedCells;
    std::vector<uint32_t> parkedChips;
    std::vector<int32_t> received;
    int occupiedMoves = 0;
    std::vector<std::string> faults;

    struct Pending {
        double delay;
        std::size_t order;
        uint32_t function;
        std::vector<CommandArgument> arguments;
    };
    std::vector<Pending> segment;

    static int32_t index(const CommandArgument& a) { return static_cast<int32_t>(a.as<double>()); }
    static uint32_t word(const CommandArgument& a) { return static_cast<uint32_t>(a.as<double>()); }

    bool onBoard(int32_t i) const { return i >= 0 && static_cast<std::size_t>(i) < chips.size(); }

    // A chip view arrives on cell to.
    void land(int32_t to, uint32_t chip, const char* how)
    {
        if (!onBoard(to)) {
            faults.push_back(std::string(how) + " off the board at " + std::to_string(to));
            return;
        }
        if (chips[static_cast<std::size_t>(to)] != 0) {
            ++occupiedMoves;
            faults.push_back(std::string(how) + " onto the shown chip at " + std::to_string(to));
        }
        chips[static_cast<std::size_t>(to)] = chip;
    }

    void apply(uint32_t function, const std::vector<CommandArgument>& a)
    {
        switch (function) {
        case P::BOARD_FUNCTION_BUILD:
            cells.assign(a[0].as<std::vector<uint32_t>>().begin(), a[0].as<std::vector<uint32_t>>().end());
            chips.assign(a[1].as<std::vector<uint32_t>>().begin(), a[1].as<std::vector<uint32_t>>().end());
            endTurn();
            break;
        case P::BOARD_FUNCTION_ADD_CHIP:
            if (a.size() == 5 && a[4].is<Ints>() && !a[4].as<Ints>().empty()) {
                // A generated chip starts above its generator and runs the whole path at once.
                land(a[4].as<Ints>().back(), word(a[1]), "addChip path");
            } else {
                land(index(a[0]), word(a[1]), "addChip");
            }
            break;
        case P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH: {
            const Ints& path = a[0].as<Ints>();
            if (path.size() < 2 || !onBoard(path.front())) {
                break;
            }
            const uint32_t chip = chips[static_cast<std::size_t>(path.front())];
            // The view of a generated chip has already left its generator: the model's own move
            // of it is ignored.
            if (chip == 0) {
                break;
            }
            chips[static_cast<std::size_t>(path.front())] = 0;
            land(path.back(), chip, "moveChipThrowPath");
            break;
        }
        case P::BOARD_FUNCTION_REMOVE_CHIP:
            if (onBoard(index(a[0]))) {
                chips[static_cast<std::size_t>(index(a[0]))] = 0;
            }
            break;
        case P::BOARD_FUNCTION_UPDATE_CHIP:
        case P::BOARD_FUNCTION_UPDATE_CHIP_COUNTER:
            // A record for a cell with no view changes nothing (the countdown bomb's counter can
            // come after its removal).
            if (onBoard(index(a[0])) && chips[static_cast<std::size_t>(index(a[0]))] != 0) {
                chips[static_cast<std::size_t>(index(a[0]))] = word(a[1]);
            }
            break;
        case P::BOARD_FUNCTION_CREATE_START_BOOSTER:
            if (onBoard(index(a[0]))) {
                chips[static_cast<std::size_t>(index(a[0]))] = word(a[1]);
            }
            break;
        case P::BOARD_FUNCTION_UPDATE_CELL:
            if (onBoard(index(a[0]))) {
                cells[static_cast<std::size_t>(index(a[0]))] = word(a[1]);
            }
            break;
        case P::BOARD_FUNCTION_SWAP_CHIPS:
            if (onBoard(index(a[0])) && onBoard(index(a[1]))) {
                std::swap(chips[static_cast<std::size_t>(index(a[0]))], chips[static_cast<std::size_t>(index(a[1]))]);
            }
            break;
        case P::BOARD_FUNCTION_SHUFFLE_BOARD: {
            const Ints& from = a[0].as<Ints>();
            const Ints& to = a[1].as<Ints>();
            for (std::size_t k = std::min(from.size(), to.size()); k-- > 0;) {
                std::swap(chips[static_cast<std::size_t>(from[k])], chips[static_cast<std::size_t>(to[k])]);
            }
            break;
        }
        case P::BOARD_FUNCTION_MOVE_PLATFORM: {
            const auto f = static_cast<std::size_t>(index(a[0]));
            const auto t = static_cast<std::size_t>(index(a[1]));
            parkedCells.resize(cells.size(), 0);
            parkedChips.resize(chips.size(), 0);
            const bool wasReceived = std::find(received.begin(), received.end(), index(a[0])) != received.end();
            // The view follows the board's rule for words met on the way.
            if (!MovingPlatformRules::moveWord(cells, parkedCells, f, t, wasReceived, 0u) ||
                !MovingPlatformRules::moveWord(chips, parkedChips, f, t, wasReceived, 0u)) {
                faults.push_back("movePlatform onto a parked platform at " + std::to_string(t));
            }
            received.push_back(index(a[1]));
            break;
        }
        default:
            break; // highlights, hints, runes, figures: nothing on the board changes
        }
    }

    // Runs the records of the segment read so far in scheduler order.
    void runSegment()
    {
        std::stable_sort(segment.begin(), segment.end(),
                         [](const Pending& x, const Pending& y) { return x.delay < y.delay; });
        for (const Pending& record : segment) {
            apply(record.function, record.arguments);
        }
        segment.clear();
    }

    void endTurn()
    {
        parkedCells.assign(cells.size(), 0);
        parkedChips.assign(chips.size(), 0);
        received.clear();
    }
};

struct ReplayResult {
    int rests = 0;
    int differences = 0;
    int occupiedMoves = 0;
    std::string first;
};

// Plays one --auto game, replaying every announced batch onto the shadow board.
void replayGame(const nlohmann::json& level, uint64_t seed, ReplayResult& out)
{
    test::Presentation p(seed);
    ShadowBoard shadow;
    CommandLogReader reader;
    reader.decodeOnly(CommandLogReader::commandBit(P::COMMAND_BOARD) | CommandLogReader::commandBit(P::COMMAND_SYSTEM));
    bool ended = false;
    bool waiting = false;
    std::size_t order = 0;

    auto compare = [&](const char* when) {
        ++out.rests;
        ThreadedGameFieldLogicController& c = *p.host->controller();
        for (std::size_t i = 0; i < c.chips().size(); ++i) {
            if (shadow.chips[i] != c.chips()[i] || shadow.cells[i] != c.cells()[i]) {
                ++out.differences;
                if (out.first.empty()) {
                    out.first = std::string(when) + ", seed " + std::to_string(seed) + ": cell " + std::to_string(i) +
                                " shows chip " + std::to_string(shadow.chips[i]) + " / cell " +
                                std::to_string(shadow.cells[i]) + ", the board has " + std::to_string(c.chips()[i]) +
                                " / " + std::to_string(c.cells()[i]);
                }
            }
        }
    };

    auto read = [&](const OneThreadEvent& event) {
        reader.start(*event.params->buffer, static_cast<std::size_t>(event.params->readFrom),
                     static_cast<std::size_t>(event.params->readTo));
        while (reader.next()) {
            if (reader.commandId() == P::COMMAND_BOARD) {
                const auto args = reader.arguments();
                shadow.segment.push_back({reader.delay(), order++, reader.functionId(), {args.begin(), args.end()}});
            } else if (reader.commandId() == P::COMMAND_SYSTEM) {
                if (reader.functionId() == P::SYSTEM_FUNCTION_WAITING_FOR_BOARD) {
                    shadow.runSegment();
                } else if (reader.functionId() == P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE) {
                    waiting = true;
                } else if (reader.functionId() == P::SYSTEM_FUNCTION_DISPATCH_EVENT &&
                           reader.arguments()[0].as<std::string>() == "endGame") {
                    ended = true;
                }
            }
        }
        // The records behind a batch's last wait are run with the batch.
        shadow.runSegment();
    };

    auto pump = [&] {
        for (int frame = 0; frame < 1000 && p.host->isSubscribedToFrames(); ++frame) {
            p.delivered.clear();
            p.host->onEnterFrame();
            for (const OneThreadEvent& event : p.delivered) {
                if (event.action == "ready") {
                    p.host->updateState();
                } else if (event.action == "execCommands" && event.params && event.params->buffer) {
                    read(event);
                }
            }
        }
    };

    p.start(level);
    RandomSource picker(seed * 7919);
    for (int turn = 0; turn < 500; ++turn) {
        pump();
        if (ended || p.host->controller()->state() != p.host->controller()->inputState()) {
            break;
        }
        if (waiting) {
            compare(turn == 0 ? "at the start" : "after a turn");
            shadow.endTurn();
            waiting = false;
        }
        p.host->no_chips_in_move();
        const auto& groups = p.host->controller()->statesResult().possibleMoves;
        std::vector<std::pair<int32_t, int32_t>> options;
        for (std::size_t i = 0; i + 1 < groups.size();) {
            options.emplace_back(groups[i], groups[i + 1]);
            while (i < groups.size() && groups[i] != -1) {
                ++i;
            }
            ++i;
        }
        if (options.empty()) {
            break;
        }
        const auto [from, to] = options[picker.index(options.size())];
        // The view swaps the player's pair itself; the engine writes a swap only to undo it.
        std::swap(shadow.chips[static_cast<std::size_t>(from)], shadow.chips[static_cast<std::size_t>(to)]);
        p.host->move(from, to);
    }
    out.occupiedMoves += shadow.occupiedMoves;
    if (out.first.empty() && !shadow.faults.empty()) {
        out.first = "seed " + std::to_string(seed) + ": " + shadow.faults.front();
    }
}

nlohmann::json readLevel(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return LevelValidator::parse(text.str());
}

TEST(Replay, RecordsOfEveryShippedLevelReproduceTheBoardAtEveryRest)
{
    const auto levels = test::shippedLevels();
    ASSERT_GE(levels.size(), 21u);
    for (const auto& path : levels) {
        const nlohmann::json level = readLevel(path);
        ReplayResult result;
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            replayGame(level, seed, result);
        }
        EXPECT_GT(result.rests, 3) << path.filename();
        EXPECT_EQ(result.differences, 0) << path.filename() << ": " << result.first;
        EXPECT_EQ(result.occupiedMoves, 0) << path.filename() << ": " << result.first;
    }
}

TEST(Replay, GeneratedChipsOfEveryKindAgreeWithTheBoard)
{
    // Generator cells along the top handing out special chips of every kind that may fall: a
    // linear bomb every second move, candy gems, boxes, two-stage chips and goal chips in the
    // basket, and start chips of plain colours and cross bombs.
    nlohmann::json level = test::plainLevel(8, 8, 30);
    for (int column = 0; column < 8; ++column) {
        level["cells"][static_cast<std::size_t>(column)] = BitwiseMasks::getCellByComponents(1, true, 0, false, 0, 0, false);
    }
    level["custom_generators"] = {{"6", 2}, {"1e", 3}, {"16", 2}, {"14", 2}, {"14_counter", 1}, {"goal", 2}};
    const uint32_t cross = BitwiseMasks::getChipFromComponents(2, 1, 0, 0, 0, false, 0);
    level["startGenerators"] = {1, cross, 3, 4, cross, 2, 1, 3, cross, 4};
    ReplayResult result;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        replayGame(level, seed, result);
    }
    EXPECT_GT(result.rests, 3);
    EXPECT_EQ(result.differences, 0) << result.first;
    EXPECT_EQ(result.occupiedMoves, 0) << result.first;
}

} // namespace
} // namespace wsp
