#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/components/BaseComponentController.h"

namespace wsp {

class IStatisticController;
class SettingsComponentViewer;
class UserData;

// The settings window's logic ("component_settings"): at each show it draws the profile's two
// flags and wires its buttons; the switches mute and unmute at once and save, rate opens the
// store page of the build's platform (none on "web", "desktop" or any other platform, where the
// record is still sent), report and personal data open their windows over it. Every record
// names the open level, "" when none is open.
class SettingsComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_settings";
    static constexpr const char* REPORT = "component_report";
    static constexpr const char* PERSONAL_DATA = "component_personal_data";

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
        // The build's platform text ("android", "ios", "web", "desktop").
        std::string platform;
        std::string androidStorePage;
        // The iOS store page without its application id.
        std::string iosStorePage;
        std::string platformAppID;
        // Where a computer rates the game: the game's page on the web.
        std::string desktopStorePage;
        // Opens a page in the browser or the store application.
        std::function<void(const std::string&)> openPage;
        // The social network's like window; none where no such service is registered.
        std::function<void()> showLikeWindow;
    };

    SettingsComponentController(SettingsComponentViewer& viewer, IBaseController* parent, Services services);
    ~SettingsComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "SettingsComponentController"; }

private:
    Value record(const char* action) const;
    void rate();
    void stopListening();

    SettingsComponentViewer& _viewer;
    Services _s;
    std::vector<std::pair<std::shared_ptr<EventDispatcher>, ListenerId>> _listeners;
};

} // namespace wsp
