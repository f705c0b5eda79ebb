/*
 * Shows the level-cap window in one of two states: keys and a chest in the normal one, a timer and
 * a price in the cooldown. init() comes first, storing the group, making the two movies and
 * choosing the state. showNormalState() compares the displayed stage with the current one and
 * schedules the key, the counter and the chest, telling the controller through KEY_TAKEN and
 * CHEST_OPENED. Clicks are passed on as events too, except while `_inputLocked` is set for a
 * chest. A single chest movie serves both states, moved to the placeholder of the one shown.
 */
#include "map/events/LevelCapEventComponentViewer.h"

#include <algorithm>
#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/utils/RavariUtils.h"
#include "core/utils/TimeUtil.h"
#include "map/IEventsController.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupData.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

constexpr char CHEST_MOVIE[] = "event_gui_levelcap";
constexpr char KEY_MOVIE[] = "event_gui_levelcap_key";
// Times in seconds. KEY_START counts from the moment the normal state is shown, the two AFTER_KEY
// values are added to the key movie's length, and PULSE is one half of the counter's swell.
constexpr double KEY_START = 0.2;
constexpr double TEXT_AFTER_KEY = 0.1;
constexpr double CHEST_AFTER_KEY = 0.25;
constexpr double PULSE = 0.1;
constexpr double PURCHASED_RUN_DOWN = 1.0;

} // namespace

// The button handlers hold a bare `this`, so they must not outlive the viewer.
LevelCapEventComponentViewer::~LevelCapEventComponentViewer() { stopListening(); }

void LevelCapEventComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_normalContainer", _normalContainer);
    bindings.bind("_playBtn", _playBtn);
    // Layout names count from 1 and the arrays from 0: "_key1" goes to `_key[0]`.
    for (int k = 0; k < 3; ++k) {
        bindings.bind("_key" + std::to_string(k + 1), _key[k]);
        bindings.bind("_keysLeftTf" + std::to_string(k + 1), _keysLeftTf[k]);
    }
    bindings.bind("_totalKeysTf", _totalKeysTf);
    bindings.bind("_totalKeysIcon", _totalKeysIcon);
    bindings.bind("_addedKeyIcon", _addedKeyIcon);
    bindings.bind("_chestPlaceholder", _chestPlaceholder);
    bindings.bind("_cooldownContainer", _cooldownContainer);
    bindings.bind("_chestPlaceholderCooldown", _chestPlaceholderCooldown);
    bindings.bind("_cooldownTimer", _cooldownTimer);
    bindings.bind("_buyCooldownBtn", _buyCooldownBtn);
    bindings.bind("_priceTF", _priceTF);
}

std::shared_ptr<EventData> LevelCapEventComponentViewer::eventData() const { return _group ? _group->m_eventData() : nullptr; }

// Gives the indexes, from 0 and in rising order, of the stages that carry rewards: rewards on the
// third and sixth stage give 2 and 5. Empty without an event or events controller.
std::vector<std::int32_t> LevelCapEventComponentViewer::rewardStages() const {
    std::vector<std::int32_t> out;
    const auto event = eventData();
    if (!event || !event->m_proto() || _eventsController == nullptr) return out;
    for (std::uint32_t i = 0; i < event->m_proto()->stagesCount(); ++i) {
        if (!_eventsController->getEventStageRewards(*event, static_cast<std::int32_t>(i)).empty()) out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

bool LevelCapEventComponentViewer::inCooldownState() const { return _cooldownContainer && _cooldownContainer->visible(); }

// The lock is tested at the click, so it can change without attaching the listeners again. `event`
// is captured as a pointer and its text must outlive the listener.
void LevelCapEventComponentViewer::listen(const std::shared_ptr<Button>& button, const char* event, ListenerId& id) {
    if (!button) return;
    id = button->addEventListener(Button::TRIGGERED, [this, event](const Event&) {
        if (!_inputLocked) dispatchEventWith(event);
    });
}

void LevelCapEventComponentViewer::stopListening() {
    if (_closeListener != 0 && _closeButton) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_playListener != 0 && _playBtn) _playBtn->removeEventListener(Button::TRIGGERED, _playListener);
    if (_buyListener != 0 && _buyCooldownBtn) _buyCooldownBtn->removeEventListener(Button::TRIGGERED, _buyListener);
    // 0 stands for no listener, which makes repeated calls harmless.
    _closeListener = _playListener = _buyListener = 0;
}

void LevelCapEventComponentViewer::init(IEventsController* eventsController, std::shared_ptr<EventsGroupData> group,
                                        std::shared_ptr<LibraryAssetManager> library) {
    _eventsController = eventsController;
    _group = std::move(group);
    // A lock left from a chest that never finished opening would mute the buttons of this showing.
    _inputLocked = false;
    disposePlayers();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (library && scheduler != nullptr) {
        for (auto [name, slot] : {std::pair{CHEST_MOVIE, &_chest}, std::pair{KEY_MOVIE, &_keyPlayer}}) {
            // Each movie has its own try, so a missing one costs only itself: its slot stays null,
            // and later uses test for that.
            try {
                *slot = RavariUtils::createQuavleAnimation(name, *library, *scheduler);
            } catch (const std::exception& error) {
                log(*this, "no movie", name, error.what());
            }
            if (*slot) (*slot)->setTouchable(false);
        }
    } else {
        log(*this, "no window library for the level cap");
    }
    if (_keyPlayer && _totalKeysIcon && _totalKeysIcon->parent() != nullptr) {
        DisplayObjectContainer* parent = _totalKeysIcon->parent();
        // Placed at the icon's middle: an icon at x 100 and 40 wide puts the movie at 120. The
        // movie stands in for the icon, which showNormalState() hides.
        _keyPlayer->setPosition(_totalKeysIcon->x() + _totalKeysIcon->width() / 2, _totalKeysIcon->y() + _totalKeysIcon->height() / 2);
        parent->addChildAt(_keyPlayer, parent->getChildIndex(_totalKeysIcon.get()));
    }
    stopListening();
    listen(_closeButton, CLOSE, _closeListener);
    listen(_playBtn, PLAY, _playListener);
    listen(_buyCooldownBtn, PURCHASE, _buyListener);
    const auto event = eventData();
    if (event && event->m_completed()) {
        showCooldownState();
    } else {
        const bool loader = _services != nullptr && _services->gamefieldLoaderDisplaying;
        // Both containers stay hidden during the delay, so neither state is seen before
        // showNormalState() has filled in its texts and marks.
        if (_normalContainer) _normalContainer->setVisible(false);
        if (_cooldownContainer) _cooldownContainer->setVisible(false);
        doDelay([this] { showNormalState(); }, loader ? NORMAL_DELAY_AFTER_LOADER : NORMAL_DELAY);
    }
}

void LevelCapEventComponentViewer::loopChest(const std::string& label) {
    if (_chest) _chest->playAnimation(label, true);
}

void LevelCapEventComponentViewer::showCooldownState() {
    if (_normalContainer) _normalContainer->setVisible(false);
    if (_cooldownContainer) _cooldownContainer->setVisible(true);
    const auto event = eventData();
    if (_priceTF && event && event->m_proto()) _priceTF->setText(std::to_string(event->m_proto()->m_cashRequired()));
    if (_chest && _chestPlaceholderCooldown) _chestPlaceholderCooldown->addChild(_chest);
    loopChest("idle_cooldown");
}

void LevelCapEventComponentViewer::setDisplayingTimer(double seconds) {
    // The unrounded value is kept as the starting point for showCooldownPurchased(). The text gets
    // whole seconds and nothing below zero: 59.9 is shown as 59.
    _displayingTimer = seconds;
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    if (_cooldownTimer && texts != nullptr) {
        _cooldownTimer->setText(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(std::max(0.0, seconds)), *texts));
    }
}

void LevelCapEventComponentViewer::updateKeyMarks() {
    for (int k = 1; k <= 3; ++k) {
        // A mark shows when a k-th reward stage exists and its chest is not yet shown. With two
        // reward stages and `_shown` at 1, only the second mark is visible.
        const bool used = static_cast<std::size_t>(k) <= _rewardStageNumbers.size();
        if (_key[k - 1]) _key[k - 1]->setVisible(used && _shown < k);
        if (_keysLeftTf[k - 1] && used) _keysLeftTf[k - 1]->setText(std::to_string(_rewardStageNumbers[k - 1]));
    }
}

void LevelCapEventComponentViewer::showNormalState() {
    if (_normalContainer) _normalContainer->setVisible(true);
    if (_cooldownContainer) _cooldownContainer->setVisible(false);
    if (_chest && _chestPlaceholder) _chestPlaceholder->addChild(_chest);
    const auto event = eventData();
    if (!event || !event->m_proto()) return;
    const std::int32_t stages = static_cast<std::int32_t>(event->m_proto()->stagesCount());
    // Keeps the counter between 0 and the number of stages, whatever the profile holds.
    const std::int32_t current = std::clamp(event->m_currentStage(), 0, stages);
    const std::int32_t displaying = event->m_displayingStage();
    _rewardStageNumbers.clear();
    _reached = 0;
    _shown = 0;
    // Reward stages 2, 5 and 9 are labelled 3, 6 and 10. With current 6 and displaying 5,
    // `_reached` is 2 and `_shown` is 1, so one chest is still to be opened.
    for (const std::int32_t i : rewardStages()) {
        _rewardStageNumbers.push_back(i + 1);
        if (current > i) ++_reached;
        if (displaying > i) ++_shown;
    }
    auto total = [stages](std::int32_t won) { return std::to_string(won) + "/" + std::to_string(stages); };
    if (_totalKeysTf) _totalKeysTf->setText(total(current));
    updateKeyMarks();
    if (_addedKeyIcon) _addedKeyIcon->setVisible(false);
    if (_totalKeysIcon) _totalKeysIcon->setVisible(false);
    if (_keyPlayer) _keyPlayer->playAnimation("stop", true);
    // Past the last stage there is nothing to play.
    if (_playBtn) {
        _playBtn->setTouchable(current < stages);
        _playBtn->setVisible(current < stages);
    }
    std::string idle = "stop_" + std::to_string(_reached);
    double chestWait = 0;
    // A displayed stage of -1 plays no key, and an equal one means nothing was won since. For a
    // key movie of 1 second, KEY_TAKEN goes out at 1.0, the counter changes at 1.1, the movie
    // stops at 1.2 and the chest may open at 1.25. Without the "in" sequence the length counts as
    // 0 and the steps still follow.
    if (displaying != -1 && displaying < current) {
        const double d = _keyPlayer && _keyPlayer->hasAnimation("in") ? _keyPlayer->getSequenceDuration("in") : 0;
        doDelay(
            [this] {
                if (_keyPlayer) _keyPlayer->playAnimation("in", false);
            },
            KEY_START);
        doDelay(
            [this] {
                if (_keyPlayer) _keyPlayer->playAnimation("stop", true);
            },
            KEY_START + d);
        // The counter first steps back by one, so the change is seen: "5/15" turns into "6/15".
        if (_totalKeysTf) _totalKeysTf->setText(total(current - 1));
        doDelay(
            [this, text = total(current)] {
                if (!_totalKeysTf) return;
                _totalKeysTf->setText(text);
                // The scale is remembered so that the second half of the pulse returns to it
                // exactly.
                const double base = _totalKeysTf->scaleX();
                if (Tween* up = doTween(_totalKeysTf, PULSE)) {
                    up->animate("scale", base + 0.1).onComplete([this, base] {
                        if (Tween* down = doTween(_totalKeysTf, PULSE)) down->animate("scale", base);
                    });
                }
            },
            d + TEXT_AFTER_KEY);
        doDelay([this] { dispatchEventWith(KEY_TAKEN); }, d);
        chestWait = d + CHEST_AFTER_KEY;
    }
    if (_shown < _reached) {
        // Locked until openChest() ends, so no click can close the window or start a level before
        // the reward is handed over.
        _inputLocked = true;
        // Until it opens, the chest rests in the state before the newest reward: "stop_1" when 2
        // are reached.
        idle = "stop_" + std::to_string(_reached - 1);
        doDelay([this] { openChest(); }, chestWait);
    }
    loopChest(idle);
}

void LevelCapEventComponentViewer::openChest() {
    const std::string open = "open_" + std::to_string(_reached);
    std::int32_t frames = 0;
    if (_chest) {
        _chest->playAnimation(open, false);
        // A missing movie or sequence gives 0 frames, so the reward is still announced.
        frames = _chest->hasAnimation(open) ? _chest->getSequenceLength(open) : 0;
    }
    doDelayByFrames(
        [this] {
            // Raised before the marks are refreshed, as they compare against it. The lock is
            // lifted only after CHEST_OPENED has been handled.
            ++_shown;
            updateKeyMarks();
            loopChest("idle_" + std::to_string(_reached));
            dispatchEventWith(CHEST_OPENED);
            _inputLocked = false;
        },
        frames);
}

// Runs the timer from its last value down to 0, then turns to the normal state. When no tween can
// be made, the same ending runs at once.
void LevelCapEventComponentViewer::showCooldownPurchased() {
    auto finish = [this] {
        setDisplayingTimer(0);
        showNormalState();
    };
    Tween* down = _cooldownTimer ? doTween(_cooldownTimer, PURCHASED_RUN_DOWN, "easeInOutQuadratic") : nullptr;
    if (down == nullptr) {
        finish();
        return;
    }
    down->animate([this] { return _displayingTimer; }, [this](double v) { setDisplayingTimer(v); }, 0).onComplete(finish);
}

void LevelCapEventComponentViewer::disposePlayers() {
    for (auto* slot : {&_chest, &_keyPlayer}) {
        if (*slot) (*slot)->removeFromParent(true);
        // Empty slots let init() make new movies, and a second call then finds nothing to remove.
        slot->reset();
    }
}

void LevelCapEventComponentViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
    disposePlayers();
}

} // namespace wsp
