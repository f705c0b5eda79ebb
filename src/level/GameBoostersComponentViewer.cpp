/*
 * Builds the booster buttons and applies the controller's decisions to them. update() makes the
 * buttons once the game data, its booster collection and the container are there; each takes the
 * place of a layout slot and is kept in a map by booster ident. The lock lists may arrive before
 * or after that: they are stored for buttons made later and applied at once to those that exist. A
 * tap leaves as an event, and in portrait it also picks the text of the hint card, which the
 * controller shows and hides.
 */
#include "level/GameBoostersComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/UiBuilder.h"
#include "data/CurrentGameData.h"
#include "data/UserBoosterCollectionData.h"
#include "level/BoosterButtonControl.h"
#include "level/BoosterTutorialControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

GameBoostersComponentViewer::GameBoostersComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    // Orientation is read once, at construction. A square stage counts as landscape, and so does a
    // viewer without a UI builder.
    if (_uiBuilder != nullptr) _portrait = _uiBuilder->stage().stageHeight() > _uiBuilder->stage().stageWidth();
    if (_portrait) {
        _tutorial = std::dynamic_pointer_cast<BoosterTutorialControl>(createControl("control_game_booster_tutorial"));
        // The card must not catch touches meant for what lies under it.
        if (_tutorial) _tutorial->setTouchable(false);
    }
}

void GameBoostersComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_boostersContainer", _boostersContainer);
    bindings.bind("_tutorialContainer", _tutorialContainer);
}

std::string GameBoostersComponentViewer::localized(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    // Without a localization service the key itself serves as the text.
    return l != nullptr ? l->getLocalizedText(key, {}) : key;
}

std::string GameBoostersComponentViewer::unlockText(const std::string& pattern, const std::string& levelIdent) {
    std::string level = levelIdent;
    const auto first = level.find_first_not_of('0');
    // "0042" becomes "42" and "000" becomes "0", while an empty ident stays empty. With the
    // pattern "Level =1=" the first gives "Level 42".
    level = first == std::string::npos ? (level.empty() ? level : std::string("0")) : level.substr(first);
    std::string text = pattern;
    if (const auto at = text.find("=1="); at != std::string::npos) text.replace(at, 3, level);
    return text;
}

void GameBoostersComponentViewer::setCurrentGameData(CurrentGameData* data) {
    // Held as a plain pointer and not owned; destroy() clears it.
    _data = data;
    update();
}

void GameBoostersComponentViewer::update() {
    if (_data == nullptr || !_data->boosters() || !_boostersContainer) return;
    for (const auto& record : _data->boosters()->userBoosters()) {
        if (!record) continue;
        const std::string ident = record->getSubtype().value_or("");
        // A button made earlier stays, so update() can be run again as records appear; its slot
        // has already been removed.
        if (_buttons.contains(ident)) continue;
        // Ident "3" looks for the slot "_booster3"; a booster the layout has no slot for gets no
        // button.
        DisplayObject* slot = _boostersContainer->getChildByName("_booster" + ident);
        if (slot == nullptr) continue;
        auto made = std::dynamic_pointer_cast<BoosterButtonControl>(createControl("control_game_booster"));
        if (!made) {
            log(*this, "***WARNING :: COMPONENT :: no booster button for", ident);
            continue;
        }
        made->init(record);
        // Whatever is absent from the list is locked, so before setUnlockedBoosters() has run each
        // new button starts locked.
        made->setLocked(std::find(_unlocked.begin(), _unlocked.end(), ident) == _unlocked.end());
        made->setPosition(slot->x(), slot->y());
        // Lessons find a booster's button by this name.
        made->setName("booster" + ident);
        // Inserted at the slot's index while the slot is still there, so the button inherits its
        // place in the drawing order; removing the slot first would lose that index.
        _boostersContainer->addChildAt(made, _boostersContainer->getChildIndex(slot));
        slot->removeFromParent(true);
        _buttons.emplace(ident, made);
        made->addEventListener(BoosterButtonControl::TRIGGERED, [this, ident](const Event&) { onButtonTap(ident); });
    }
    const std::string pattern = localized("start_booster_unlocked_text");
    // Runs over the whole list, as the unlock levels may have been stored before these buttons
    // existed.
    for (const UnlockLevel& entry : _unlockLevels) {
        if (auto b = button(entry.ident)) b->setHintText(unlockText(pattern, entry.rewardAfterLevelIdent));
    }
}

void GameBoostersComponentViewer::setUnlockedBoosters(std::vector<std::string> idents) {
    _unlocked = std::move(idents);
    for (const auto& [ident, b] : _buttons) b->setLocked(std::find(_unlocked.begin(), _unlocked.end(), ident) == _unlocked.end());
}

void GameBoostersComponentViewer::setRewardAfterLevelIdents(std::vector<UnlockLevel> list) {
    _unlockLevels = std::move(list);
    const std::string pattern = localized("start_booster_unlocked_text");
    for (const UnlockLevel& entry : _unlockLevels) {
        if (auto b = button(entry.ident)) b->setHintText(unlockText(pattern, entry.rewardAfterLevelIdent));
    }
}

std::shared_ptr<BoosterButtonControl> GameBoostersComponentViewer::button(const std::string& ident) const {
    const auto found = _buttons.find(ident);
    return found == _buttons.end() ? nullptr : found->second;
}

void GameBoostersComponentViewer::activateBooster(const std::string& ident, bool on) {
    if (auto b = button(ident)) b->activate(on);
}

void GameBoostersComponentViewer::resetBoosterPos(const std::string& ident) {
    if (auto b = button(ident)) b->resetPosition();
}

void GameBoostersComponentViewer::showHintByIdent(const std::string& ident) {
    if (auto b = button(ident)) {
        b->showHint(true);
        // While its hint is up the button takes no touches, so the touch that dismisses the hint
        // does not also count as a new tap on it. hideHintByIdent() gives the touches back.
        b->setTouchable(false);
    }
}

void GameBoostersComponentViewer::hideHintByIdent(const std::string& ident) {
    if (auto b = button(ident)) {
        b->showHint(false);
        b->setTouchable(true);
    }
}

void GameBoostersComponentViewer::showBoosterTutorialControl() {
    if (!_portrait || !_tutorial || !_tutorialContainer) return;
    // The parent test keeps a card already on show from being added again.
    if (_tutorial->parent() == nullptr) _tutorialContainer->addChild(_tutorial);
}

void GameBoostersComponentViewer::hideBoosterTutorialControl() {
    if (_tutorial) _tutorial->removeFromParent();
}

void GameBoostersComponentViewer::onButtonTap(const std::string& ident) {
    auto b = button(ident);
    if (!b) return;
    // The lock state travels with the event, so the controller decides on what the button showed
    // at the tap.
    dispatchEventWith(ACTIVATE_BOOSTER, false, Value::object({{"boosterIdent", ident}, {"isLocked", b->locked()}}));
    const int number = std::atoi(ident.c_str());
    // The card's text changes only for another unlocked booster: a first tap on "3" loads
    // "booster_hint_header_3" and "booster_hint_desc_3", a second one skips both lookups.
    if (_portrait && _tutorial && !b->locked() && number != _tutorialNumber) {
        _tutorialNumber = number;
        _tutorial->setText(localized("booster_hint_header_" + ident), localized("booster_hint_desc_" + ident));
    }
}

std::shared_ptr<DisplayObject> GameBoostersComponentViewer::booster(int n) const {
    if (_data != nullptr && _data->boosters() && n >= 1) {
        const auto& records = _data->boosters()->userBoosters();
        // n counts records from 1, so booster(1) reads index 0. It is the record's position that
        // counts, not its ident.
        if (static_cast<std::size_t>(n) <= records.size() && records[static_cast<std::size_t>(n - 1)]) {
            if (auto b = button(records[static_cast<std::size_t>(n - 1)]->getSubtype().value_or(""))) {
                if (b->getContainerButton()) return b->getContainerButton();
            }
        }
    }
    // A fresh empty sprite stands in for a missing record or button, so callers need no null
    // check.
    return std::make_shared<Sprite>();
}

void GameBoostersComponentViewer::tweenOut() {
    if (!_boostersContainer || _uiBuilder == nullptr) return;
    const double h = _boostersContainer->height();
    // Slides down by the bar's own height plus 150: from y 900 with height 200 it ends at 1250.
    _uiBuilder->scheduler().tween(_boostersContainer, TWEEN_OUT_TIME).animate("y", _boostersContainer->y() + h + 150);
}

void GameBoostersComponentViewer::disposeButtons() {
    for (auto& [ident, b] : _buttons) b->removeFromParent(true);
    _buttons.clear();
}

void GameBoostersComponentViewer::hide() {
    hideBoosterTutorialControl();
    BaseComponentViewer::hide();
}

void GameBoostersComponentViewer::destroy() {
    disposeButtons();
    if (_tutorial) {
        // The card may be off the display list at this moment, where no parent would dispose of
        // it, so it is disposed of by hand.
        _tutorial->removeFromParent();
        _tutorial->dispose();
        _tutorial.reset();
    }
    _data = nullptr;
    BaseComponentViewer::destroy();
}

} // namespace wsp
