#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// The table of components by key, and the names of the control layouts that viewers build
// themselves. One per application rather than class-wide, so several can live in one process.
//
// The platform's default records come in through the installer given at construction, which runs
// once before anything else can use the registry; init() is then only the component manager's
// assurance that they are in. Stores are plain: a later record under a key replaces the whole
// earlier one, queue settings and brancher included.
//
// Two lookups share the name getInfo: the public one, which viewers use, also finds sub-records
// by name; the controller-level one (taking the controller key) is the direct constant-time lookup
// the component manager and the multiplex controller use.
class ComponentRegistry : public ControllerAccessLevel {
public:
    using InfoPtr = std::shared_ptr<ComponentRegistryInfo>;
    using Table = StringKeyMap<InfoPtr>;

    // Key constants: the key in capitals, with the table's exceptions for the old names.
    static constexpr char COMPONENT_BACKGROUND[] = "component_background";
    static constexpr char COMPONENT_VIDEO_AD_BTN[] = "component_video_ad_btn";
    static constexpr char COMPONENT_GAME_TARGETS[] = "component_game_goals";
    static constexpr char COMPONENT_GAME_BOOSTERS[] = "component_game_boosters";
    static constexpr char COMPONENT_GET_MOVES[] = "component_get_moves_2";
    static constexpr char COMPONENT_SETTINGS_GAME[] = "component_game_settings";
    static constexpr char COMPONENT_SETTINGS_BUTTON[] = "component_main_setting_btn";
    static constexpr char COMPONENT_GAME_HINT[] = "component_hint";
    static constexpr char COMPONENT_BUY_BOOSTER[] = "component_get_booster";
    static constexpr char COMPONENT_CASH[] = "component_main_cash";
    static constexpr char COMPONENT_LIVES[] = "component_main_life";
    static constexpr char COMPONENT_COMING_SOON[] = "component_coming_soon";
    static constexpr char COMPONENT_EXIT_LEVEL_ALERT[] = "component_end_level_message";
    static constexpr char COMPONENT_GET_MORE_LIVES[] = "component_get_lives";
    static constexpr char COMPONENT_PRIZE_FOR_HARD_UPDATE[] = "component_prize_for_hard_update";
    static constexpr char COMPONENT_VIDEO_AD_ERROR_MESSAGE[] = "component_video_ad_error_message";
    static constexpr char COMPONENT_NEW_BANK[] = "component_new_bank";
    static constexpr char COMPONENT_RATING[] = "component_rating";
    static constexpr char COMPONENT_SETTINGS[] = "component_settings";
    static constexpr char COMPONENT_TUTORIAL[] = "component_tutorial";
    static constexpr char COMPONENT_NO_INTERNET[] = "component_no_internet";
    static constexpr char COMPONENT_SPLASH_START[] = "component_splash_start";
    static constexpr char COMPONENT_PERSONAL_DATA[] = "component_personal_data";
    static constexpr char COMPONENT_REPORT[] = "component_report";
    static constexpr char COMPONENT_PERSONAL_DATA_DELETE_FAIL[] = "component_personal_data_delete_fail";
    static constexpr char COMPONENT_PERSONAL_DATA_DELETE_SUCCESS[] = "component_personal_data_delete_success";
    static constexpr char COMPONENT_REPORT_RESULT[] = "component_report_result";
    static constexpr char COMPONENT_BANK_PRELOADER[] = "component_bank_preloader";
    static constexpr char COMPONENT_PRELOADER[] = "component_preloader";
    static constexpr char COMPONENT_GAME[] = "component_game";
    static constexpr char COMPONENT_TAKE_REWARD[] = "component_take_reward";
    static constexpr char COMPONENT_CHARACTER_ABOVE_WINDOW[] = "component_character_above_window";
    static constexpr char COMPONENT_BUY_START_BOOSTERS[] = "component_buy_start_boosters";
    static constexpr char CONTROL_GAME_TARGET[] = "control_game_goals";
    static constexpr char CONTROL_GAME_TARGET_SPLASH[] = "control_splash_start_goals";
    static constexpr char CONTROL_GAME_BOOSTER[] = "control_game_booster";
    static constexpr char CONTROL_START_BOOSTER[] = "control_start_booster";
    static constexpr char CONTROL_TUTORIAL_TEXT_VIEW[] = "control_tutorial_text_view";
    static constexpr char CONTROL_GAME_BOOSTER_TUTORIAL[] = "control_game_booster_tutorial";
    static constexpr char CONTROL_CASH_BANK[] = "control_cash_bank";
    static constexpr char CONTROL_BANK_REWARD_ITEM[] = "control_bank_reward_item";
    static constexpr char CONTROL_BOOSTER_BANK[] = "control_booster_bank";
    static constexpr char CONTROL_GET_BOOSTER[] = "control_get_booster";
    static constexpr char CONTROL_LOST_ITEM[] = "control_lost_item";
    static constexpr char CONTROL_GETMOVES_GOALS[] = "control_getmoves_goals";
    static constexpr char COMPONENT_SALE_TYPE_REAL[] = "component_sales_type_real";
    static constexpr char COMPONENT_SALE_TYPE_VIRTUAL[] = "component_sales_type_virtual";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_AUTUMN[] = "component_sales_type_thematic_autumn";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_HALLOWEEN[] = "component_sales_type_thematic_halloween";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_BLACK_FRIDAY[] = "component_sales_type_thematic_black_friday";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_CHINESE_NEW_YEAR[] = "component_sales_type_thematic_chinese_new_year";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_WINTER[] = "component_sales_type_thematic_winter";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_SPRING[] = "component_sales_type_thematic_spring";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_EASTER[] = "component_sales_type_thematic_easter";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_FIRST_DAY_WINTER[] = "component_sales_type_thematic_first_day_winter";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_SUMMER[] = "component_sales_type_thematic_summer";
    static constexpr char COMPONENT_SALE_TYPE_THEMATIC_FAMILY[] = "component_sales_type_thematic_family";
    static constexpr char COMPONENT_SALE_TYPE_PUZZLE_VALENTIN[] = "component_sales_type_puzzle_valentin";
    static constexpr char COMPONENT_SALE_TYPE_PUZZLE_PATRICK[] = "component_sales_type_puzzle_patrick";
    static constexpr char COMPONENT_SALE_BTN_TYPE_REAL[] = "component_sale_button_type_real";
    static constexpr char COMPONENT_SALE_BTN_TYPE_VIRTUAL[] = "component_sale_button_type_virtual";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_AUTUMN[] = "component_sale_button_type_thematic_autumn";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_HALLOWEEN[] = "component_sale_button_type_thematic_halloween";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_BLACK_FRIDAY[] = "component_sale_button_type_thematic_black_friday";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_CHINESE_NEW_YEAR[] = "component_sale_button_type_thematic_chinese_new_year";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_WINTER[] = "component_sale_button_type_thematic_winter";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_SPRING[] = "component_sale_button_type_thematic_spring";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_EASTER[] = "component_sale_button_type_thematic_easter";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_FIRST_DAY_WINTER[] = "component_sale_button_type_thematic_first_day_winter";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_SUMMER[] = "component_sale_button_type_thematic_summer";
    static constexpr char COMPONENT_SALE_BTN_TYPE_THEMATIC_FAMILY[] = "component_sale_button_type_thematic_family";
    static constexpr char COMPONENT_SALE_BTN_TYPE_PUZZLE_VALENTIN[] = "component_sale_button_type_puzzle_valentin";
    static constexpr char COMPONENT_SALE_BTN_TYPE_PUZZLE_PATRICK[] = "component_sale_button_type_puzzle_patrick";

    explicit ComponentRegistry(std::function<void(ComponentRegistry&)> platformDefaults = {});

    void init(ControllerAccessLevel::Key) {}

    // The record under the key, else the first sub-record of that name, else none.
    InfoPtr getInfo(std::string_view componentName) const;
    // The record under the key, or none; sub-records are not searched.
    InfoPtr getInfo(ControllerAccessLevel::Key, std::string_view componentName) const;
    void setInfo(ControllerAccessLevel::Key, std::string componentName, InfoPtr registryInfo);
    // The live table itself.
    Table& getInfoSet(ControllerAccessLevel::Key) { return _registeredComponents; }
    void removeComponent(ControllerAccessLevel::Key, std::string_view name);

    // The live table: later registrations show through it and its records may be changed.
    Table& registeredComponents() { return _registeredComponents; }
    const Table& registeredComponents() const { return _registeredComponents; }
    // Control names in the order registered; controllers append to it directly.
    std::vector<std::string>& registeredControls(ControllerAccessLevel::Key) { return _registeredControls; }

private:
    Table _registeredComponents;
    std::vector<std::string> _registeredControls;
};

} // namespace wsp
