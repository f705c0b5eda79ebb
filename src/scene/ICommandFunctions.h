#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/CommandArgument.h"

namespace wsp {

// The functions one command of the log addresses by id (the board's, the effects manager's, the
// sound manager's), as the engine bridge calls them: the id is checked when the record is read,
// so an unlisted one fails inside the record's guard, and the call runs later from its own copy of
// the record. The arguments are valid for the call only.
class ICommandFunctions {
public:
    using Arguments = std::vector<CommandArgument>;
    using ArgumentSpan = std::span<const CommandArgument>;
    virtual ~ICommandFunctions() = default;

    // Throws std::out_of_range ("<owner>::getFunction() functionId <id> not founded!") for an id
    // the owner does not list.
    virtual void checkFunction(uint32_t functionId) const = 0;
    virtual void callFunction(uint32_t functionId, ArgumentSpan arguments) = 0;
};

} // namespace wsp
