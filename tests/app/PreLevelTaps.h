#pragma once

#include "core/components/ComponentManager.h"
#include "map/windows/StartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentViewer.h"
#include "platform/ui/Button.h"

namespace wsp::test {

// The pre-level window has its level file and listens to its buttons.
inline bool preLevelFilled(ComponentManager& manager) {
    auto* pre = dynamic_cast<StartBoostersComponentController*>(manager.takeController("component_start_boosters").get());
    return pre != nullptr && manager.isOpened("component_start_boosters") && pre->filled();
}

// A tap on the pre-level window's close (or play) button.
inline void tapPreLevel(ComponentManager& manager, bool play = false) {
    auto view = std::dynamic_pointer_cast<StartBoostersComponentViewer>(manager.takeComponent("component_start_boosters"));
    if (!view) return;
    const auto& button = play ? view->playBtn() : view->closeButton();
    if (button) button->dispatchEventWith(Button::TRIGGERED);
}

} // namespace wsp::test
