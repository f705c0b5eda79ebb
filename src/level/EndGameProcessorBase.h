#pragma once

#include <string_view>

#include "core/BaseController.h"
#include "level/IEndGameProcessor.h"
#include "level/LevelServices.h"

namespace wsp {

// The common part of every end-of-level processor: for "win", "exit" and "refuseBuyMoves" it
// notes the time of the level's last moves purchase (only when moves were bought in it) and sends
// the level-finish record; "noMoves" changes nothing. Processors built on it call this first, do
// their own work, and finish with onProcessEnd, which saves the profile.
class EndGameProcessorBase : public BaseController, public IEndGameProcessor {
public:
    static constexpr std::string_view LOG_NAME = "EndGameProcessorBase";

    EndGameProcessorBase(IBaseController* parent, LevelServices services) : BaseController(parent), _s(services) {}

    void processEndGame() override;
    std::string_view logName() const { return LOG_NAME; }

protected:
    virtual void onProcessEnd();

    LevelServices _s;
};

} // namespace wsp
