/*
 * Turns picks in the shared story window into a choice among three decor variants. Showing the
 * component resets the state, loads the pictures and marks the starting variant; the viewer's PICK
 * events then move the mark and its CONFIRM event ends the choice. Both callbacks come from the
 * component's parameters, so whoever opens the window receives the result.
 */
#include "app/placeholders/PlaceholderDecorChoiceComponentController.h"

#include <vector>

#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"

namespace wsp {

PlaceholderDecorChoiceComponentController::PlaceholderDecorChoiceComponentController(PlaceholderStoryWindowViewer& viewer,
                                                                                     IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {
    _pick = viewer.addEventListener(PlaceholderStoryWindowViewer::PICK, [this](const Event& e) { pick(e.data().asInt()); });
    _confirm = viewer.addEventListener(PlaceholderStoryWindowViewer::CONFIRM, [this](const Event&) { confirm(); });
}

PlaceholderDecorChoiceComponentController::~PlaceholderDecorChoiceComponentController() {
    component().removeEventListener(PlaceholderStoryWindowViewer::PICK, _pick);
    component().removeEventListener(PlaceholderStoryWindowViewer::CONFIRM, _confirm);
}

// _confirmed has to be cleared before pick() is called, since pick() ignores everything once it is
// set. The starting pick also calls "select", so the preview begins at show. A current variant of
// 2 stays 2, while 0 or 4 becomes 1.
void PlaceholderDecorChoiceComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _confirmed = false;
    const int current = additionalControllerParams["current"].asInt();
    IAssetLoader* loader = services() != nullptr ? services()->loader : nullptr;
    // Entry i - 1 holds variant i; without a loader the list still has three entries, all null.
    _pictures.clear();
    const std::string prefix = additionalControllerParams["variantsImageIdent"].asString();
    for (int i = 1; i <= 3; ++i) _pictures.push_back(loader != nullptr ? loader->getTexture(prefix + std::to_string(i)) : nullptr);
    pick(current >= 1 && current <= 3 ? current : 1);
}

void PlaceholderDecorChoiceComponentController::pick(int variant) {
    if (_confirmed || variant < 1 || variant > 3) return;
    _selected = variant;
    _viewer.setPictures(_pictures, variant);
    additionalControllerParams["select"].call({variant});
}

void PlaceholderDecorChoiceComponentController::confirm() {
    if (_confirmed) return;
    _confirmed = true;
    // Taken out before the hide and called after it, so the callback runs once the manager has
    // been asked to close the window.
    const Value confirmCall = additionalControllerParams["confirm"];
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_DECOR_CHOICE);
    }
    confirmCall.call({_selected});
}

} // namespace wsp
