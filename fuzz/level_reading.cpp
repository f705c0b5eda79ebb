// Any bytes as a level file: level reading either refuses it with an error or starts the engine
// and runs it through a few operations; never a crash or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/BoardDataError.h"
#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json level;
    try {
        level = wsp::LevelValidator::parse(text);
    } catch (const wsp::BoardDataError&) {
        return 0;
    }
    wsp::ThreadedGameFieldController host{wsp::RandomSource(size)};
    try {
        host.init(level, static_cast<int32_t>(size % 5), false, {}, nullptr);
    } catch (const wsp::BoardDataError&) {
        if (!host.messagesByteArray().empty()) __builtin_trap();  // a refused level writes nothing
        return 0;
    }
    host.updateState();
    host.move(0, 1);
    host.forceEndGame(size % 2 == 0);
    host.continuePlay(2);
    while (host.isSubscribedToFrames()) host.onEnterFrame();
    host.dispose();
    return 0;
}
