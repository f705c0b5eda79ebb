// Any bytes as a level, played: a level that reads is started and played a few moves the way the
// headless runner plays, each move drawn from the engine's own possible moves or a booster on a
// random cell, to find a turn
// that crashes, reads out of bounds or never comes to rest. Boards are kept small so that a
// shuffle's thousand tries stay quick.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/BoardDataError.h"
#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json level;
    try {
        level = wsp::LevelValidator::parse(text);
        wsp::LevelValidator::validate(level);
    } catch (const wsp::BoardDataError&) {
        return 0;
    }
    if (level["width"].get<int64_t>() * level["height"].get<int64_t>() > 256) return 0;
    wsp::ThreadedGameFieldController host{wsp::RandomSource(size)};
    try {
        host.init(level, static_cast<int32_t>(size % 3), false, {{6, 1}, {2, 1}}, nullptr);
    } catch (const wsp::BoardDataError&) {
        return 0;
    }
    auto drain = [&] { while (host.isSubscribedToFrames()) host.onEnterFrame(); };
    drain();
    host.updateState();
    drain();
    wsp::RandomSource picker(size);
    std::vector<std::size_t> starts;
    for (int turn = 0; turn < 12; ++turn) {
        wsp::ThreadedGameFieldLogicController* c = host.controller();
        if (!c || !c->state()) break;
        const std::vector<int32_t>& groups = c->statesResult().possibleMoves;
        starts.clear();
        for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
            if (i == 0 || groups[i - 1] == -1) starts.push_back(i);
        }
        host.no_chips_in_move();
        const std::size_t pick = picker.index(4);
        if (starts.empty()) {
            host.forceEndGame(false);
        } else if (pick == 0) {
            // About one turn in four a booster, "1" to "5", on a random cell (some just off the
            // board, which it must refuse).
            const int32_t width = host.gamePrototypeConfig().FIELD_WIDTH_CELLS;
            const int32_t height = host.gamePrototypeConfig().FIELD_HEIGHT_CELLS;
            const char ident[2] = {static_cast<char>('1' + picker.index(5)), 0};
            host.runBooster(ident, static_cast<int32_t>(picker.index(static_cast<std::size_t>(width) + 1)),
                            static_cast<int32_t>(picker.index(static_cast<std::size_t>(height))));
        } else {
            const std::size_t at = starts[picker.index(starts.size())];
            host.move(groups[at], groups[at + 1]);
        }
        drain();
    }
    // A level still in play is won, so magic time runs on every board that reads; it must end.
    if (wsp::ThreadedGameFieldLogicController* c = host.controller(); c && c->state()) {
        host.no_chips_in_move();
        host.forceEndGame(true);
        drain();
        if (c->state()) __builtin_trap();
    }
    host.dispose();
    return 0;
}
