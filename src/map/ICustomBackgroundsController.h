#pragma once

#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The game screen's backgrounds controller as the map's game controller holds it: told when a
// map starts loading (no scenario running) and when the player taps a quest in the organizer.
class ICustomBackgroundsController : public virtual IBaseController {
public:
    virtual void handleMapLoadingStart() {}
    virtual void handleQuestTriggered(const std::string& /*ident*/) {}
};

} // namespace wsp
