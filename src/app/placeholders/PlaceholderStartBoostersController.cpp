/*
 * Runs the pre-level window: it passes the level number to the viewer before the show and answers
 * the viewer's PLAY and CLOSE events. Both answers end by hiding the window through the component
 * manager. Restart mode, read from the show parameters, adds the clean-up of what the finished
 * game left on screen.
 */
#include "app/placeholders/PlaceholderStartBoostersController.h"

#include "app/placeholders/PlaceholderStartBoostersViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "level/IGameScreenController.h"

namespace wsp {

namespace {
constexpr char SELF[] = "component_start_boosters";
constexpr char CHARACTER_ABOVE_WINDOW[] = "component_character_above_window";
constexpr char GAME[] = "component_game";
} // namespace

PlaceholderStartBoostersController::PlaceholderStartBoostersController(BaseComponentViewer& viewer,
                                                                       IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    // The viewer lives as long as this controller; its listeners go with it.
    viewer.addEventListener(PlaceholderStartBoostersViewer::PLAY, [this](const Event&) { play(); });
    viewer.addEventListener(PlaceholderStartBoostersViewer::CLOSE, [this](const Event&) { close(); });
}

std::string PlaceholderStartBoostersController::levelNumber(const std::string& ident) {
    // "007" has its first other digit at index 2 and gives "7", while "100" stays as it is. "000"
    // has none and becomes "0"; an empty ident stays empty.
    const std::size_t first = ident.find_first_not_of('0');
    if (first == std::string::npos) return ident.empty() ? ident : "0";
    return ident.substr(first);
}

void PlaceholderStartBoostersController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    if (auto* view = dynamic_cast<PlaceholderStartBoostersViewer*>(&component())) {
        // Done before the show, so the title is already right when the window appears.
        view->setLevel(levelNumber(params["levelIdent"].asString()));
    }
}

void PlaceholderStartBoostersController::play() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // A copy: the callback may show this window again with a new parameter.
    const Value callback = additionalControllerParams["playCallback"];
    if (manager != nullptr && restartMode()) manager->hide(CHARACTER_ABOVE_WINDOW);
    // The callback runs even without a component manager; only the hiding depends on one.
    callback.call();
    if (manager != nullptr) manager->hide(SELF);
}

void PlaceholderStartBoostersController::close() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // With no manager nothing can be hidden, so closing does nothing.
    if (manager == nullptr) return;
    if (restartMode()) {
        // The screen's own close also takes its goals and booster bar off the map.
        if (auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(GAME).get())) {
            screen->closeGame();
        } else {
            // Reached when no controller was found or when it isn't a game screen; the component
            // is then simply hidden.
            manager->hide(GAME);
        }
        manager->hide(CHARACTER_ABOVE_WINDOW);
    }
    manager->hide(SELF);
}

} // namespace wsp
