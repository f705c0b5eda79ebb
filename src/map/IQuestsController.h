#pragma once

#include "core/IBaseController.h"

namespace wsp {

// What the map's game controller needs of the quests controller at start-up: bringing it up to
// date with the loaded profile once the platform's game-level controllers exist.
class IQuestsController : public virtual IBaseController {
public:
    virtual void handleUserInit() = 0;
};

} // namespace wsp
