/*
 * Holds the one button of the settings-button component and hands it to the controller, which adds
 * its own listener.
 */
#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// The settings button of the map's HUD ("component_main_setting_btn"): one button.
class SettingsButtonComponentViewer : public BaseComponentViewer {
public:
    explicit SettingsButtonComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    const std::shared_ptr<Button>& settingsButton() const { return _settingButton; }
    std::string_view logName() const override { return "SettingsButtonComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    // Filled by bindParts and null before that, which is why the controller tests it before use.
    std::shared_ptr<Button> _settingButton;
};

} // namespace wsp
