#pragma once

#include <functional>
#include <memory>

#include "core/IBaseController.h"

namespace wsp {

class UserQuestData;

// The quests controller as the map's game controller, the map screen and the organizer reach it:
// bringing it up to date with the loaded profile, the start scenario of a map load, the organizer's
// quests tab and a paid completion, and every scenario end on the main map.
class IQuestsController : public virtual IBaseController {
public:
    virtual void handleUserInit() = 0;
    // A main map has loaded and no scenario runs.
    virtual void checkStartScenarioToRun() = 0;
    // The organizer's quests tab opened.
    virtual void setNewQuestsSeen() = 0;
    // The player paid for an "uncompleted" quest in the organizer.
    virtual void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>& quest) = 0;
    // A scenario ended on the main map; the callback lets the map screen go on.
    virtual void handleScenarioCompleted(std::function<void()> scenarioFinishCallback) = 0;
};

} // namespace wsp
