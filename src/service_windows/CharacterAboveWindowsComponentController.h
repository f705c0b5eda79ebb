#pragma once

#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "level/ICharacterAboveWindowsController.h"

namespace wsp {

class CharacterAboveWindowsComponentViewer;
class ComponentManager;

// The logic of the character above windows ("component_character_above_window"): hands the
// show's clip and animation to the viewer, and while shown sends the character aside when the
// bank opens and brings it back when the bank closes, unless a take-reward window is open then
// (the character would cover the reward's flight). The listeners live from show to hide; the
// component manager always hides a component before it destroys its controller.
class CharacterAboveWindowsComponentController : public BaseComponentController, public ICharacterAboveWindowsController {
public:
    static constexpr const char* BANK = "component_new_bank";
    static constexpr const char* TAKE_REWARD = "component_take_reward";

    CharacterAboveWindowsComponentController(CharacterAboveWindowsComponentViewer& viewer, IBaseController* parent);

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    void changeIdleAnimation(const std::string& nextAnimation, const std::string& transitionAnimation) override;

    std::string_view logName() const { return "CharacterAboveWindowsComponentController"; }

private:
    ComponentManager* components() const;
    void stopListening();

    CharacterAboveWindowsComponentViewer& _viewer;
    ListenerId _showListener = 0;
    ListenerId _hideListener = 0;
};

} // namespace wsp
