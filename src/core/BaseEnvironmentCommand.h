#pragma once

#include <functional>
#include <string>
#include <utility>

namespace wsp {

// A request to a native-service mediator: the command id picks the mediator; the callbacks are
// optional.
class BaseEnvironmentCommand {
public:
    explicit BaseEnvironmentCommand(std::string commandId, std::function<void()> success = {},
                                    std::function<void()> fail = {})
        : commandId(std::move(commandId)), success(std::move(success)), fail(std::move(fail)) {}
    virtual ~BaseEnvironmentCommand() = default;

    std::string commandId;
    std::function<void()> success;
    std::function<void()> fail;
};

} // namespace wsp
