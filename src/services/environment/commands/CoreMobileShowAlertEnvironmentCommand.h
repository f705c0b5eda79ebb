/*
 * Holds the three texts of an alert, fixed at construction, and passes the optional callbacks to
 * the base class.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// A native alert with one button; success runs when the player closes it.
class CoreMobileShowAlertEnvironmentCommand : public BaseEnvironmentCommand {
public:
    // Spelled like the class name, unlike the capitals of the sibling commands, so refer to the
    // constant and do not retype the text.
    static constexpr char ID[] = "CoreMobileShowAlertEnvironmentCommand";

    CoreMobileShowAlertEnvironmentCommand(std::string title, std::string message, std::string okButtonText, std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)), _title(std::move(title)), _message(std::move(message)), _okButtonText(std::move(okButtonText)) {}
    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }
    const std::string& okButtonText() const { return _okButtonText; }

private:
    std::string _title;
    std::string _message;
    std::string _okButtonText;
};

} // namespace wsp
