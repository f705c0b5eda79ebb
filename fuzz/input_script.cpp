// Any bytes as a launcher script: parsing either refuses it with the number of the line at fault
// or gives timed inputs in frame order within the frame cap, so the run's last frame and the one
// after it are whole numbers. Never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = wsp::InputScript::parse(text, &error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) __builtin_trap();
        return 0;
    }
    int previous = 1;
    for (const wsp::InputScript::Entry& entry : script->entries()) {
        if (entry.frame < previous || entry.frame > wsp::InputScript::MAX_FRAME) __builtin_trap();
        previous = entry.frame;
    }
    for (const wsp::InputScript::Step& step : script->steps()) {
        if (step.line < 1 || step.seconds <= 0 || step.seconds > wsp::InputScript::MAX_WAIT_SECONDS) __builtin_trap();
    }
    if (script->lastFrame() > wsp::InputScript::MAX_FRAME) __builtin_trap();
    return 0;
}
