// Any bytes as a level file, read the way the game screen reads one: the asset loader's JSON
// parse, then the scene's check of the text it writes back. Each step either gives a level or
// refuses it with an error that names the level (the message the player is shown); a level the
// check passes is one the engine's own check takes too. Never a crash or an unbounded read.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "board/BoardDataError.h"
#include "engine/CheckedLevel.h"
#include "engine/LevelValidator.h"
#include "platform/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wsp::Value value;
    try {
        value = wsp::Value::parseJson(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    nlohmann::json level;
    try {
        level = wsp::LevelValidator::parse(value.toJson());
        wsp::LevelValidator::validate(level);
    } catch (const wsp::BoardDataError& error) {
        if (std::string_view(error.what()).rfind("level", 0) != 0) __builtin_trap();
        return 0;
    }
    try {
        wsp::CheckedLevel::check(level);
    } catch (const wsp::BoardDataError&) {
        __builtin_trap();  // the same check, once more, must agree
    }
    return 0;
}
