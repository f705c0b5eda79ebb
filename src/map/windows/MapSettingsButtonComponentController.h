#pragma once

#include "service_windows/SettingsButtonComponentController.h"

namespace wsp {

// The settings button on the map: a press is ignored while the map screen takes no input;
// otherwise the button's own press runs.
class MapSettingsButtonComponentController : public SettingsButtonComponentController {
public:
    using SettingsButtonComponentController::SettingsButtonComponentController;

protected:
    void handler_settingsButtonTriggered(const Event& event) override;
};

} // namespace wsp
