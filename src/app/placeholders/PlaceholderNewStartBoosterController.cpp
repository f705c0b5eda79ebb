/*
 * Passes the booster's ident from the show parameter on to the viewer, and hides the window when
 * the viewer announces OK.
 */
#include "app/placeholders/PlaceholderNewStartBoosterController.h"

#include "app/placeholders/PlaceholderNewStartBoosterViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"

namespace wsp {

namespace {
constexpr char SELF[] = "component_new_start_boosters";
} // namespace

PlaceholderNewStartBoosterController::PlaceholderNewStartBoosterController(BaseComponentViewer& viewer,
                                                                           IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    // The viewer lives as long as this controller; its listener goes with it.
    viewer.addEventListener(PlaceholderNewStartBoosterViewer::OK, [this](const Event&) {
        if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) manager->hide(SELF);
    });
}

// The ident may arrive before the viewer has built its panel: setBooster() keeps it, and the
// viewer's show() fills the texts from it.
void PlaceholderNewStartBoosterController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    auto* view = dynamic_cast<PlaceholderNewStartBoosterViewer*>(&component());
    if (view == nullptr) return;
    // A number becomes its decimal text, so 2 and "2" choose the same booster. Any other kind of
    // parameter leaves the viewer's last booster in place.
    if (params.isString()) {
        view->setBooster(params.asString());
    } else if (params.isNumber()) {
        view->setBooster(std::to_string(params.asInt()));
    }
}

} // namespace wsp
