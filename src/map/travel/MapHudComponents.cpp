/*
 * Decides which HUD components are open on the main map and on an event map, and keeps a list of
 * HUD objects that fade together around a scenario. The rules ask the Services callbacks afresh on
 * every call, and an unset flag callback counts as false. Opening and closing goes through show
 * and hide, which change nothing when the component is already in the wanted state. The fade list
 * holds just viewers that exist when rebuildHiddenList runs, so it has to be rebuilt after
 * components are made; pieces shown during a scenario are appended by addTransparent.
 */
#include "map/travel/MapHudComponents.h"

#include <algorithm>
#include <utility>

#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "store/sales/ISaleController.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"

namespace wsp {

namespace {

constexpr char CASH[] = "component_main_cash";
constexpr char SETTINGS_BUTTON[] = "component_main_setting_btn";
constexpr char SETTINGS[] = "component_settings";
constexpr char LIVES[] = "component_main_life";
constexpr char EVENTS_PANEL[] = "component_events_panel";
constexpr char PLAY[] = "component_main_play";
constexpr char STARS[] = "component_main_star";
constexpr char EVENT_MAP_BUTTONS[] = "component_event_map_buttons";
constexpr char EVENT_LIVES[] = "component_event_lives";

} // namespace

MapHudComponents::MapHudComponents(Services services) : _s(std::move(services)) {}

const std::vector<std::string>& MapHudComponents::saleTypes() {
    static const std::vector<std::string> types = {"real", "thematic", "puzzle", "virtual"};
    return types;
}

// "real" gives "component_sale_button_type_real", while its window in saleWindow is
// "component_sales_type_real": note "sale" against "sales". The other types take their names from
// the sale controller.
std::string MapHudComponents::saleButton(const std::string& type) const {
    if (type == "real" || type == "virtual") return "component_sale_button_type_" + type;
    return _s.sales != nullptr ? _s.sales->getBtnComponentNameByType(type).value_or("") : std::string();
}

std::string MapHudComponents::saleWindow(const std::string& type) const {
    if (type == "real" || type == "virtual") return "component_sales_type_" + type;
    return _s.sales != nullptr ? _s.sales->getComponentNameByType(type).value_or("") : std::string();
}

// An empty key is skipped, and an open component is not shown a second time.
void MapHudComponents::show(const std::string& key) {
    if (_s.components != nullptr && !key.empty() && !_s.components->isOpened(key)) _s.components->show(key);
}

void MapHudComponents::hide(const std::string& key) {
    if (_s.components != nullptr && !key.empty() && _s.components->isOpened(key)) _s.components->hide(key);
}

void MapHudComponents::showAdditionalComponents() {
    show(CASH);
    show(SETTINGS_BUTTON);
    // Cash and settings above are common to both maps; from here each branch also hides what
    // belongs to the other, since the earlier HUD may still be open.
    if (is(_s.onEventMap)) {
        if (_s.setJournalVisible) _s.setJournalVisible(false);
        show(EVENT_MAP_BUTTONS);
        if (!is(_s.eventCompleted)) show(EVENT_LIVES);
        hide(LIVES);
        for (const std::string& type : saleTypes()) hide(saleButton(type));
        for (const char* key : {EVENTS_PANEL, PLAY, STARS, WHEEL_BUTTON}) hide(key);
        return;
    }
    if (_s.setJournalVisible) _s.setJournalVisible(true);
    hide(EVENT_MAP_BUTTONS);
    hide(EVENT_LIVES);
    for (const char* key : {LIVES, EVENTS_PANEL, PLAY, STARS}) show(key);
    tryShowWheelOfFortuneComponents(true);
    tryShowSale();
    // Must come after the call with true above, which would otherwise bring the organizer button
    // back during the intro.
    if (is(_s.firstQuestIntro) && _s.setJournalVisible) _s.setJournalVisible(false);
}

void MapHudComponents::showVideoAdButton() {
    if (!is(_s.onEventMap) && _s.videoAdOffered && _s.videoAdOffered(VIDEO_AD_PLACEMENT)) {
        show(VIDEO_AD_BUTTON);
    } else {
        hide(VIDEO_AD_BUTTON);
    }
}

void MapHudComponents::rebuildHiddenList() {
    _objectsToHideWhenScenarioShow.clear();
    auto add = [this](const std::string& key) {
        if (_s.components == nullptr || key.empty()) return;
        // Components never made have no viewer and stay out; hidden ones stay in.
        if (auto viewer = _s.components->takeComponent(key)) _objectsToHideWhenScenarioShow.push_back(viewer);
    };
    for (const char* key : {LIVES, CASH, STARS, PLAY, WHEEL_BUTTON, EVENTS_PANEL, EVENT_MAP_BUTTONS}) add(key);
    for (const std::string& type : saleTypes()) add(saleButton(type));
    add(SETTINGS_BUTTON);
    add(EVENT_LIVES);
    // The organizer button belongs to the map view and not to the component manager, hence the
    // callback.
    if (_s.organizerButton) {
        if (auto button = _s.organizerButton()) _objectsToHideWhenScenarioShow.push_back(button);
    }
    add(VIDEO_AD_BUTTON);
    // A map change inside a scenario: the new map's HUD stays clear until the chain ends.
    if (is(_s.scenarioRunning)) {
        for (const auto& object : _objectsToHideWhenScenarioShow) {
            // A fade still running would write its own alpha over the 0 set next.
            if (_s.scheduler != nullptr) _s.scheduler->removeTweens(object.get());
            object->setAlpha(0);
        }
    }
}

// Accepts null because takeComponent may find no viewer. It does not look for duplicates; a caller
// that cares checks first, as hideVideoAdButtonForScenario does.
void MapHudComponents::addTransparent(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    _objectsToHideWhenScenarioShow.push_back(object);
    if (_s.scheduler != nullptr) _s.scheduler->removeTweens(object.get());
    object->setAlpha(0);
}

void MapHudComponents::hideVideoAdButtonForScenario() {
    if (_s.components == nullptr) return;
    auto viewer = _s.components->takeComponent(VIDEO_AD_BUTTON);
    if (!viewer) return;
    const auto& list = _objectsToHideWhenScenarioShow;
    if (std::find(list.begin(), list.end(), viewer) != list.end()) return;
    addTransparent(viewer);
}

void MapHudComponents::componentShownDuringScenario(const std::string& name) {
    if (_s.components == nullptr || !is(_s.scenarioRunning)) return;
    // Windows other than sale buttons match no type and stay visible.
    for (const std::string& type : saleTypes()) {
        if (name != saleButton(type)) continue;
        addTransparent(_s.components->takeComponent(name));
        return;
    }
}

void MapHudComponents::fade(double alpha, double seconds) {
    for (const auto& object : _objectsToHideWhenScenarioShow) {
        if (_s.scheduler == nullptr || seconds <= 0) {
            object->setAlpha(alpha);
            continue;
        }
        // Replaces a fade in progress, so two tweens never pull at one alpha. An object listed
        // twice also ends up with a single tween.
        _s.scheduler->removeTweens(object.get());
        _s.scheduler->tween(object, seconds).animate("alpha", alpha);
    }
}

void MapHudComponents::tryShowSale() {
    if (_s.sales == nullptr || _s.components == nullptr) return;
    for (const std::string& type : saleTypes()) {
        if (!_s.sales->getSaleProtoByType(type) || !_s.sales->checkSaleItemForReadyToShowByType(type)) continue;
        // The button stays away while its own sale window is open. The loop goes on, so several
        // sale buttons can show together.
        if (_s.components->isOpened(saleWindow(type))) continue;
        show(saleButton(type));
    }
}

// Closes the sale windows and leaves the buttons alone. The "real" and "virtual" names are fixed
// and need no controller; the other two are looked up when the controller has a sale of that type.
void MapHudComponents::tryToHideSales() {
    hide(saleWindow("real"));
    hide(saleWindow("virtual"));
    if (_s.sales == nullptr) return;
    for (const char* type : {"thematic", "puzzle"}) {
        if (_s.sales->getSaleProtoByType(type)) hide(saleWindow(type));
    }
}

void MapHudComponents::tryShowWheelOfFortuneComponents(bool force) {
    if (is(_s.onEventMap)) {
        hide(WHEEL_BUTTON);
        return;
    }
    const int n = _s.completedLevels ? _s.completedLevels() : 0;
    const int L = _s.wheelForceOpenLevel ? _s.wheelForceOpenLevel() : 0;
    // With L = 10: 9 completed levels hide the button, 10 with force and a won game open the wheel
    // itself, and 10 otherwise or 11 show the button. An L of 0 or less keeps it hidden.
    if (L <= 0 || n < L) {
        hide(WHEEL_BUTTON);
        return;
    }
    if (n == L && force && is(_s.lastGameWon)) {
        show(WHEEL);
        return;
    }
    show(WHEEL_BUTTON);
    // The button appeared after the list was built, so it joins now and comes back with the
    // closing fade.
    if (is(_s.scenarioRunning) && _s.components != nullptr) addTransparent(_s.components->takeComponent(WHEEL_BUTTON));
}

// Sale windows are not among these; tryToHideSales closes them.
void MapHudComponents::hideWithScreen() {
    for (const char* key : {EVENT_MAP_BUTTONS, EVENT_LIVES, EVENTS_PANEL, LIVES, CASH, SETTINGS, SETTINGS_BUTTON, PLAY,
                            VIDEO_AD_BUTTON, WHEEL_BUTTON}) {
        hide(key);
    }
    for (const std::string& type : saleTypes()) hide(saleButton(type));
    hide(STARS);
}

} // namespace wsp
