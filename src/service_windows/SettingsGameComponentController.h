#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/components/BaseComponentController.h"

namespace wsp {

class IStatisticController;
class SettingsGameComponentViewer;
class UserData;

// The in-level settings' logic ("component_game_settings"): a fold button that unfolds a panel
// with the sound and music switches and the exit button. Each show starts folded; a touch that
// begins outside the panel and the fold button (the board) folds it again, touches on the panel
// never do. The switches work as in the settings window; their records always name the level.
class SettingsGameComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_game_settings";
    static constexpr const char* EXIT_ALERT = "component_end_level_message";
    // The fold button's horizontal place, folded and unfolded.
    static constexpr double FOLDED_X = 5;
    static constexpr double UNFOLDED_X = -19;

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
    };

    SettingsGameComponentController(SettingsGameComponentViewer& viewer, IBaseController* parent, Services services);
    ~SettingsGameComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    bool isOpened() const { return _isOpened; }
    std::string_view logName() const { return "SettingsGameComponentController"; }

private:
    void setOpened(bool opened);
    Value record(const char* action) const;
    void stopListening();

    SettingsGameComponentViewer& _viewer;
    Services _s;
    bool _isOpened = false;
    std::vector<std::pair<std::shared_ptr<EventDispatcher>, ListenerId>> _listeners;
    ListenerId _stageListener = 0;
    ListenerId _hideListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
