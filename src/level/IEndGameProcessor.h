#pragma once

#include "core/IBaseController.h"

namespace wsp {

// Works out the consequences of a level's end by its reason; registered under
// "end_game_processor", a new one for every game screen.
class IEndGameProcessor : public virtual IBaseController {
public:
    virtual void processEndGame() = 0;
};

} // namespace wsp
