#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentController.h"

namespace wsp {

class IHardUpdateController;
class IUserController;
class KeyValueStore;
class PrizeForHardUpdateComponentViewer;

// The hard-update prize window's logic ("component_prize_for_hard_update"): shows the amount
// (read once, when the window is made) and the picture, and on the get-prize press grants the
// cash through the take-reward window, which adds it and saves the profile as it opens. A second
// press does nothing.
//
// The owed flag in "WPDConfig" is cleared only once a save of the profile holding the prize is on
// disk, so a crash before that offers the prize again instead of losing it. When the take-reward
// window does not open at once (the application is in the background), the save is asked for
// when its flight has ended. The window then closes and the picture is freed.
class PrizeForHardUpdateComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_prize_for_hard_update";
    static constexpr const char* TAKE_REWARD = "component_take_reward";
    static constexpr const char* SAVE_PROCESS_TYPE = "take_save_and_show_after_fly";

    struct Services {
        KeyValueStore* config = nullptr;
        std::int32_t amount = 0;
        IUserController* users = nullptr;
        std::function<IHardUpdateController*()> hardUpdate;
    };

    PrizeForHardUpdateComponentController(PrizeForHardUpdateComponentViewer& viewer, IBaseController* parent, Services services);

    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return "PrizeForHardUpdateComponentController"; }

private:
    void getPrize();
    void prizeTaken();
    void saveThenClearFlag();
    void stopListening();

    PrizeForHardUpdateComponentViewer& _viewer;
    Services _s;
    ListenerId _getPrizeListener = 0;
    bool _saveAsked = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
