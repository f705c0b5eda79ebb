/*
 * Plays one level through the engine host and returns the outcome. In play's loop, Game::pump runs
 * frames until the host stops asking for them, and handle reads the events and sets atRest or
 * ended. The loop then gives the host one input: a booster that is due, else the next listed move,
 * else a randomly picked one. The engine has to be at rest in its input state before each input.
 * The run ends with the engine's own result text or with "stopped".
 */
#include "sim/LevelRunner.h"

#include "board/PossibleMovesSearcher.h"
#include "engine/CheckedLevel.h"
#include "engine/CommandLogDecoder.h"
#include "engine/CommandLogReader.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace wsp {

namespace {

// No level has this many turns; a game that gets there is ended rather than left running.
constexpr int32_t kMaxTurns = 100000;

nlohmann::ordered_json argumentToJson(const CommandArgument& argument)
{
    return std::visit(
        [](const auto& value) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, double>) {
                // Whole numbers are written without a fraction: 3.0 becomes 3, while 2.5 stays as
                // it is. The bound lies just under 2^53, so the cast is exact and cannot overflow,
                // and NaN and infinity are ruled out first.
                if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) {
                    return static_cast<int64_t>(value);
                }
                return value;
            } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return nullptr;
            } else {
                return nlohmann::ordered_json(value);
            }
        },
        argument.value());
}

// The state shared by the host's listener and the loop in play. The listener holds a reference to
// this object, so it must not be moved while the host can send events.
struct Game {
    std::unique_ptr<ThreadedGameFieldController> host;
    std::vector<OneThreadEvent> delivered;
    LevelRunner::Result result;
    bool log = false;
    bool ready = false;
    bool atRest = false;
    bool ended = false;
    CommandLogReader reader;

    void pump()
    {
        while (host->isSubscribedToFrames()) {
            delivered.clear();
            host->onEnterFrame();
            // The listener only queues; the events are handled in order of arrival once the frame
            // call has returned.
            for (const OneThreadEvent& event : delivered) {
                handle(event);
            }
        }
    }

    void handle(const OneThreadEvent& event)
    {
        // Logged before any filtering, so events the runner ignores appear in the log too.
        if (log) {
            nlohmann::ordered_json line{{"msg", event.action}, {"params", nlohmann::ordered_json::array()}};
            if (event.params) {
                line["params"] = {event.params->readFrom, event.params->readTo};
            }
            result.logLines.push_back(line.dump());
        }
        if (event.action == "ready") {
            ready = true;
            host->updateState();
            return;
        }
        if (event.action != "execCommands" || !event.params || !event.params->buffer) {
            return;
        }
        // The runner acts only on SYSTEM records; the others are decoded only for the log.
        reader.decodeOnly(log ? ~0u : CommandLogReader::commandBit(GameFieldThreadProtocol::COMMAND_SYSTEM));
        reader.decodeObjects(log);
        reader.start(*event.params->buffer, static_cast<std::size_t>(event.params->readFrom),
                     static_cast<std::size_t>(event.params->readTo));
        while (reader.next()) {
            // Counted ahead of the filter below, so the total takes in records of other commands
            // as well.
            ++result.records;
            if (log) {
                result.logLines.push_back(LevelRunner::recordToJson(CommandLogDecoder::toRecord(reader)).dump());
            }
            if (reader.commandId() != GameFieldThreadProtocol::COMMAND_SYSTEM) {
                continue;
            }
            const auto arguments = reader.arguments();
            if (reader.functionId() == GameFieldThreadProtocol::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE) {
                // The engine now waits for word that the chips have stopped; play answers it and
                // clears the flag.
                atRest = true;
            } else if (reader.functionId() == GameFieldThreadProtocol::SYSTEM_FUNCTION_DISPATCH_EVENT &&
                       arguments.size() == 3) {
                // The argument table has made sure of the kinds: type, bubbles, data.
                const std::string& type = arguments[0].as<std::string>();
                // Goal progress is taken from the engine's counters at the end rather than decoded
                // from every "goalsChange" on the way.
                if (type == "endGame" && arguments[2].is<std::string>()) {
                    ended = true;
                    result.result = arguments[2].as<std::string>();
                }
            }
        }
    }
};

} // namespace

nlohmann::ordered_json LevelRunner::recordToJson(const CommandRecord& record)
{
    std::string function = record.function;
    // Only a leading prefix is cut: "BOARD_FUNCTION_X" is written as "X", and a name without one
    // stays whole.
    for (const char* prefix : {"SYSTEM_FUNCTION_", "BOARD_FUNCTION_", "FX_FUNCTION_", "SOUND_FUNCTION_"}) {
        if (function.rfind(prefix, 0) == 0) {
            function.erase(0, std::string(prefix).size());
        }
    }
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    for (const CommandArgument& argument : record.arguments) {
        args.push_back(argumentToJson(argument));
    }
    return {{"cmd", record.command}, {"fn", function}, {"delay", record.delay}, {"args", std::move(args)}};
}

nlohmann::ordered_json LevelRunner::Result::toJson() const
{
    nlohmann::ordered_json goalList = nlohmann::ordered_json::array();
    for (const Goal& goal : goals) {
        goalList.push_back({{"type", goal.type}, {"target", goal.target}, {"value", goal.value}});
    }
    // No points or stars: nothing in the game awards points yet, so they would read 0 in every game.
    return {{"result", result},       {"seed", seed},      {"moves_made", movesMade},
            {"moves_left", movesLeft}, {"goals", goalList}, {"records", records}};
}

LevelRunner::Result LevelRunner::play(const nlohmann::json& level, uint64_t seed, const Settings& settings)
{
    return play(CheckedLevel::check(level), seed, settings);
}

// A booster outside the board or a listed move that cannot be made throws std::invalid_argument,
// so the caller gets no result.
LevelRunner::Result LevelRunner::play(std::shared_ptr<const CheckedLevel> level, uint64_t seed, const Settings& settings)
{
    Game game;
    game.log = settings.log;
    game.result.seed = seed;
    game.host = std::make_unique<ThreadedGameFieldController>(RandomSource(seed));
    game.host->setListener([&game](const OneThreadEvent& event) { game.delivered.push_back(event); });
    game.host->init(std::move(level), settings.attempt, false, settings.startBoosters, nullptr);

    ThreadedGameFieldLogicController& c = *game.host->controller();
    // A generator apart from the host's, so picking a move uses up none of the engine's random
    // numbers. It is derived from the same seed, which keeps the picks repeatable.
    RandomSource picker(seed ^ 0x9E3779B97F4A7C15ull);
    const int32_t width = game.host->gamePrototypeConfig().FIELD_WIDTH_CELLS;
    const int32_t area = game.host->gamePrototypeConfig().FIELD_AREA;
    const PossibleMovesSearcher noSwapCheck(game.host->gamePrototypeConfig());
    std::size_t nextListed = 0;
    std::size_t nextBooster = 0;
    // Moves tried on the current board that did nothing; emptied when a move is charged.
    std::set<std::pair<int32_t, int32_t>> idle;
    std::vector<std::pair<int32_t, int32_t>> options;
    int32_t turns = 0;

    for (;;) {
        game.pump();
        if (game.ended || c.state() == nullptr) {
            break;
        }
        // The host wants no more frames, yet it has not asked for input. Pumping again would
        // change nothing, so the game is given up here.
        if (!game.atRest || c.state() != c.inputState()) {
            game.result.result = "stopped";
            break;
        }
        // The answer to the waiting notice, due before the next input. With atRest cleared, the
        // next round needs a fresh notice.
        game.host->no_chips_in_move();
        game.atRest = false;

        // nextListed counts the listed moves already taken: beforeMove 0 is due before the first
        // of them, 2 after two. Boosters go in list order, so one that is not yet due holds back
        // those behind it.
        if (settings.boosters && nextBooster < settings.boosters->size() &&
            (*settings.boosters)[nextBooster].beforeMove <= nextListed) {
            const Booster& booster = (*settings.boosters)[nextBooster++];
            const int32_t height = area / width;
            if (booster.x >= width || booster.y >= height) {
                throw std::invalid_argument("booster " + booster.ident + " at " + std::to_string(booster.x) + ":" +
                                            std::to_string(booster.y) + ": the board is " + std::to_string(width) +
                                            " x " + std::to_string(height));
            }
            game.host->runBooster(booster.ident, booster.x, booster.y);
            // The booster may have changed the board, so moves that did nothing before may work
            // now. The loop then pumps its effects before any other input.
            idle.clear();
            continue;
        }
        std::pair<int32_t, int32_t> move{-1, -1};
        if (settings.moves && nextListed < settings.moves->size()) {
            move = (*settings.moves)[nextListed++];
            const auto [a, b] = move;
            // nextListed has already been advanced, so the message counts from 1.
            const std::string where =
                "--moves item " + std::to_string(nextListed) + " (" + std::to_string(a) + ":" + std::to_string(b) + ")";
            if (a >= area || b >= area) {
                throw std::invalid_argument(where + ": the board has " + std::to_string(area) + " cells");
            }
            // The row test stops a wrap at the edge. With a width of 8, cells 7 and 8 differ by 1
            // but lie in rows 0 and 1, so they are refused; cells 3 and 11 differ by 8 and are
            // vertical neighbours.
            const bool neighbours = (a / width == b / width && std::abs(a - b) == 1) || std::abs(a - b) == width;
            if (!neighbours) {
                throw std::invalid_argument(where + ": the two cells are not neighbours");
            }
            if (!PossibleMovesSearcher::canMove(c.cells(), c.chips(), a, true) ||
                !PossibleMovesSearcher::canMove(c.cells(), c.chips(), b, true)) {
                throw std::invalid_argument(where + ": a chip there cannot be swapped");
            }
            if (noSwapCheck.blockedByNoSwaps(c.noSwaps(), a, b)) {
                throw std::invalid_argument(where + ": a no-swap code closes the edge between the two cells");
            }
        } else if (settings.autoMoves && turns < kMaxTurns) {
            options.clear();
            const std::vector<int32_t>& groups = c.statesResult().possibleMoves;
            // The list is flat, with -1 after each group, and a group's first two cells are the
            // swap. In {3, 4, 5, -1, 10, 18, -1} the candidates are (3, 4) and then, from index 4,
            // (10, 18). Writing i + 1 < size keeps an empty list from underflowing.
            for (std::size_t i = 0; i + 1 < groups.size();) {
                const std::pair<int32_t, int32_t> candidate{groups[i], groups[i + 1]};
                if (!idle.contains(candidate)) {
                    options.push_back(candidate);
                }
                while (i < groups.size() && groups[i] != -1) {
                    ++i;
                }
                ++i;
            }
            if (options.empty()) {
                // Nothing listed does anything here: the player is stuck.
                game.host->forceEndGame(false);
                // Back to pump, which delivers the engine's end event and with it the result.
                continue;
            }
            // move comes only from the options left after the idle ones are taken out.
            move = options[picker.index(options.size())];
        } else if (settings.autoMoves) {
            // Reached once kMaxTurns turns are used up. Listed moves count towards the limit but
            // are not stopped by it.
            game.host->forceEndGame(false);
            continue;
        } else {
            // The listed moves are used up and none may be picked, so the game is left unfinished.
            game.result.result = "stopped";
            break;
        }
        const int32_t movesBefore = c.gameConfig().movies();
        ++turns;
        // Counts attempts, including swaps the engine does not charge for.
        ++game.result.movesMade;
        game.host->move(move.first, move.second);
        // An unchanged counter means the swap did nothing. If it reads 20 before and after, the
        // pair is remembered, so that the picker cannot keep choosing it; at 19 the board has
        // moved on and all pairs are open again.
        if (c.gameConfig().movies() != movesBefore) {
            idle.clear();
        } else {
            idle.insert(move);
        }
    }
    // Covers a loop left because the state was null, and an end event with an empty text.
    if (game.result.result.empty()) {
        game.result.result = "stopped";
    }
    // Moves and goals are read before dispose, since c refers to the host's controller.
    game.result.movesLeft = c.gameConfig().movies();
    for (const GoalData& goal : c.goals().goals()) {
        game.result.goals.push_back({goal.type(), goal.num1, c.gameConfig().reportedGoalProgress(goal.type(), goal.num2)});
    }
    game.host->dispose();
    // A member of a local is not moved implicitly, so without std::move the log lines would be
    // copied.
    return std::move(game.result);
}

} // namespace wsp
