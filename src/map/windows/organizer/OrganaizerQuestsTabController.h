#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ChapterPrototype;
class OrganizerComponentController;
class OrganizerQuestsTabViewer;
class UserQuestData;

// The quests tab's logic ("component_organizer_tab_quests"): lists the player's "uncompleted"
// quests and the current chapter, pays a tapped quest with stars (too few: the need-more-stars
// window), hands the paid quest to the quests controller once its stars have landed and the book
// has slid away, plays the video-advert row, and in a book opened for a completed chapter pays
// the chapter's first reward through the take-reward window. A chapter without rewards is
// closed at once after its gift: the cover goes, no reward window opens, the chapter's callback
// runs and the book closes.
class OrganaizerQuestsTabController : public BaseComponentController {
public:
    static constexpr char COMPONENT_NAME[] = "component_organizer_tab_quests";
    static constexpr char MORE_STARS[] = "component_more_stars";
    static constexpr char CASH[] = "component_main_cash";
    static constexpr char TAKE_REWARD[] = "component_take_reward";
    static constexpr char VIDEO_PLACEMENT[] = "organizer";
    static constexpr double HIDE_AFTER_LANDING = 0.433;
    static constexpr double HIDE_DELAY = 0.29;
    // Typed in a debug build while the tab is shown: the bar's sparkle trail over the whole fill.
    static constexpr char BAR_TRAIL_WORD[] = "BAR";

    OrganaizerQuestsTabController(OrganizerQuestsTabViewer& viewer, IBaseController* parent);
    ~OrganaizerQuestsTabController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<UserQuestData>& payingQuest() const { return _payingQuest; }

private:
    OrganizerQuestsTabViewer& viewer() const { return _viewer; }
    OrganizerComponentController* book() const { return _book; }
    void setViewerData();
    std::shared_ptr<const ChapterPrototype> headerChapter() const;
    void onItemClick(const Value& data);
    void onStarsLanded();
    void onGiftFlyComplete(const Value& reward);
    void finishChapter();
    void stopListening(const char* type, ListenerId& id);

    OrganizerQuestsTabViewer& _viewer;
    OrganizerComponentController* _book;
    std::shared_ptr<UserQuestData> _payingQuest;
    ListenerId _itemListener = 0;
    ListenerId _giftClickListener = 0;
    ListenerId _giftFlyListener = 0;
    ListenerId _starsListener = 0;
    bool _chapterFinished = false;
    bool _shown = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
