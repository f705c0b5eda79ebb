/*
 * Holds the four texts of a yes/no question and routes its two answers through the base class's
 * success and fail callbacks.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The data-removal confirmation: success is the yes answer, fail the no.
class GDPRShowConfirmDialogEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "GDPR_CONFIRM_DIALOG_ENVIRONMENT_COMMAND";

    // The four texts share one type, so swapping two of them still compiles; keep the order title,
    // message, yes, no.
    GDPRShowConfirmDialogEnvironmentCommand(std::string title, std::string message, std::string yesButtonLabel, std::string noButtonLabel, std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)), title(std::move(title)), message(std::move(message)), yesButtonLabel(std::move(yesButtonLabel)), noButtonLabel(std::move(noButtonLabel)) {}

    std::string title;
    std::string message;
    std::string yesButtonLabel;
    std::string noButtonLabel;
};

} // namespace wsp
