#pragma once

#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// PLACEHOLDER for the in-level settings panel ("component_game_settings") until the service
// windows are built: one exit button in a corner of the game screen that opens the exit alert;
// nothing else. It stays up beside the board for the whole level, so it must not cover it.
class PlaceholderGameSettingsViewer : public BaseComponentViewer {
public:
    explicit PlaceholderGameSettingsViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    const std::shared_ptr<Button>& exitButton() const { return _exitButton; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _exitButton;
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
};

} // namespace wsp
