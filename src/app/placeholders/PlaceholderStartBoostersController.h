#pragma once

#include <string>

#include "core/components/BaseComponentController.h"

namespace wsp {

// PLACEHOLDER controller of the pre-level window "component_start_boosters" until the map windows
// exist. Parameter {playCallback, levelIdent, restartMode}: play calls playCallback (in restart
// mode first hiding "component_character_above_window") and closes the window; close closes it,
// in restart mode first closing the game screen and hiding "component_character_above_window".
class PlaceholderStartBoostersController : public BaseComponentController {
public:
    PlaceholderStartBoostersController(BaseComponentViewer& viewer, IBaseController* parent);

    void pre_component_show(const Value& params) override;

    // "007" as the player reads it: "7".
    static std::string levelNumber(const std::string& ident);

private:
    void play();
    void close();
    bool restartMode() const { return additionalControllerParams["restartMode"].asBool(); }
};

} // namespace wsp
