#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/MultiplexComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class CharactersProtoCollection;
class ComponentManager;
class GiftParticleExplosion;
class ICustomBackgroundsController;
class IQuestsController;
class ISaleController;
class IStatisticController;
class IVideoAdController;
class MapModuleUserData;
class OrganizerComponentViewer;
class QuestsData;
class UserQuestData;

// The organizer book "component_organizer": a multiplex window over the main map that hosts the
// quests tab and the characters tab, takes the map's HUD away while it is open (0.1 s after it
// opens) and gives it back when it hides, and arms and fires the rating prompt after an important
// quest. Every opening starts on the quests tab. The gift bursts' pool of emitters belongs to the
// book and is filled once, when the book is made.
//
// The rating flag remembers the mode that armed it: a quest payment arms "rating_after_quest",
// the map's arming after an important level "rating_after_level", so a rating given there marks
// the prompt that was really shown.
class OrganizerComponentController : public MultiplexComponentController {
public:
    static constexpr char COMPONENT_NAME[] = "component_organizer";
    static constexpr std::array<const char*, 2> TABS = {"component_organizer_tab_quests", "component_organizer_tab_characters"};
    static constexpr char STARS[] = "component_main_star";
    static constexpr char RATING[] = "component_rating";
    static constexpr char RATING_AFTER_QUEST[] = "rating_after_quest";
    static constexpr char RATING_AFTER_LEVEL[] = "rating_after_level";
    static constexpr char TERMINATE_SCENARIO[] = "terminateScenario";
    static constexpr double HIDE_HUD_DELAY = 0.1;

    // What the rating settings say; the default is "not in work".
    struct RatingSettings {
        bool inWork = false;
        std::vector<std::string> importantQuests;
        std::int32_t divideCoinsValue = 0;
    };

    // Resolved when the book is made (at its first showing); the tabs read them through the book.
    struct Services {
        MapModuleUserData* user = nullptr;
        const QuestsData* quests = nullptr;
        const CharactersProtoCollection* characters = nullptr;
        IQuestsController* questsController = nullptr;
        ICustomBackgroundsController* backgrounds = nullptr;
        IVideoAdController* videoAds = nullptr;
        IStatisticController* statistics = nullptr;
        ISaleController* sales = nullptr;
        // The map screen: its "terminateScenario", its journal button and its wheel and sale buttons.
        EventDispatcher* mapScreen = nullptr;
        std::function<void(bool)> journalButtonVisible;
        std::function<void()> showMapButtons;
        std::function<RatingSettings()> rating;
        // Whether a key of the local store "WPDConfig" is set to true.
        std::function<bool(const std::string&)> storeFlag;
        // The shared-assets root the characters tab loads its pictures from.
        std::string share;
        std::function<double()> random;
    };

    OrganizerComponentController(OrganizerComponentViewer& viewer, IBaseController* parent, Services services);
    ~OrganizerComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const override { return "OrganizerComponentController"; }

    void setBtnsTouchable(bool value);
    void sendConversionEvent(const std::string& eventType);
    void tryTriggerRatingComponent(const UserQuestData& quest);
    // The map's arming after an important won level.
    void needShowRatingComponentAfterClose(bool value);
    // The map's arming right after it asked for the book: the book of `manager` gets the flag
    // now, or as it opens when its opening still waits to run (the game in the background) and
    // its controller is not made yet.
    static void armRatingAfterClose(ComponentManager& manager);
    void close();
    void showDisappearAnimation();

    const Services& organizerServices() const { return _s; }
    GiftParticleExplosion* giftBursts() const { return _bursts.get(); }
    const std::optional<std::string>& currentTab() const { return _currentTab; }
    const std::optional<std::string>& ratingMode() const { return _ratingMode; }
    bool openedForChapter() const { return additionalControllerParams.contains("completedChapter"); }
    // The tab's show: selects a tab of the book, as its button does.
    void switchTab(const std::string& key);

private:
    OrganizerComponentViewer& viewer() const;
    void sendRecord(const std::string& action);
    void hideHud();
    void restoreHud();
    void setStarsTouchable(bool value);
    void tryShowRating();
    void stopListening();

    Services _s;
    std::unique_ptr<GiftParticleExplosion> _bursts;
    std::optional<std::string> _currentTab;
    std::optional<std::string> _ratingMode;
    ListenerId _closeListener = 0;
    ListenerId _switchListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
