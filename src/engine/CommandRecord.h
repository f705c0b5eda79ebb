#pragma once

#include "engine/CommandArgument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wsp {

// One record of the command log read back: ids with their readable names, delay and arguments.
struct CommandRecord {
    std::size_t offset = 0;
    uint32_t commandId = 0;
    uint32_t functionId = 0;
    std::string command;
    std::string function;
    double delay = 0;
    std::vector<CommandArgument> arguments;
};

} // namespace wsp
