#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wsp {

class ComponentManager;
class DisplayObject;
class ISaleController;
class Scheduler;

// The HUD around the map screen: which counters, buttons and panels show on the main map and on
// an event map, the sale and wheel-of-fortune buttons when due, the video-ad button, the list of
// HUD pieces a scenario chain fades out and back in, and hiding them all with the screen. Kept
// apart from the screen's controller, which owns one, so its rules are checked against a plain
// component manager.
class MapHudComponents {
public:
    static constexpr char WHEEL_BUTTON[] = "component_wheel_of_fortune_button";
    static constexpr char WHEEL[] = "component_wheel_of_fortune";
    static constexpr char VIDEO_AD_BUTTON[] = "component_video_ad_btn";
    static constexpr char VIDEO_AD_PLACEMENT[] = "map";

    struct Services {
        ComponentManager* components = nullptr;
        Scheduler* scheduler = nullptr;
        // Null: no sales.
        const ISaleController* sales = nullptr;
        std::function<bool()> onEventMap;
        // The entered event is completed (won, run out or bought).
        std::function<bool()> eventCompleted;
        std::function<bool()> scenarioRunning;
        std::function<int()> completedLevels;
        // L: the level count at which the wheel opens by itself.
        std::function<int()> wheelForceOpenLevel;
        // The current game ended with "win".
        std::function<bool()> lastGameWon;
        // The profile's only quest is in state "start": the first quest's intro.
        std::function<bool()> firstQuestIntro;
        std::function<bool(const std::string& placement)> videoAdOffered;
        // The map view's organizer button with its badge (visibleJournalButton), and its object.
        std::function<void(bool)> setJournalVisible;
        std::function<std::shared_ptr<DisplayObject>()> organizerButton;
    };

    explicit MapHudComponents(Services services);

    // The main map's or the event map's HUD, at every viewer init.
    void showAdditionalComponents();
    void showVideoAdButton();
    // Emptied and filled with the viewers of the HUD, transparent at once while a scenario runs.
    void rebuildHiddenList();
    // A scenario starts: the video-ad button joins the list, transparent, unless it is in it.
    void hideVideoAdButtonForScenario();
    // A window was shown while a scenario runs: a sale button joins the list, transparent.
    void componentShownDuringScenario(const std::string& name);
    // Every entry of the list to alpha over seconds.
    void fade(double alpha, double seconds);

    void tryShowSale();
    void tryToHideSales();
    void tryShowWheelOfFortuneComponents(bool force = true);
    // The map screen hides.
    void hideWithScreen();

    const std::vector<std::shared_ptr<DisplayObject>>& hiddenList() const { return _objectsToHideWhenScenarioShow; }
    // The sale types in the order the rules go through them.
    static const std::vector<std::string>& saleTypes();
    std::string saleButton(const std::string& type) const;
    std::string saleWindow(const std::string& type) const;

private:
    bool is(const std::function<bool()>& flag) const { return flag && flag(); }
    void show(const std::string& key);
    void hide(const std::string& key);
    void addTransparent(const std::shared_ptr<DisplayObject>& object);

    Services _s;
    std::vector<std::shared_ptr<DisplayObject>> _objectsToHideWhenScenarioShow;
};

} // namespace wsp
