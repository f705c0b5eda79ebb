#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/components/BaseComponentController.h"

namespace wsp {

class IQuestsController;
class MapModuleUserData;
class UserQuestData;

// PLACEHOLDER controller of the organizer book "component_organizer" until the map windows exist.
// Shown without a parameter it lists the open quests ("start", "new", "uncompleted") with their prices,
// tells the quests they were seen, and a tapped "uncompleted" quest the stars cover closes the book
// and begins its completion (too few stars: "component_more_stars"). With {completedChapter,
// chapterRewardCallback} it pays the chapter's first reward through "component_take_reward",
// then calls the callback once and closes.
class PlaceholderOrganizerController : public BaseComponentController {
public:
    // Asked at every use: the profile and the quests controller come after the window's record.
    struct Services {
        std::function<MapModuleUserData*()> user;
        std::function<IQuestsController*()> quests;
    };

    PlaceholderOrganizerController(BaseComponentViewer& viewer, IBaseController* parent, Services services);

    void post_component_show() override;

private:
    MapModuleUserData* user();
    IQuestsController* quests();
    void listQuests();
    void payChapterReward();
    void onQuestTapped(std::size_t index);
    void close();

    Services _s;
    std::vector<std::shared_ptr<UserQuestData>> _shown;
    // The chapter's callback runs once per opening, whatever the reward window does.
    std::shared_ptr<bool> _chapterPaid;
};

} // namespace wsp
