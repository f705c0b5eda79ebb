#pragma once

#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// PLACEHOLDER for the in-level settings panel ("component_game_settings") until the service
// windows are built: its exit button opens the exit alert and its close button closes the panel;
// nothing else.
class PlaceholderGameSettingsViewer : public BaseComponentViewer {
public:
    explicit PlaceholderGameSettingsViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    const std::shared_ptr<Button>& exitButton() const { return _exitButton; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _exitButton;
    std::shared_ptr<Button> _closeButton;
};

class PlaceholderGameSettingsController : public BaseComponentController {
public:
    PlaceholderGameSettingsController(PlaceholderGameSettingsViewer& viewer, IBaseController* parent)
        : BaseComponentController(viewer, parent), _viewer(viewer) {}

    void post_component_show() override;
    void component_hide() override;

private:
    PlaceholderGameSettingsViewer& _viewer;
    ListenerId _exitListener = 0;
    ListenerId _closeListener = 0;
};

} // namespace wsp
