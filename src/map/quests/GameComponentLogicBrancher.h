#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "core/BaseController.h"
#include "core/components/IComponentLogicBrancher.h"

namespace wsp {

class ComponentManager;
class Scheduler;
class UserData;

// The logic brancher of the game screen "component_game": the in-level settings and the
// background come up with the screen; when the screen goes, the map screen comes back and the
// window queue is freed (the locker "gamescene" off), unless the same level is about to be played
// again (`willPlayFurther`), so a replay never flashes the map between its two screens.
//
// An end reason it does not know is a fault, but it runs inside the component manager's hide:
// raising there would leave the hide half done, so it is reported to the uncaught-error reporting
// (a call on the next pass of the scheduler, whose escaped errors the runtime reports) and the
// hide finishes.
class GameComponentLogicBrancher : public BaseController, public IComponentLogicBrancher {
public:
    static constexpr std::string_view LOG_NAME = "GameComponentLogicBrancher";
    static constexpr char UNHANDLED_REASON[] = "not handled game stop reason ";

    struct Services {
        ComponentManager* componentManager = nullptr;
        UserData* user = nullptr;
        Scheduler* scheduler = nullptr;
        // None: the error is raised from a scheduled call.
        std::function<void(std::exception_ptr)> reportError;
    };

    GameComponentLogicBrancher(IBaseController* parent, Services services)
        : BaseController(parent), _s(std::move(services)) {}

    void componentShow() override;
    void componentHide() override;
    std::string_view logName() const { return LOG_NAME; }

private:
    void report(std::exception_ptr error);

    Services _s;
};

} // namespace wsp
