#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class CurrentGameGoalData;
class DisplayObjectContainer;
class EventData;
class IEventsController;
class Image;
class LayoutGroup;
class RulerControl;
class Sprite;
class StartBoosterButtonControl;
class StartUserBoosterData;
class TextField;

// The pre-level window ("component_start_boosters"): the level's title, its goals in a centred row,
// the player's start boosters as tiles, the running ruler event's ruler, play and close.
//
// It stays fully transparent from its show until init() fills it, so a window still waiting for
// its level file shows only the dimming. Tiles are made anew at every filling and disposed of at
// every hide; the ruler is made once and kept. A tap on a tile announces ACTIVATE_BOOSTER with the
// tile's type and "click_start_booster" on the stage, for the tutorials.
//
// The ruler's container stands outside the centred panel and is placed at the panel's ruler spot
// after every layout: the ruler's bounds take in its hidden reward bubble, and the centring would
// otherwise push the whole window right whenever a ruler is shown. Without a ruler the goals, tiles
// and play move to the middle of the panel, leaving no empty column.
class StartBoostersComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "StartBoostersComponentViewer";
    static constexpr const char* ACTIVATE_BOOSTER = "activateBooster";
    static constexpr const char* CLICK_START_BOOSTER = "click_start_booster";
    static constexpr double FADE_IN = 0.05;
    static constexpr double GOAL_STEP = 111;
    static constexpr std::uint32_t HARD_TINT = 0xFF7F58;
    static constexpr std::uint32_t GOAL_TEXT_COLOR = 0xFDF7EE;

    struct Fill {
        std::vector<std::shared_ptr<CurrentGameGoalData>> goals;
        bool isHard = false;
        std::vector<std::shared_ptr<StartUserBoosterData>> boosters;
        std::string levelIdent;
        std::shared_ptr<EventData> rulerEvent;
        std::int32_t completedLevels = 0;
        // Types earned but not placeable on this level: locked, with a hint that says so.
        std::set<std::string> notOnThisLevel;
        std::shared_ptr<EventData> customLevelsEvent;
        IEventsController* events = nullptr;
    };

    using BaseComponentViewer::BaseComponentViewer;

    void show() override;
    void hide() override;
    void stageResized() override;
    void init(const Fill& fill);
    // Shows the lock hint of the tile of that type and hides the others'.
    void showHintByBoosterIdent(const std::string& type);
    void hideRuler();

    std::shared_ptr<StartBoosterButtonControl> getStartBooster1() const { return tileAt(0); }
    std::shared_ptr<StartBoosterButtonControl> getStartBooster2() const { return tileAt(1); }
    std::shared_ptr<StartBoosterButtonControl> getStartBooster3() const { return tileAt(2); }
    std::shared_ptr<StartBoosterButtonControl> tileOf(const std::string& type) const;

    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& titleText() const { return _titleText; }
    const std::shared_ptr<LayoutGroup>& goalsContainer() const { return _goalsContainer; }
    const std::shared_ptr<Image>& backgroundSimpleLevel() const { return _backgroundSimpleLevel; }
    const std::shared_ptr<RulerControl>& rulerControl() const { return _rulerControl; }
    const std::vector<std::shared_ptr<StartBoosterButtonControl>>& tiles() const { return _tiles; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<StartBoosterButtonControl> tileAt(std::size_t i) const { return i < _tiles.size() ? _tiles[i] : nullptr; }
    std::string localized(const std::string& key) const;
    void fillGoals(const Fill& fill);
    void fillBoosters(const Fill& fill);
    void fillRuler(const Fill& fill);
    void disposeTiles();
    void placeRuler();
    void placeContent();

    std::shared_ptr<TextField> _titleText;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<LayoutGroup> _goalsContainer;
    std::shared_ptr<LayoutGroup> _boostersContainer;
    std::shared_ptr<Image> _backgroundSimpleLevel;
    std::shared_ptr<Image> _bottomBack;
    std::shared_ptr<Sprite> _rulerContainer;
    std::shared_ptr<DisplayObject> _rulerSpot;
    std::shared_ptr<Sprite> _contentGroup;
    std::shared_ptr<RulerControl> _rulerControl;
    std::vector<std::shared_ptr<StartBoosterButtonControl>> _tiles;
    std::vector<std::shared_ptr<DisplayObject>> _goalTiles;
    std::vector<ListenerId> _tileListeners;
};

} // namespace wsp
