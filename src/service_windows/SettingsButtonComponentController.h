#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/SettingsButtonComponentViewer.h"

namespace wsp {


// The settings button's logic: a press closes the settings window when it is open and opens it
// otherwise, with the tap sound either way. The map's subclass wraps the press.
class SettingsButtonComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_main_setting_btn";
    static constexpr const char* SETTINGS = "component_settings";

    SettingsButtonComponentController(SettingsButtonComponentViewer& viewer, IBaseController* parent)
        : BaseComponentController(viewer, parent), _viewer(viewer) {}
    ~SettingsButtonComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "SettingsButtonComponentController"; }

protected:
    virtual void handler_settingsButtonTriggered(const Event& event);

    SettingsButtonComponentViewer& _viewer;

private:
    void stopListening();

    ListenerId _listener = 0;
};

} // namespace wsp
