#pragma once

#include <string_view>

#include "level/EndGameProcessorBase.h"

namespace wsp {

class IEventsController;
class MapModuleUserData;

// The end of a level played on an entered event map, run by the map's game screen in place of the
// main map's processor: a win pays the stage's cash (0 for a stage replayed) plus the bonus-phase
// explosions as free cash and moves the events on; giving up moves them on and closes the level
// back to the map, with neither a restart nor a main life taken; running out of moves opens the
// out-of-moves window. No star, no coin, no main level opened. The profile is saved in every case.
class EndGameProcessorOnEventMap : public EndGameProcessorBase {
public:
    static constexpr std::string_view LOG_NAME = "EndGameProcessorOnEventMap";

    struct EventServices {
        MapModuleUserData* user = nullptr;
        IEventsController* events = nullptr;
    };

    EndGameProcessorOnEventMap(IBaseController* parent, LevelServices services, EventServices events)
        : EndGameProcessorBase(parent, services), _e(events) {}

    void processEndGame() override;
    std::string_view logName() const { return LOG_NAME; }

private:
    EventServices _e;
};

} // namespace wsp
