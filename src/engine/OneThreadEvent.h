#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// A message from the engine's host to the presentation when both run on one thread: its name and,
// for "execCommands", the buffer holding the log with the range of new records in it.
struct OneThreadEvent {
    static constexpr std::string_view ONE_THREAD_EVENT = "one_thread_event";

    struct Params {
        std::shared_ptr<std::vector<uint8_t>> buffer;
        int32_t readFrom = 0;
        int32_t readTo = 0;
    };

    std::string action;
    std::optional<Params> params;
};

} // namespace wsp
