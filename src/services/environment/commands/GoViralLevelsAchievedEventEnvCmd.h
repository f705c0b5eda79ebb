/*
 * Carries the achieved level as text, without callbacks.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The social level-achieved event.
class GoViralLevelsAchievedEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "GO_VIRAL_LEVELS_ACHIEVED_EVENT_ENV_CMD";

    // The level is a string, so a caller holding a number has to convert it first.
    explicit GoViralLevelsAchievedEventEnvCmd(std::string level)
        : BaseEnvironmentCommand(ID), level(std::move(level)) {}

    std::string level;
};

} // namespace wsp
