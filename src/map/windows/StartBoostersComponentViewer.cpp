/*
 * Turns one Fill into the visible pre-level window. init() sets tint and title, rebuilds the
 * goals, the booster tiles and the ruler, and then places everything around what was built. The
 * order matters: placeContent() asks whether the ruler is attached, and placeRuler() reads a
 * position that the layout pass settles. Taps leave as events carrying the booster's type, and the
 * same type finds a tile again for its hint. Tiles and their listener ids lie in two parallel
 * vectors, emptied together at every refill and hide.
 */
#include "map/windows/StartBoostersComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "core/utils/FormatStringUtils.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterData.h"
#include "level/AbstractGoalIconControl.h"
#include "level/GoalIconControl.h"
#include "level/StartBoosterButtonControl.h"
#include "map/events/EventData.h"
#include "map/events/RulerControl.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/anim/Tween.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

// Only the first "=1=" is replaced, and 3 is that marker's length: "Level =1=" with "12" gives
// "Level 12". Text without the marker comes back unchanged.
std::string replaceFirst(std::string text, const std::string& value) {
    const std::size_t at = text.find("=1=");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

} // namespace

// The methods below test the parts they use for null, so a layout lacking one still gets the
// others filled.
void StartBoostersComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_titleText", _titleText);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_goalsContainer", _goalsContainer);
    bindings.bind("_boostersContainer", _boostersContainer);
    bindings.bind("_backgroundSimpleLevel", _backgroundSimpleLevel);
    bindings.bind("_bottomBack", _bottomBack);
    bindings.bind("_rulerContainer", _rulerContainer);
    bindings.bind("_rulerSpot", _rulerSpot);
    bindings.bind("_contentGroup", _contentGroup);
}

// With no localization at hand the key itself is shown, so callers always have some text to set.
std::string StartBoostersComponentViewer::localized(const std::string& key) const {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    return texts != nullptr ? texts->getLocalizedText(key) : key;
}

void StartBoostersComponentViewer::show() {
    BaseComponentViewer::show();
    // Nothing of the window shows until its level file is in.
    setAlpha(0);
}

void StartBoostersComponentViewer::init(const Fill& fill) {
    setAlpha(0);
    // Without a tween nothing would raise the alpha again, so the window is made opaque at once.
    // shared_from_this() needs the viewer to be owned by a shared_ptr already.
    if (Tween* fade = doTween(shared_from_this(), FADE_IN)) {
        fade->animate("alpha", 1);
    } else {
        setAlpha(1);
    }
    // White is set explicitly for a normal level, so the tint of a hard level shown earlier does
    // not linger.
    const std::uint32_t tint = fill.isHard ? HARD_TINT : 0xFFFFFF;
    if (_bottomBack) _bottomBack->setColor(tint);
    if (_backgroundSimpleLevel) _backgroundSimpleLevel->setColor(tint);
    if (_titleText) {
        // A custom-levels event numbers its title by stage, counted from zero: stage 0 reads as 1.
        // It also uses the plain title key, even when isHard has tinted the panel.
        if (fill.customLevelsEvent) {
            _titleText->setText(replaceFirst(localized("general_text_level"), std::to_string(fill.customLevelsEvent->m_currentStage() + 1)));
        } else {
            const std::string key = fill.isHard ? "general_text_hard_level" : "general_text_level";
            _titleText->setText(replaceFirst(localized(key), FormatStringUtils::removeZerosAtLeft(fill.levelIdent)));
        }
    }
    fillGoals(fill);
    fillBoosters(fill);
    fillRuler(fill);
    // Must follow fillRuler(), which decides whether the ruler is attached.
    placeContent();
    // Laid out at once, as a resize is: the centring measures the filled window, and a tap before
    // the next frame finds everything where it is drawn.
    if (_layout) _layout->validate();
    // Only now has the layout settled where the ruler spot stands; placed earlier, the container
    // would follow a stale position.
    placeRuler();
}

void StartBoostersComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    placeRuler();
}

// Centres the content on the background when no ruler is attached. The x is reset first, so an
// earlier shift is not measured again and a window with a ruler stays at 0. Both bounds are taken
// in the parent's space, which makes their difference usable as x: a background from 0 to 800 has
// its middle at 400, content from 100 to 500 at 300, so x becomes 100.
void StartBoostersComponentViewer::placeContent() {
    if (!_contentGroup || !_backgroundSimpleLevel || _contentGroup->parent() == nullptr) return;
    _contentGroup->setX(0);
    if (_rulerControl && _rulerControl->parent() != nullptr) return;
    const DisplayObject* space = _contentGroup->parent();
    const Rectangle content = _contentGroup->getBounds(space);
    const Rectangle back = _backgroundSimpleLevel->getBounds(space);
    _contentGroup->setX(back.x + back.width / 2 - (content.x + content.width / 2));
}

void StartBoostersComponentViewer::placeRuler() {
    if (!_rulerContainer || !_rulerSpot || !_rulerContainer->parent()) return;
    // Spot and container have different parents, so the spot's origin goes through global
    // coordinates into the space of the container's parent.
    const Point at = _rulerContainer->parent()->globalToLocal(_rulerSpot->localToGlobal({0, 0}));
    _rulerContainer->setPosition(at.x, at.y);
}

// Tiles of the previous level are dropped before the container is tested, so none survive a
// refill.
void StartBoostersComponentViewer::fillGoals(const Fill& fill) {
    for (const auto& tile : _goalTiles) tile->removeFromParent(true);
    _goalTiles.clear();
    if (!_goalsContainer) return;
    _goalsContainer->removeChildren(true);
    const double n = static_cast<double>(fill.goals.size());
    for (std::size_t i = 0; i < fill.goals.size(); ++i) {
        // A skipped goal keeps its slot: n counts it and i moves on, leaving a gap in the row.
        if (!fill.goals[i]) continue;
        auto tile = std::dynamic_pointer_cast<AbstractGoalIconControl>(createControl("control_game_goals"));
        if (!tile) {
            log(*this, "no goal tile");
            continue;
        }
        // Starts half the row's length left of zero. Three goals stand at -166.5, -55.5 and 55.5,
        // so three slots of 111 reach from -166.5 to 166.5.
        tile->setX(GOAL_STEP * static_cast<double>(i) - GOAL_STEP * n / 2);
        tile->init(fill.goals[i]);
        if (tile->separator()) tile->separator()->setVisible(false);
        if (tile->counter()) tile->counter()->setColor(GOAL_TEXT_COLOR);
        _goalsContainer->addChild(tile);
        _goalTiles.push_back(tile);
    }
}

void StartBoostersComponentViewer::fillBoosters(const Fill& fill) {
    disposeTiles();
    if (_boostersContainer) _boostersContainer->removeChildren(true);
    for (const auto& booster : fill.boosters) {
        if (!booster) continue;
        auto tile = std::dynamic_pointer_cast<StartBoosterButtonControl>(createControl(StartBoosterButtonControl::CONTROL_NAME));
        if (!tile) {
            log(*this, "no start-booster tile");
            continue;
        }
        const std::string type = booster->getType().value_or("");
        // Named by type, so a script or lesson finds the tile of a start booster.
        tile->setName("start_booster_" + type);
        std::weak_ptr<StartBoosterButtonControl> weak = tile;
        // The id is stored at the same index its tile gets in _tiles below. A new early exit
        // between the two pushes would make disposeTiles() pair tiles with the wrong listeners.
        _tileListeners.push_back(tile->addEventListener(StartBoosterButtonControl::TRIGGERED, [this, type](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(ACTIVATE_BOOSTER, false, Value(type));
            if (_services != nullptr && _services->stage != nullptr) _services->stage->dispatchEventWith(CLICK_START_BOOSTER);
        }));
        tile->setStartUserBoosterData(booster);
        std::string unlockLevel;
        if (const auto& proto = booster->startBoosterPrototype()) unlockLevel = proto->getRewardAfterLevelIdent().value_or("");
        // The hint is only prepared here; showHintByBoosterIdent() makes it visible. A type in
        // notOnThisLevel gets the "not here" text, any other the level that unlocks it.
        tile->hintText(fill.notOnThisLevel.count(type) != 0
                           ? localized("start_booster_not_here_text")
                           : replaceFirst(localized("start_booster_unlocked_text"), FormatStringUtils::removeZerosAtLeft(unlockLevel)));
        if (_boostersContainer) _boostersContainer->addChild(tile);
        _tiles.push_back(tile);
    }
}

// The control is created once and reused by later fillings. Each path that shows no ruler also
// detaches one left from an earlier filling, since placeContent() goes by its parent.
void StartBoostersComponentViewer::fillRuler(const Fill& fill) {
    if (_assetManager == nullptr || !_assetManager->getTexture("ruler_table")) {
        log(*this, "no ruler_table texture, no ruler");
        hideRuler();
        return;
    }
    if (!_rulerControl) {
        _rulerControl = std::dynamic_pointer_cast<RulerControl>(createControl(RulerControl::CONTROL_NAME));
        if (!_rulerControl) {
            log(*this, "no ruler", RulerControl::CONTROL_NAME);
            return;
        }
        _rulerControl->setUiBuilder(_uiBuilder);
    }
    if (fill.customLevelsEvent || !fill.rulerEvent || fill.rulerEvent->m_completed()) {
        hideRuler();
        return;
    }
    _rulerControl->setVisible(true);
    _rulerControl->init(fill.rulerEvent, fill.completedLevels, nullptr, true, fill.events);
    // Measured after init(), when the ruler holds its new content. A size of 200 by 80 puts it at
    // (-200, -80), so it extends left and up from the container's origin.
    _rulerControl->setPosition(-_rulerControl->width(), -_rulerControl->height());
    if (_rulerContainer && _rulerControl->parent() != _rulerContainer.get()) _rulerContainer->addChild(_rulerControl);
}

// A hidden ruler leaves its container: the window's centring measures whatever it holds.
void StartBoostersComponentViewer::hideRuler() {
    if (!_rulerControl) return;
    _rulerControl->setVisible(false);
    _rulerControl->removeFromParent();
}

// Setting every tile keeps hints to the tapped type alone; a type no tile has hides them all.
void StartBoostersComponentViewer::showHintByBoosterIdent(const std::string& type) {
    for (const auto& tile : _tiles) tile->hintVisible(tile->getBoosterIdent() == type);
}

// Null for an unknown type, and for any type after a hide, when the list is empty.
std::shared_ptr<StartBoosterButtonControl> StartBoostersComponentViewer::tileOf(const std::string& type) const {
    for (const auto& tile : _tiles) {
        if (tile->getBoosterIdent() == type) return tile;
    }
    return nullptr;
}

void StartBoostersComponentViewer::disposeTiles() {
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // The listener goes before the tile is disposed of, because its handler holds a bare
        // pointer to this viewer.
        if (i < _tileListeners.size()) _tiles[i]->removeEventListener(StartBoosterButtonControl::TRIGGERED, _tileListeners[i]);
        _tiles[i]->dispose();
        _tiles[i]->removeFromParent();
    }
    _tiles.clear();
    _tileListeners.clear();
}

// The booster tiles go before the base class hides the window; the goals and the ruler are left
// for the next init() to replace or reuse.
void StartBoostersComponentViewer::hide() {
    disposeTiles();
    BaseComponentViewer::hide();
}

} // namespace wsp
