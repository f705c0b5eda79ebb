/*
 * Turns the component manager's show and hide events for the bank into moves of the character.
 * pre_component_show() registers the two listeners, post_component_show() hands the clip to the
 * viewer, and component_hide() takes the listeners off. The listener ids also serve as the state:
 * zero means not registered.
 */
#include "service_windows/CharacterAboveWindowsComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "service_windows/CharacterAboveWindowsComponentViewer.h"

namespace wsp {

CharacterAboveWindowsComponentController::CharacterAboveWindowsComponentController(CharacterAboveWindowsComponentViewer& viewer,
                                                                                 IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

ComponentManager* CharacterAboveWindowsComponentController::components() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

void CharacterAboveWindowsComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ComponentManager* manager = components();
    // A second show without a hide would overwrite the ids, and the earlier listeners could no
    // longer be removed.
    if (manager == nullptr || _showListener != 0) return;
    _showListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_SHOW, [this](const Event& e) {
        if (e.data()["name"].asString() == BANK) _viewer.hideChar();
    });
    _hideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        if (e.data()["name"].asString() != BANK) return;
        // Looked up again rather than captured, so the check goes by the services of the moment.
        ComponentManager* m = components();
        if (m != nullptr && m->isOpened(TAKE_REWARD)) return;
        _viewer.showChar();
    });
}

void CharacterAboveWindowsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _viewer.init(additionalControllerParams["clipName"].asString(), additionalControllerParams["pos"],
                 additionalControllerParams["animation"].asString());
}

void CharacterAboveWindowsComponentController::changeIdleAnimation(const std::string& nextAnimation,
                                                                  const std::string& transitionAnimation) {
    _viewer.changeIdleAnimation(nextAnimation, transitionAnimation);
}

// The ids are zeroed even when the manager is gone, so the next show registers afresh and a second
// call removes nothing.
void CharacterAboveWindowsComponentController::stopListening() {
    ComponentManager* manager = components();
    if (manager != nullptr) {
        if (_showListener != 0) manager->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, _showListener);
        if (_hideListener != 0) manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    }
    _showListener = _hideListener = 0;
}

void CharacterAboveWindowsComponentController::component_hide() {
    // Taken off before the base hides, so no bank event reaches the viewer while it is being taken
    // down.
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
