/*
 * Declares the alert's view, whose two event names are the contract with its controller: a tap on
 * a bound button leaves as one of them.
 */
#pragma once

#include <memory>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class ContainerButton;

// The exit alert's display ("component_end_level_message"): the question and its two buttons,
// reported as "quit_triggered" and "cancel_triggered".
class ExitLevelAlertComponentViewer : public BaseComponentViewer {
public:
    // Listeners must subscribe with these constants, since tap() dispatches the same strings.
    static constexpr const char* QUIT_TRIGGERED = "quit_triggered";
    static constexpr const char* CANCEL_TRIGGERED = "cancel_triggered";

    explicit ExitLevelAlertComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;

    // Null until bindParts() has filled in the layout's buttons.
    const std::shared_ptr<ContainerButton>& quitButton() const { return _quitButton; }
    const std::shared_ptr<ContainerButton>& cancelButton() const { return _cancelButton; }

    std::string_view logName() const override { return "ExitLevelAlertComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    // Takes the event to dispatch, so both buttons share the sound.
    void tap(const char* event);

    std::shared_ptr<ContainerButton> _quitButton;
    std::shared_ptr<ContainerButton> _cancelButton;
    // 0 stands for no listener, in both ids.
    ListenerId _quitListener = 0;
    ListenerId _cancelListener = 0;
};

} // namespace wsp
