/*
 * Draws the window that offers extra moves and turns taps on its buttons into events, leaving the
 * buying and giving up to whoever listens. setData() has to run before show(), because show()
 * reads the stages, the user's game and the hard flag from it to fill prices, bonus chips and
 * goals. Giving up may take two taps: the first reveals what will be lost in clouds, the second
 * fades them and sends GIVE_UP. The running totalLossCount decides whether that first step is
 * needed. hide() drops the listeners, lost items and clouds, so the next show() starts afresh.
 */
#include "level/GetMovesComponentViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/PurchaseTurnsStageBalance.h"
#include "data/RewardPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/UserData.h"
#include "level/GoalIconControlGetMoves.h"
#include "level/LostItemControl.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TiledLayout.h"

namespace wsp {

namespace {

// Seconds for one cloud, or the black screen behind them, to fade in.
constexpr double CLOUD_FADE = 0.618;

// Shown and taking room in its parent's layout, or neither.
void include(const std::shared_ptr<DisplayObject>& object, bool on) {
    if (!object) return;
    object->setVisible(on);
    if (auto* group = dynamic_cast<LayoutGroup*>(object->parent())) group->setIncludeInLayout(object.get(), on);
}

// Removes from the last index down and disposes each child as it goes, so the container ends empty
// but stays usable itself.
void disposeChildren(DisplayObjectContainer* container) {
    if (container == nullptr) return;
    while (container->numChildren() > 0) container->removeChildAt(container->numChildren() - 1, true);
}

// Rounds to a whole number for a price label: 99.5 gives "100". NaN and infinity give "0", since
// rounding them to an integer has no defined result.
std::string decimal(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

// The button listeners capture this as a raw pointer, and a button may be held elsewhere too, so
// they must be gone before the viewer is.
GetMovesComponentViewer::~GetMovesComponentViewer() { stopButtons(); }

// The strings are the keys by which parts are looked up, so even an odd spelling such as
// _cloudPlacehodler has to match the layout. The rest of the class tests parts for null before
// using them.
void GetMovesComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_twoButton", _twoButton);
    bindings.bind("_oneButton", _oneButton);
    bindings.bind("_playButton1", _playButton1);
    bindings.bind("_playButton2", _playButton2);
    bindings.bind("_playButton3", _playButton3);
    bindings.bind("_priceTF1", _priceTF1);
    bindings.bind("_priceTF2", _priceTF2);
    bindings.bind("_priceTF3", _priceTF3);
    bindings.bind("_rewardsContainer1", _rewardsContainer1);
    bindings.bind("_rewardsContainer2", _rewardsContainer2);
    bindings.bind("_rewardsContainer3", _rewardsContainer3);
    bindings.bind("_plus2", _plus2);
    bindings.bind("_plus3", _plus3);
    bindings.bind("_giveUpButton", _giveUpButton);
    bindings.bind("_lifeIconOnButton", _lifeIconOnButton);
    bindings.bind("_customLifePlaceholder", _customLifePlaceholder);
    bindings.bind("_goalsContainer", _goalsContainer);
    bindings.bind("_goalsBg", _goalsBg);
    bindings.bind("_bgSimpleLevel", _bgSimpleLevel);
    bindings.bind("_bgHardLevel", _bgHardLevel);
    bindings.bind("_blackScreen", _blackScreen);
    bindings.bind("_cloudPlacehodler", _cloudPlacehodler);
    bindings.bind("_cloudPos2", _cloudPos2);
    bindings.bind("_cloudPos4", _cloudPos4);
    bindings.bind("_loosedContainer", _loosedContainer);
    bindings.bind("_minusLifeInCloud", _minusLifeInCloud);
    bindings.bind("_minusLifeTf", _minusLifeTf);
    bindings.bind("_unlimIcon", _unlimIcon);
    bindings.bind("_looseTf", _looseTf);
    bindings.bind("_loosedItemsContainerHor", _loosedItemsContainerHor);
    bindings.bind("_loosedItemsContainerTile", _loosedItemsContainerTile);
}

// Numbers 1 and 2 are the pair shown with two offers, 3 the single-offer button. Any other number
// also yields the third, as it does in the two getters below.
const std::shared_ptr<Button>& GetMovesComponentViewer::playButton(int n) const {
    return n == 1 ? _playButton1 : n == 2 ? _playButton2 : _playButton3;
}
const std::shared_ptr<TextField>& GetMovesComponentViewer::priceTF(int n) const {
    return n == 1 ? _priceTF1 : n == 2 ? _priceTF2 : _priceTF3;
}
const std::shared_ptr<DisplayObjectContainer>& GetMovesComponentViewer::rewardsContainer(int n) const {
    return n == 1 ? _rewardsContainer1 : n == 2 ? _rewardsContainer2 : _rewardsContainer3;
}
// Clouds are numbered 2 to 4. The result is null for other numbers, and also before showClouds()
// has made them or after hide() has dropped them.
std::shared_ptr<Image> GetMovesComponentViewer::smallCloud(int n) const {
    return n == 2 ? _cloud2 : n == 3 ? _cloud3 : n == 4 ? _cloud4 : nullptr;
}

// Reads the tiles back from the container instead of keeping a second list, so the result always
// matches what show() last put there. Children of other types are passed over.
std::vector<std::shared_ptr<GoalIconControlGetMoves>> GetMovesComponentViewer::goalTiles() const {
    std::vector<std::shared_ptr<GoalIconControlGetMoves>> tiles;
    if (!_goalsContainer) return tiles;
    for (const DisplayObjectPtr& child : _goalsContainer->children()) {
        if (auto tile = std::dynamic_pointer_cast<GoalIconControlGetMoves>(child)) tiles.push_back(tile);
    }
    return tiles;
}

// Falls back to the key itself when there is no localization, so a label is never left blank for
// that reason.
std::string GetMovesComponentViewer::text(const std::string& key) const {
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key) : key;
}

void GetMovesComponentViewer::playTap() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
}

// Keeps plain pointers to the user and into its data, so the user must outlive their use here. A
// null user is allowed: show() then builds no goals and treats the game as one started without
// unlimited lives.
void GetMovesComponentViewer::setData(UserData* user, std::shared_ptr<const PurchaseTurnsStageBalance> purchaseStage_5,
                                      std::shared_ptr<const PurchaseTurnsStageBalance> purchaseStage_10, bool isHard) {
    god = user;
    currentGameData = user != nullptr ? &user->m_currentGame() : nullptr;
    _purchaseStage_5 = std::move(purchaseStage_5);
    _purchaseStage_10 = std::move(purchaseStage_10);
    _isHard = isHard;
    _startBoosters = user != nullptr ? &user->getStartBoostersCollection() : nullptr;
}

// Writes the listener's id into the given slot so that stopButtons() can remove it later. The
// event name is kept as a pointer, so it must be a constant that outlives the listener.
void GetMovesComponentViewer::listenOffer(const std::shared_ptr<Button>& button, const char* event, ListenerId& id) {
    if (!button) return;
    // The button owns this listener; a strong pointer to the button in here would form a cycle and
    // keep both alive.
    id = button->addEventListener(Button::TRIGGERED, [this, event, weak = std::weak_ptr<Button>(button)](const Event&) {
        // Set before the event goes out, so a handler that asks for the current button already
        // gets the tapped one.
        _currentButton = weak.lock();
        playTap();
        dispatchEventWith(event);
    });
}

void GetMovesComponentViewer::show() {
    BaseComponentViewer::show();
    // Remembered only once, because the end of show() changes this scale. Reading it again on a
    // later show could take a shrunk value, even 0, for the full width.
    if (_goalsBg && !_goalsBgMaxScale) _goalsBgMaxScale = _goalsBg->scaleX();

    // Counts the lost life, if one is lost, plus one for each lost item that
    // calcLoosedItemsViews() adds on the first give-up tap.
    totalLossCount = 0;
    const bool unlim = currentGameData != nullptr && currentGameData->m_startedWithUnlim();
    if (unlim) {
        if (_minusLifeInCloud) _minusLifeInCloud->removeFromParent();
        include(_minusLifeTf, false);
        include(_unlimIcon, true);
    } else {
        // Puts the picture back at the bottom of the container in case an earlier show with
        // unlimited lives removed it. The member pointer keeps it alive in between.
        if (_minusLifeInCloud && _loosedContainer) _loosedContainer->addChildAt(_minusLifeInCloud, 0);
        include(_minusLifeTf, true);
        include(_unlimIcon, false);
        // Starting at 1 means that without unlimited lives a give-up tap always reveals the clouds
        // first, even when no booster was spent.
        totalLossCount = 1;
    }

    if (_cloudPlacehodler) _cloudPlacehodler->setAlpha(0);
    if (_bgHardLevel) _bgHardLevel->setVisible(_isHard);
    if (_bgSimpleLevel) _bgSimpleLevel->setVisible(!_isHard);
    _displayingStage = DISPLAYING_STAGE_BEFORE_GIVEUP_TAP;

    // Clears listeners left from an earlier show; otherwise a repeated show() would overwrite
    // their ids and one tap would send its event twice.
    stopButtons();
    const auto priceText = [](const std::shared_ptr<const PurchaseTurnsStageBalance>& stage) {
        return stage && stage->m_price() ? decimal(stage->m_price()->getValue()) : std::string("0");
    };
    // The second stage alone decides between the two-button and one-button forms. In the
    // one-button form the single offer still sends PURCHASE_5_TRIGGERED.
    if (_purchaseStage_10) {
        if (_twoButton) _twoButton->setVisible(true);
        if (_oneButton) _oneButton->setVisible(false);
        if (_priceTF1) _priceTF1->setText(priceText(_purchaseStage_5));
        if (_priceTF2) _priceTF2->setText(priceText(_purchaseStage_10));
        listenOffer(_playButton1, PURCHASE_5_TRIGGERED, _listeners[0]);
        listenOffer(_playButton2, PURCHASE_10_TRIGGERED, _listeners[1]);
        fillRewards(_rewardsContainer1, nullptr, _purchaseStage_5.get(), 1);
        // The last argument is the step between chips as a share of a chip's width: 1 sets them
        // side by side, 0.5 lets each cover half of the one before.
        fillRewards(_rewardsContainer2, _plus2, _purchaseStage_10.get(), 0.5);
    } else {
        if (_oneButton) _oneButton->setVisible(true);
        if (_twoButton) _twoButton->setVisible(false);
        if (_priceTF3) _priceTF3->setText(priceText(_purchaseStage_5));
        // Without any stage only giving up is offered.
        if (_playButton3) _playButton3->setVisible(_purchaseStage_5 != nullptr);
        if (_priceTF3) _priceTF3->setVisible(_purchaseStage_5 != nullptr);
        if (_purchaseStage_5) listenOffer(_playButton3, PURCHASE_5_TRIGGERED, _listeners[2]);
        fillRewards(_rewardsContainer3, _plus3, _purchaseStage_5.get(), 0.618);
    }
    if (_giveUpButton) {
        _listeners[3] = _giveUpButton->addEventListener(Button::TRIGGERED, [this](const Event&) { onGiveUpTap(); });
    }
    if (_blackScreen) _blackScreen->setAlpha(0);

    // hide() leaves the goal tiles in place, so they are cleared here before new ones are built.
    disposeChildren(_goalsContainer.get());
    if (_looseTf) _looseTf->setText(text("lose_window_bubble_text"));
    std::size_t goals = 0;
    if (currentGameData != nullptr && _goalsContainer) {
        for (const auto& goal : currentGameData->goals()) {
            auto tile = std::dynamic_pointer_cast<GoalIconControlGetMoves>(createControl(GoalIconControlGetMoves::CONTROL_NAME));
            // A control that could not be made is not counted, so goals equals the number of tiles
            // really shown.
            if (!tile) continue;
            tile->init(goal);
            if (tile->background()) tile->background()->setVisible(false);
            // Each tile is newly made, so the shift of 12 is applied just once.
            if (tile->counter()) tile->counter()->setY(tile->counter()->y() + 12);
            _goalsContainer->addChild(tile);
            ++goals;
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(_goalsContainer.get())) group->validate();
    }
    if (_goalsBg && _goalsBgMaxScale) {
        // With a full scale of 1, no goals give 0 and the background vanishes; one goal or more
        // gives 1, as the minimum caps it there.
        _goalsBg->setScaleX(std::min(*_goalsBgMaxScale, *_goalsBgMaxScale * static_cast<double>(goals)));
    }

    // Sent one frame later, after show() has finished filling the window.
    doDelayByFrames([this] {
        dispatchEventWith(SHOW_CHAR_ABOVE_WIN, false,
                          Value::object({{"clipName", "fairy_pre_losing"}, {"animation", "Idle_1"}, {"pos", "bottomleft"}}));
    }, 1);
}

// Builds a new picture on each call, with the chip centred on a background. Returns null for a
// subtype outside the four known ones or when a texture is missing; fillRewards() then skips that
// reward.
std::shared_ptr<DisplayObject> GetMovesComponentViewer::chipIcon(const std::string& subtype) {
    const char* picture = subtype == "2"    ? "spec_chip_2"
                          : subtype == "5"  ? "spec_chip_5"
                          : subtype == "6"  ? "spec_chip_6"
                          : subtype == "31" ? "start_booster_3"
                                            : nullptr;
    if (picture == nullptr) {
        log(*this, "bonus chip of subtype", subtype, "is no special chip: skipped");
        return nullptr;
    }
    TexturePtr bgTexture = _assetManager != nullptr ? _assetManager->getTexture("buy_turns_item_bg") : nullptr;
    TexturePtr chipTexture = _assetManager != nullptr ? _assetManager->getTexture(picture) : nullptr;
    if (!bgTexture || !chipTexture) {
        log(*this, "no picture for bonus chip", picture);
        return nullptr;
    }
    auto icon = std::make_shared<Sprite>();
    auto bg = std::make_shared<Image>(bgTexture);
    auto chip = std::make_shared<Image>(chipTexture);
    if (subtype == "31" && chip->width() > bg->width()) {
        // Leaves 10 on each side: on a background 100 wide, a chip 120 wide is scaled by 80 / 120
        // to 80 and then placed at x = 10. The lower bound of 0 prevents a negative scale, which
        // would mirror the chip, on backgrounds narrower than 20.
        const double scale = std::max(0.0, bg->width() - 20) / chip->width();
        chip->setScale(scale);
    }
    chip->setPosition((bg->width() - chip->width()) / 2, (bg->height() - chip->height()) / 2);
    icon->addChild(bg);
    icon->addChild(chip);
    return icon;
}

// Rebuilds one row of bonus chips from a stage. A null stage, or one with nothing to show, ends
// with the row and its plus sign hidden and out of the layout.
void GetMovesComponentViewer::fillRewards(const std::shared_ptr<DisplayObjectContainer>& container,
                                          const std::shared_ptr<DisplayObject>& plus,
                                          const PurchaseTurnsStageBalance* stage, double stepFactor) {
    if (!container) return;
    disposeChildren(container.get());
    double x = 0;
    int added = 0;
    if (stage != nullptr) {
        for (const auto& reward : stage->m_rewards()) {
            if (!reward) continue;
            if (reward->getType().value_or("") != "specChip") {
                log(*this, "undefined purchase turns reward", reward->getType().value_or(""), ": skipped");
                continue;
            }
            const double value = reward->getValue();
            // Drops the fraction, so 2.7 gives 2 chips; NaN, infinity, zero and negatives give
            // none. Capping at a million before the cast keeps it within the range of int.
            const int wanted = std::isfinite(value) && value > 0 ? static_cast<int>(std::min(value, 1e6)) : 0;
            for (int i = 0; i < wanted; ++i) {
                // added runs across all rewards of the stage, so the limit holds for the whole row
                // and not for each reward.
                if (added >= MAX_CHIPS_IN_ROW) {
                    log(*this, "more bonus chips than a row shows: the rest is left out");
                    break;
                }
                std::shared_ptr<DisplayObject> icon = chipIcon(reward->getSubtype().value_or(""));
                // Further chips of this reward have the same subtype and would fail alike, so the
                // loop moves on to the next reward.
                if (!icon) break;
                icon->setX(x);
                const double bgWidth = icon->width();
                // With a width of 100 and a step of 0.5, chips stand at 0, 50 and 100. Later chips
                // are added on top of earlier ones.
                x += bgWidth * stepFactor;
                container->addChild(icon);
                ++added;
            }
        }
    }
    include(plus, added > 0);
    include(container, added > 0);
    if (auto* parent = dynamic_cast<LayoutGroup*>(container->parent())) parent->validate();
}

// Only switches touch on the four buttons; their listeners stay attached, so enabled(true)
// restores them fully.
void GetMovesComponentViewer::enabled(bool value) {
    for (const auto& button : {_giveUpButton, _playButton1, _playButton2, _playButton3}) {
        if (button) button->setTouchable(value);
    }
}

// Starts no animation here and reports a length of 0 whatever the arguments.
double GetMovesComponentViewer::startTurnsFlightAnimation(Point, std::int32_t) { return 0; }

std::shared_ptr<LostItemControl> GetMovesComponentViewer::makeLostItem() {
    return std::dynamic_pointer_cast<LostItemControl>(createControl(LostItemControl::CONTROL_NAME));
}

// Appends without clearing and raises totalLossCount with every item, so running it twice in one
// show would count losses double. The caller guards this by checking that the list is empty.
void GetMovesComponentViewer::calcLoosedItemsViews(std::vector<std::shared_ptr<LostItemControl>>& to) {
    if (currentGameData != nullptr) {
        for (const std::string& ident : currentGameData->getSpentBoosterIdents()) {
            auto item = makeLostItem();
            if (!item) continue;
            item->initForGameBooster(ident, currentGameData->getSpentBoosterAmount(ident));
            to.push_back(item);
            // One per kind of booster, not per piece: a booster spent three times still adds 1,
            // its amount being passed to the item.
            ++totalLossCount;
        }
    }
    if (_startBoosters != nullptr) {
        for (const auto& booster : _startBoosters->startUserBoosters()) {
            if (!booster || !booster->isSelected()) continue;
            auto item = makeLostItem();
            if (!item) continue;
            item->initForStartBooster(*booster);
            to.push_back(item);
            ++totalLossCount;
        }
    }
}

// Works as a two-step switch on _displayingStage. With a life at stake and two kinds of booster
// spent, the total is 1 + 2 = 3, so the first tap shows the clouds. With unlimited lives and
// nothing spent it is 0, and GIVE_UP follows after 0.1 s.
void GetMovesComponentViewer::onGiveUpTap() {
    playTap();
    if (_displayingStage == DISPLAYING_STAGE_BEFORE_GIVEUP_TAP) {
        if (_loosedItems.empty()) calcLoosedItemsViews(_loosedItems);
        if (totalLossCount > 0) {
            // Changed before the event is sent, so listeners that read the stage see the new one.
            _displayingStage = DISPLAYING_STAGE_AFTER_GIVEUP_TAP;
            dispatchEventWith(EVENT_DISPLAY_STATE_CHANGED);
            if (_blackScreen) doTween(_blackScreen, CLOUD_FADE)->animate("alpha", 1);
            dispatchEventWith(CHANGE_ABOVE_IDLE_ANIM, false, Value::object({{"nextAnim", "idle_2"}, {"transitionAnim", "1_to_2"}}));
            showClouds();
            layoutLostItems();
        } else {
            doDelay([this] { dispatchEventWith(GIVE_UP); }, 0.1);
        }
        return;
    }
    dispatchEventWith(CHANGE_ABOVE_IDLE_ANIM, false, Value::object({{"nextAnim", "idle_3"}, {"transitionAnim", "2_to_3"}}));
    // The big cloud is missing from this list because it is a child of _cloudPlacehodler and fades
    // with it. The casts give the entries the one type that the list needs.
    for (const std::shared_ptr<DisplayObject>& cloud :
         {std::static_pointer_cast<DisplayObject>(_cloudPlacehodler), std::static_pointer_cast<DisplayObject>(_cloud2),
          std::static_pointer_cast<DisplayObject>(_cloud3), std::static_pointer_cast<DisplayObject>(_cloud4)}) {
        if (cloud) doTween(cloud, 0.3)->animate("alpha", 0);
    }
    if (_blackScreen) doTween(_blackScreen, 0.2)->animate("alpha", 0);
    // Half a second outlasts both fades, 0.3 and 0.2, so the window is clear of clouds when
    // GIVE_UP goes out.
    doDelay([this] { dispatchEventWith(GIVE_UP); }, 0.5);
}

// Finds the centre for the middle cloud so that it sits halfway across the gap between the edges
// of the other two, treating each as a circle as wide as its height.
Point GetMovesComponentViewer::middleCloudPosition(Point cloud2, double h2, Point cloud4, double h4) {
    const double d = std::hypot(cloud2.x - cloud4.x, cloud2.y - cloud4.y);
    // Coinciding centres would mean dividing by zero below; the negated test also catches NaN.
    if (!(d > 0) || !std::isfinite(d)) return cloud2;
    const double ux = std::abs(cloud2.x - cloud4.x) / d, uy = std::abs(cloud2.y - cloud4.y) / d;
    // For cloud 2 at (100, 0) with height 40 and cloud 4 at (40, 80) with height 20, d is 100 and
    // r is 20 + 70 / 2 = 55, giving (67, 44).
    const double r = h2 / 2 + (d - h2 / 2 - h4 / 2) / 2;
    // The absolute values above make this step always go left and down, so cloud 4 has to lie to
    // the lower left of cloud 2.
    return {cloud2.x - ux * r, cloud2.y + uy * r};
}

void GetMovesComponentViewer::showClouds() {
    if (_assetManager == nullptr) return;
    TexturePtr big = _assetManager->getTexture("cloud_big");
    TexturePtr small = _assetManager->getTexture("cloud_small");
    // Made once per showing; hide() resets the pointer. Index 0 puts the cloud behind whatever the
    // placeholder already holds.
    if (big && _cloudPlacehodler && !_cloudBig) {
        _cloudBig = std::make_shared<Image>(big);
        _cloudBig->setScale(1.05);
        _cloudPlacehodler->addChildAt(_cloudBig, 0);
    }
    DisplayObjectContainer* top = _layout ? static_cast<DisplayObjectContainer*>(_layout.get()) : this;
    if (small && !_cloud2) {
        auto make = [&](double scale) {
            auto cloud = std::make_shared<Image>(small);
            // With the pivot in the centre, setPosition() places the middle of the cloud, which is
            // what middleCloudPosition() works with.
            cloud->setPivotX(small->width() / 2);
            cloud->setPivotY(small->height() / 2);
            cloud->setScale(scale);
            cloud->setAlpha(0);
            cloud->setTouchable(false);
            top->addChild(cloud);
            return cloud;
        };
        // The order of making is the drawing order: the largest of the three is added last and
        // lies on top.
        _cloud4 = make(0.2);
        _cloud3 = make(0.5);
        _cloud2 = make(0.8);
        placeSmallClouds();
    }
    // The delays make the trail grow from the smallest cloud to the big one, whose fade ends at 1
    // + 0.618 seconds.
    if (_cloud4) doTween(_cloud4, CLOUD_FADE)->animate("alpha", 1).setDelay(0.2);
    if (_cloud3) doTween(_cloud3, CLOUD_FADE)->animate("alpha", 1).setDelay(0.4);
    if (_cloud2) doTween(_cloud2, CLOUD_FADE)->animate("alpha", 1).setDelay(0.8);
    if (_cloudPlacehodler) doTween(_cloudPlacehodler, CLOUD_FADE)->animate("alpha", 1).setDelay(1);
}

// Does nothing until showClouds() has made all three small clouds, so a resize before that is
// harmless.
void GetMovesComponentViewer::placeSmallClouds() {
    if (!_cloud2 || !_cloud3 || !_cloud4) return;
    // The anchors stand where the layout puts them for the stage's size.
    if (_layout) _layout->validate();
    DisplayObjectContainer* top = _layout ? static_cast<DisplayObjectContainer*>(_layout.get()) : this;
    // Goes through global coordinates because this anchor may sit inside nested containers. The
    // other anchor's x and y are taken as they are, so its parent must share the coordinates of
    // top.
    const Point p2 = _cloudPos2 ? top->globalToLocal(_cloudPos2->localToGlobal({0, 0})) : Point{};
    const Point p4 = _cloudPos4 ? Point{_cloudPos4->x(), _cloudPos4->y()} : Point{};
    _cloud2->setPosition(p2.x, p2.y);
    _cloud4->setPosition(p4.x, p4.y);
    // Uses the heights after scaling, so the gap is measured between the clouds as drawn.
    const Point p3 = middleCloudPosition(p2, _cloud2->height(), p4, _cloud4->height());
    _cloud3->setPosition(p3.x, p3.y);
}

void GetMovesComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    placeSmallClouds();
}

void GetMovesComponentViewer::layoutLostItems() {
    const bool unlim = currentGameData != nullptr && currentGameData->m_startedWithUnlim();
    const std::size_t n = _loosedItems.size();
    // One row holds up to 5 items with unlimited lives and up to 3 otherwise; beyond that the
    // tiled container takes over.
    const bool oneRow = n <= (unlim ? 5u : 3u);
    const std::shared_ptr<LayoutGroup>& row = oneRow ? _loosedItemsContainerHor : _loosedItemsContainerTile;
    include(_loosedItemsContainerHor, oneRow);
    include(_loosedItemsContainerTile, !oneRow);
    if (!row) return;
    if (!oneRow) {
        if (auto* tiled = dynamic_cast<TiledLayout*>(row->layout().get())) {
            // Rounds up to fill two rows: 7 items give 4 columns, so 4 and 3.
            tiled->requestedColumns = static_cast<int>((n + 1) / 2);
        }
    }
    for (const auto& item : _loosedItems) row->addChild(item);
    const double width = oneRow ? (unlim ? 75 : 69) : 57;
    std::weak_ptr<LayoutGroup> weakRow = row;
    // Sizes are set a frame after the items were added, and the layout is recalculated one frame
    // later, when the new sizes are in place. If hide() ran meanwhile, _loosedItems is empty and
    // nothing is resized.
    doDelayByFrames([this, width, weakRow] {
        for (const auto& item : _loosedItems) {
            item->setWidth(width);
            // Setting the width changes only the horizontal scale; copying it keeps the item's
            // proportions.
            item->setScaleY(item->scaleX());
        }
        doDelayByFrames([weakRow] {
            if (auto r = weakRow.lock()) {
                r->validate();
                if (auto* parent = dynamic_cast<LayoutGroup*>(r->parent())) parent->validate();
            }
        }, 1);
    }, 1);
}

// The order of this array must match the slots show() fills: 0 to 2 for the play buttons, 3 for
// giving up. An id of 0 means no listener, so repeated calls do nothing.
void GetMovesComponentViewer::stopButtons() {
    const std::shared_ptr<Button>* buttons[] = {&_playButton1, &_playButton2, &_playButton3, &_giveUpButton};
    for (int i = 0; i < 4; ++i) {
        if (*buttons[i] && _listeners[i] != 0) (*buttons[i])->removeEventListener(Button::TRIGGERED, _listeners[i]);
        _listeners[i] = 0;
    }
}

void GetMovesComponentViewer::hide() {
    BaseComponentViewer::hide();
    stopButtons();
    disposeChildren(_rewardsContainer1.get());
    disposeChildren(_rewardsContainer2.get());
    disposeChildren(_rewardsContainer3.get());
    disposeChildren(_loosedItemsContainerHor.get());
    disposeChildren(_loosedItemsContainerTile.get());
    // Needed besides emptying the containers: onGiveUpTap() collects lost items only when this
    // list is empty.
    _loosedItems.clear();
    for (std::shared_ptr<Image>* cloud : {&_cloudBig, &_cloud2, &_cloud3, &_cloud4}) {
        if (*cloud) (*cloud)->removeFromParent(true);
        // A null pointer is what tells showClouds() to build the clouds again next time.
        cloud->reset();
    }
}

} // namespace wsp
