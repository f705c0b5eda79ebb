#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace wsp {

class BaseControl;
class Button;
class CurrentGameData;
class DisplayObjectContainer;
class GoalIconControlGetMoves;
class Image;
class LayoutGroup;
class LostItemControl;
class PurchaseTurnsStageBalance;
class StartUserBoosterCollectionData;
class TextField;
class UserData;

// The out-of-moves window's display: one or two moves offers with their bonus chips, the level's
// goals with how far the player got, and giving up in two taps. The first tap shows, in a thought
// cloud, everything giving up costs (a life, the boosters spent in the level, the start boosters
// chosen for it); the second confirms. With nothing at stake the first tap gives up at once.
//
// Decisions of its own:
// - A bonus reward that is not a special chip of a known kind is skipped (logged) instead of
//   failing the whole window, so the player is never left at 0 moves without the offers. A row
//   shows at most MAX_CHIPS_IN_ROW chips, whatever the configuration says.
// - When the two anchors of the small clouds coincide, the middle cloud stands on the first one
//   (its position would divide by their distance).
// - Pending give-ups are the viewer's own delayed calls: the first one hides the window, and the
//   hide cancels the rest, so one showing gives up once.
class GetMovesComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* EVENT_GOAL_FLIGHT_ENDED = "eventgolfligblat";
    static constexpr const char* EVENT_DISPLAY_STATE_CHANGED = "displaystatechanged";
    static constexpr const char* PURCHASE_5_TRIGGERED = "purchase_5_triggered";
    static constexpr const char* PURCHASE_10_TRIGGERED = "purchase_10_triggered";
    static constexpr const char* GIVE_UP = "giveUp";
    static constexpr const char* CHANGE_ABOVE_IDLE_ANIM = "changeaboveidleanim";
    static constexpr const char* SHOW_CHAR_ABOVE_WIN = "showcharabovewin";
    static constexpr std::int32_t DISPLAYING_STAGE_BEFORE_GIVEUP_TAP = 0;
    static constexpr std::int32_t DISPLAYING_STAGE_AFTER_GIVEUP_TAP = 1;
    static constexpr int MAX_CHIPS_IN_ROW = 12;

    explicit GetMovesComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~GetMovesComponentViewer() override;

    void setData(UserData* god, std::shared_ptr<const PurchaseTurnsStageBalance> purchaseStage_5,
                 std::shared_ptr<const PurchaseTurnsStageBalance> purchaseStage_10, bool isHard);
    void show() override;
    void hide() override;
    void stageResized() override;
    // How long the flight of bought moves to the counter lasts, in seconds; nothing flies here.
    virtual double startTurnsFlightAnimation(Point finishPos, std::int32_t turnsCount);
    void enabled(bool value);

    std::int32_t displayingStage() const { return _displayingStage; }
    std::int32_t loosedItemsCount() const { return totalLossCount; }

    std::string_view logName() const override { return "GetMovesComponentViewer"; }

    // Parts and made pieces, for the tests and the screenshots.
    const std::vector<std::shared_ptr<LostItemControl>>& loosedItems() const { return _loosedItems; }
    std::vector<std::shared_ptr<GoalIconControlGetMoves>> goalTiles() const;
    const std::shared_ptr<Button>& playButton(int n) const;
    const std::shared_ptr<TextField>& priceTF(int n) const;
    const std::shared_ptr<DisplayObjectContainer>& rewardsContainer(int n) const;
    const std::shared_ptr<DisplayObjectContainer>& twoButton() const { return _twoButton; }
    const std::shared_ptr<DisplayObjectContainer>& oneButton() const { return _oneButton; }
    const std::shared_ptr<DisplayObject>& plus(int n) const { return n == 2 ? _plus2 : _plus3; }
    const std::shared_ptr<Button>& giveUpButton() const { return _giveUpButton; }
    const std::shared_ptr<LayoutGroup>& loosedItemsContainerHor() const { return _loosedItemsContainerHor; }
    const std::shared_ptr<LayoutGroup>& loosedItemsContainerTile() const { return _loosedItemsContainerTile; }
    const std::shared_ptr<DisplayObjectContainer>& cloudPlaceholder() const { return _cloudPlacehodler; }
    const std::shared_ptr<TextField>& looseTf() const { return _looseTf; }
    const std::shared_ptr<DisplayObject>& minusLifeInCloud() const { return _minusLifeInCloud; }
    const std::shared_ptr<DisplayObject>& lifeIconOnButton() const { return _lifeIconOnButton; }
    const std::shared_ptr<DisplayObject>& unlimIcon() const { return _unlimIcon; }
    const std::shared_ptr<DisplayObject>& blackScreen() const { return _blackScreen; }
    // Cloud 2, 3 and 4 (the three small clouds), null before the loss cloud is shown.
    std::shared_ptr<Image> smallCloud(int n) const;

    // Where the middle small cloud stands between clouds 2 and 4 (centres), h2 and h4 their
    // heights; on cloud 2 when the two coincide.
    static Point middleCloudPosition(Point cloud2, double h2, Point cloud4, double h4);

protected:
    void bindParts(LayoutBindings& bindings) override;
    // Appends the lost-item tiles and adds them to totalLossCount.
    virtual void calcLoosedItemsViews(std::vector<std::shared_ptr<LostItemControl>>& to);
    std::shared_ptr<LostItemControl> makeLostItem();
    std::string text(const std::string& key) const;
    void playTap();

    UserData* god = nullptr;
    CurrentGameData* currentGameData = nullptr;
    std::shared_ptr<const PurchaseTurnsStageBalance> _purchaseStage_5;
    std::shared_ptr<const PurchaseTurnsStageBalance> _purchaseStage_10;
    bool _isHard = false;
    StartUserBoosterCollectionData* _startBoosters = nullptr;
    std::int32_t totalLossCount = 0;
    std::shared_ptr<Button> _currentButton;

    std::shared_ptr<DisplayObjectContainer> _customLifePlaceholder;
    std::shared_ptr<DisplayObject> _lifeIconOnButton;
    std::shared_ptr<DisplayObject> _minusLifeInCloud;
    std::shared_ptr<TextField> _minusLifeTf;
    std::shared_ptr<DisplayObject> _unlimIcon;
    std::shared_ptr<TextField> _looseTf;

private:
    void fillRewards(const std::shared_ptr<DisplayObjectContainer>& container, const std::shared_ptr<DisplayObject>& plus,
                     const PurchaseTurnsStageBalance* stage, double stepFactor);
    std::shared_ptr<DisplayObject> chipIcon(const std::string& subtype);
    void listenOffer(const std::shared_ptr<Button>& button, const char* event, ListenerId& id);
    void onGiveUpTap();
    void showClouds();
    // The three small clouds between the character and the big cloud, at the layout's anchors.
    void placeSmallClouds();
    void layoutLostItems();
    void stopButtons();

    std::shared_ptr<DisplayObjectContainer> _twoButton;
    std::shared_ptr<DisplayObjectContainer> _oneButton;
    std::shared_ptr<Button> _playButton1;
    std::shared_ptr<Button> _playButton2;
    std::shared_ptr<Button> _playButton3;
    std::shared_ptr<TextField> _priceTF1;
    std::shared_ptr<TextField> _priceTF2;
    std::shared_ptr<TextField> _priceTF3;
    std::shared_ptr<DisplayObjectContainer> _rewardsContainer1;
    std::shared_ptr<DisplayObjectContainer> _rewardsContainer2;
    std::shared_ptr<DisplayObjectContainer> _rewardsContainer3;
    std::shared_ptr<DisplayObject> _plus2;
    std::shared_ptr<DisplayObject> _plus3;
    std::shared_ptr<Button> _giveUpButton;
    std::shared_ptr<DisplayObjectContainer> _goalsContainer;
    std::shared_ptr<DisplayObject> _goalsBg;
    std::shared_ptr<DisplayObject> _bgSimpleLevel;
    std::shared_ptr<DisplayObject> _bgHardLevel;
    std::shared_ptr<DisplayObject> _blackScreen;
    std::shared_ptr<DisplayObjectContainer> _cloudPlacehodler;
    std::shared_ptr<DisplayObject> _cloudPos2;
    std::shared_ptr<DisplayObject> _cloudPos4;
    std::shared_ptr<DisplayObjectContainer> _loosedContainer;
    std::shared_ptr<LayoutGroup> _loosedItemsContainerHor;
    std::shared_ptr<LayoutGroup> _loosedItemsContainerTile;

    std::int32_t _displayingStage = DISPLAYING_STAGE_BEFORE_GIVEUP_TAP;
    std::vector<std::shared_ptr<LostItemControl>> _loosedItems;
    std::optional<double> _goalsBgMaxScale;
    std::shared_ptr<Image> _cloudBig, _cloud2, _cloud3, _cloud4;
    ListenerId _listeners[4] = {0, 0, 0, 0};
};

} // namespace wsp
