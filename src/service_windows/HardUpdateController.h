#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "service_windows/IHardUpdateController.h"

namespace wsp {

class ComponentManager;
class IAssetLoader;
class KeyValueStore;

// The logic of the gift for installing a new version over an older one ("hard_update_controller"):
// the start-up records in "WPDConfig" that a prize is owed; this preloads the prize's picture
// with the map and, once the map has opened, shows the prize window when the player has won
// two levels or more. A player with fewer loses the prize: an update found that early is not
// rewarded.
//
// The owed flag counts only when it is a number above 0; anything else stored under the key is
// no prize. Everything it reaches comes in as services, none of them owned.
class HardUpdateController : public BaseController, public IHardUpdateController {
public:
    static constexpr const char* UPDATE_TEXTURE_NAME = "hard_update_bg";
    static constexpr const char* OWED_KEY = "need_to_give_prize_for_hard_update";
    static constexpr const char* WINDOW = "component_prize_for_hard_update";
    static constexpr std::int32_t MIN_COMPLETED_LEVELS = 2;

    struct Services {
        KeyValueStore* config = nullptr;
        IAssetLoader* loader = nullptr;
        ComponentManager* components = nullptr;
        // The share root of the environment's asset addresses.
        std::string share;
        std::function<std::int32_t()> completedLevelCount;
    };

    HardUpdateController(IBaseController* parent, Services services);

    void check() override;
    void tryToShow() override;
    void disposeResources() override;

    // Whether "WPDConfig" says a prize is owed.
    static bool prizeOwed(const KeyValueStore* config);
    std::string_view logName() const { return "HardUpdateController"; }

private:
    Services _s;
};

} // namespace wsp
