/*
 * Pairs one event token with optional callbacks; the base class takes the callbacks and this class
 * adds only the token.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Tracks a plain attribution event.
class AdjustTrackEventEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "ADJUST_TRACK_EVENT_ENVIRONMENT_COMMAND";

    // The token comes first and has no default, whereas both callbacks may be left out.
    AdjustTrackEventEnvironmentCommand(std::string token, std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)), token(std::move(token)) {}

    std::string token;
};

} // namespace wsp
