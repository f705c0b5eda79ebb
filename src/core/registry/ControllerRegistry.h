#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IBaseController.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// Makes controllers from string keys: a factory per key, one registry per application. Every
// request makes a new controller with the given parent (none is allowed: that is how the system
// controller is made) and keeps nothing; construct() is left to the caller. A later registration
// under a key replaces the earlier one.
class ControllerRegistry {
public:
    using Factory = std::function<std::unique_ptr<IBaseController>(IBaseController* baseController)>;

    // Key constants: the key in capitals.
    static constexpr char SYSTEM_CONTROLLER[] = "system_controller";
    static constexpr char SERVER_CONTROLLER[] = "server_controller";
    static constexpr char ENVIRONMENT_CONTROLLER[] = "environment_controller";
    static constexpr char STATISTIC_CONTROLLER[] = "statistic_controller";
    static constexpr char VALIDATE_CONTROLLER[] = "validate_controller";
    static constexpr char SEASON_THEMES_CONTROLLER[] = "season_themes_controller";
    static constexpr char BANK_CONTROLLER[] = "bank_controller";
    static constexpr char SEGMENTATION_CONTROLLER[] = "segmentation_controller";
    static constexpr char GAME_CONTROLLER[] = "game_controller";
    static constexpr char USER_CONTROLLER[] = "user_controller";
    static constexpr char LOCAL_NOTIFICATION_CONTROLLER[] = "local_notification_controller";
    static constexpr char TUTORIAL_CONTROLLER[] = "tutorial_controller";
    static constexpr char REWARD_CONTROLLER[] = "reward_controller";
    static constexpr char SALE_CONTROLLER[] = "sale_controller";
    static constexpr char VIDEO_AD_CONTROLLER[] = "video_ad_controller";
    static constexpr char APP_EVENTS_CONTROLLER[] = "app_events_controller";
    static constexpr char START_LEVEL_CONTROLLER[] = "start_level_controller";
    static constexpr char START_BOOSTERS_CONTROLLER[] = "start_boosters_controller";
    static constexpr char HARD_UPDATE_CONTROLLER[] = "hard_update_controller";
    static constexpr char PURCHASE_CONTROLLER[] = "purchase_controller";
    static constexpr char END_GAME_PROCESSOR[] = "end_game_processor";
    static constexpr char SALE_ITEM_PROCESSOR[] = "sale_item_processor";
    static constexpr char LOCALIZATION_CONTROLLER[] = "localization_controller";

    explicit ControllerRegistry(std::function<void(ControllerRegistry&)> platformDefaults = {});

    // Throws std::out_of_range naming the key when nothing is registered under it.
    std::unique_ptr<IBaseController> getController(std::string_view controllerName,
                                                   IBaseController* baseController) const;
    void setController(std::string controllerName, Factory controllerClass);
    // Registers T, made as T(baseController).
    template <class T>
    void setController(std::string controllerName) {
        setController(std::move(controllerName),
                      [](IBaseController* parent) -> std::unique_ptr<IBaseController> { return std::make_unique<T>(parent); });
    }

    // The registered keys, in no defined order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : _controllers) result.push_back(entry.first);
        return result;
    }

private:
    StringKeyMap<Factory> _controllers;
};

} // namespace wsp
