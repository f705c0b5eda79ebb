// Board searches per call: the possible-move search that runs every turn and up to a thousand
// times per shuffle, the match and shape searches of every turn, and how many heap allocations
// each call makes once its buffers have grown (the goal is none).

#include "board/BaseStatesResultData.h"
#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"
#include "board/IGameFieldLogicController.h"
#include "board/MatchSearcher.h"
#include "board/PossibleMovesSearcher.h"
#include "board/ShapeSearcher.h"
#include "board/StartSearcher.h"
#include "board/StatesResultData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using wsp::BitwiseMasks;
using BM = BitwiseMasks;

using wsp::bench::AllocationCounter;

struct Board {
    wsp::GamePrototypeConfig config;
    std::vector<uint32_t> cells;
    std::vector<uint32_t> chips;
};

// A start board as a level begins: plain chips of five colours, freed of matches.
void fillStartBoard(Board& board, int32_t width, int32_t height, unsigned seed)
{
    board.config.init(width, height);
    struct Controller : wsp::IGameFieldLogicController {
        std::vector<uint32_t> board;
        std::mt19937 random;
        std::vector<uint32_t>& chips() override { return board; }
        uint32_t getRandomChipColor() override { return std::uniform_int_distribution<uint32_t>(1, 5)(random); }
    } controller;
    controller.random.seed(seed);
    std::vector<int32_t> generated;
    for (int32_t i = 0; i < width * height; ++i) {
        controller.board.push_back(controller.getRandomChipColor());
        generated.push_back(i);
    }
    std::vector<int32_t> matches;
    wsp::StartSearcher(board.config).check(controller, matches, generated);
    board.chips = controller.board;
    board.cells.assign(board.chips.size(), BM::CELL_TYPE_1);
}

// Four colours, a third of the chips special (pairs, colour bombs, boxes, ropes), some layers and
// closed edges: the busiest board the search meets.
void fillDenseBoard(Board& board, std::vector<int32_t>& noSwaps, unsigned seed)
{
    board.config.init(9, 9);
    std::mt19937 random(seed);
    const uint32_t specials[] = {1, 2, 3, 5, 6, 6, 31, 22, 21, 26};
    for (int32_t i = 0; i < 81; ++i) {
        const uint32_t color = 1 + random() % 4;
        uint32_t chip = BM::getChipFromComponents(color, 0, 0, 0, 0, false, 0);
        if (random() % 3 == 0) {
            const uint32_t type = specials[random() % std::size(specials)];
            chip = BM::getChipFromComponents(type == 31 ? 31 : color, type, 0, random() % 8 == 0 ? 1 : 0, 0, false, 0);
        }
        board.chips.push_back(chip);
        board.cells.push_back(random() % 10 == 0 ? BM::setCellBlockCount(BM::CELL_TYPE_2, 1) : BM::CELL_TYPE_1);
        if (random() % 12 == 0) {
            noSwaps.push_back(2 * i + static_cast<int32_t>(random() % 2));
        }
    }
}

template <typename F>
void forEachList(wsp::BaseStatesResultData& record, F f)
{
    f(record.possibleMoves);
    f(record.possibleGoalMoves);
    for (auto& list : record.possibleMovesWithSpecChip) {
        f(list);
    }
    for (auto& list : record.possibleSuperChipsMatches) {
        f(list);
    }
    for (auto& list : record.possibleMakeFiguresMatches) {
        f(list);
    }
}

// What the turn engine does before every search.
void clearLists(wsp::BaseStatesResultData& record)
{
    forEachList(record, [](std::vector<int32_t>& list) { list.clear(); });
}

void runPossibleMoves(benchmark::State& state, const Board& board, const std::vector<int32_t>& noSwaps)
{
    wsp::PossibleMovesSearcher searcher(board.config);
    wsp::BaseStatesResultData record;
    const std::vector<uint32_t> goals = {2, 3};
    searcher.find(board.cells, board.chips, record, goals, noSwaps); // warm-up: the lists grow
    const auto& moves = record.possibleMoves;
    state.counters["moves"] = static_cast<double>(std::count(moves.begin(), moves.end(), -1));
    AllocationCounter allocations(state);
    for (auto _ : state) {
        clearLists(record);
        searcher.find(board.cells, board.chips, record, goals, noSwaps);
        benchmark::DoNotOptimize(record.possibleMoves.data());
    }
}

void BM_PossibleMoves_9x9_Random(benchmark::State& state)
{
    Board board;
    fillStartBoard(board, 9, 9, 11);
    runPossibleMoves(state, board, {});
}
BENCHMARK(BM_PossibleMoves_9x9_Random);

void BM_PossibleMoves_9x9_DenseSpecials(benchmark::State& state)
{
    Board board;
    std::vector<int32_t> noSwaps;
    fillDenseBoard(board, noSwaps, 5);
    runPossibleMoves(state, board, noSwaps);
}
BENCHMARK(BM_PossibleMoves_9x9_DenseSpecials);

void BM_PossibleMoves_12x12_Random(benchmark::State& state)
{
    Board board;
    fillStartBoard(board, 12, 12, 13);
    runPossibleMoves(state, board, {});
}
BENCHMARK(BM_PossibleMoves_12x12_Random);

// A board straight from the colour source, with its matches left in.
Board matchedBoard()
{
    Board board;
    board.config.init(9, 9);
    std::mt19937 random(3);
    for (int i = 0; i < 81; ++i) {
        board.chips.push_back(1 + random() % 4);
    }
    board.cells.assign(81, BM::CELL_TYPE_1);
    return board;
}

void BM_MatchSearch_9x9(benchmark::State& state)
{
    const Board board = matchedBoard();
    wsp::MatchSearcher searcher(board.config);
    std::vector<int32_t> result;
    searcher.find(board.chips, result);
    state.counters["matched"] = static_cast<double>(result.size());
    AllocationCounter allocations(state);
    for (auto _ : state) {
        result.clear();
        searcher.find(board.chips, result);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_MatchSearch_9x9);

void BM_ShapeSearch_9x9(benchmark::State& state)
{
    const Board board = matchedBoard();
    wsp::ShapeSearcher searcher(board.config);
    wsp::StatesResultData record;
    std::vector<int32_t> matches;
    wsp::MatchSearcher(board.config).find(board.chips, matches);
    record.matchResults = matches;
    searcher.find(board.chips, record);
    state.counters["shapes"] = record.shapesCounter;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        record.reset();
        record.matchResults = matches;
        searcher.find(board.chips, record);
        benchmark::DoNotOptimize(record.shapesCounter);
    }
}
BENCHMARK(BM_ShapeSearch_9x9);

// What a shuffle does at worst: a thousand shuffled layouts, each searched for a move.
void BM_ShuffleLoop_1000Attempts_9x9(benchmark::State& state)
{
    Board board;
    fillStartBoard(board, 9, 9, 17);
    wsp::PossibleMovesSearcher searcher(board.config);
    wsp::BaseStatesResultData record;
    std::vector<uint32_t> layout = board.chips;
    std::mt19937 random(23);
    const std::vector<uint32_t> goals;
    const std::vector<int32_t> noSwaps;
    // Warm-up: let the lists grow to what shuffled layouts need. A rare layout can still need more
    // than any before it, so the engine's record is sized once for the worst it keeps.
    forEachList(record, [](std::vector<int32_t>& list) { list.reserve(1024); });
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::shuffle(layout.begin(), layout.end(), random);
        clearLists(record);
        searcher.find(board.cells, layout, record, goals, noSwaps);
    }
    int64_t accepted = 0;
    AllocationCounter allocations(state);
    allocations.callsPerIteration(1000);
    for (auto _ : state) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::shuffle(layout.begin(), layout.end(), random);
            clearLists(record);
            searcher.find(board.cells, layout, record, goals, noSwaps);
            accepted += record.possibleMoves.empty() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(accepted);
}
BENCHMARK(BM_ShuffleLoop_1000Attempts_9x9)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
