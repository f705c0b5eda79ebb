#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class BoosterButtonControl;
class BoosterTutorialControl;
class CurrentGameData;

// The booster bar ("component_game_boosters"): one button per booster of the profile in the
// layout's slot of that booster, lock states and lock hints, and in portrait the hint card of the
// booster last tapped. It reports taps as "activateBooster" and leaves every decision to its
// controller.
class GameBoostersComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* ACTIVATE_BOOSTER = "activateBooster";
    static constexpr double TWEEN_OUT_TIME = 0.62;

    struct UnlockLevel {
        std::string ident;
        std::string rewardAfterLevelIdent;
    };

    explicit GameBoostersComponentViewer(const ComponentViewerArgs& args);

    void hide() override;
    void destroy() override;

    void setCurrentGameData(CurrentGameData* data);
    void update();
    void setUnlockedBoosters(std::vector<std::string> idents);
    void setRewardAfterLevelIdents(std::vector<UnlockLevel> list);
    void activateBooster(const std::string& ident, bool on);
    void resetBoosterPos(const std::string& ident);
    void showHintByIdent(const std::string& ident);
    void hideHintByIdent(const std::string& ident);
    void showBoosterTutorialControl();
    void hideBoosterTutorialControl();
    void tweenOut();

    // The main tap area of the button of the n-th booster record (1 to 5), or an empty object.
    std::shared_ptr<DisplayObject> booster(int n) const;
    std::shared_ptr<BoosterButtonControl> button(const std::string& ident) const;
    bool isPortrait() const { return _portrait; }
    const std::shared_ptr<BoosterTutorialControl>& tutorialCard() const { return _tutorial; }
    int tutorialNumber() const { return _tutorialNumber; }

    // "=1=" in the localised lock text becomes the unlock level without its leading zeros.
    static std::string unlockText(const std::string& pattern, const std::string& levelIdent);

    std::string_view logName() const override { return "GameBoostersComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void onButtonTap(const std::string& ident);
    std::string localized(const std::string& key) const;
    void disposeButtons();

    std::shared_ptr<LayoutGroup> _boostersContainer;
    std::shared_ptr<LayoutGroup> _tutorialContainer;

    CurrentGameData* _data = nullptr;
    std::vector<std::string> _unlocked;
    std::vector<UnlockLevel> _unlockLevels;
    std::map<std::string, std::shared_ptr<BoosterButtonControl>> _buttons;
    bool _portrait = false;
    std::shared_ptr<BoosterTutorialControl> _tutorial;
    int _tutorialNumber = 0;
};

} // namespace wsp
