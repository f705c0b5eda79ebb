#pragma once

#include <string_view>

#include "core/ControllerAccessLevel.h"
#include "core/components/IComponentLogicBrancher.h"

namespace wsp {

class ComponentManager;
class UserData;

// PLACEHOLDER for the game screen's logic brancher until the map's level end exists. On show it
// opens the in-level settings and the background; on hide (before the screen's own hide) it
// releases the queue locker "gamescene" and brings the map back unless the level is being
// replayed, and closes the settings and the background. An end reason it does not know is logged
// and the hide still finishes; a screen closed before its level began has no reason at all.
class PlaceholderLogicBrancher : public IComponentLogicBrancher, public ControllerAccessLevel {
public:
    PlaceholderLogicBrancher(ComponentManager* manager, UserData* user) : _manager(manager), _user(user) {}

    void componentShow() override;
    void componentHide() override;
    std::string_view logName() const { return "GameComponentLogicBrancher"; }

private:
    ComponentManager* _manager;
    UserData* _user;
};

} // namespace wsp
