/*
 * Ties the goals panel's viewer to the player's profile and the scheduler. Showing the component
 * hands the viewer the current game, attaches the tap listener and books a delayed call; each run
 * of that call may animate the info button and then books the next. The chain ends with the first
 * tap, with a click flag found in the profile, or when stopAttention() cancels the booked call.
 * The panel's other operations pass straight to the viewer.
 */
#include "level/GameTargetsComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/UserData.h"
#include "level/GameTargetsComponentViewer.h"
#include "level/GoalIconControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/ui/Button.h"

namespace wsp {

GameTargetsComponentController::GameTargetsComponentController(GameTargetsComponentViewer& viewer, IBaseController* parent,
                                                               LevelHudContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {
    if (_context.user != nullptr) _hintBtnWasClicked = _context.user->m_hintBtnWasClicked();
    // A panel built for the other orientation has a new info button: taps and attention go there.
    std::weak_ptr<int> alive = _alive;
    // The viewer sends this after the rebuild, so infoButton() is the new button already.
    // Cancelling the pending call first keeps a second chain from running beside the old one. The
    // captured token makes the listener inert once the controller is gone.
    _viewer.addEventListener(GameTargetsComponentViewer::LAYOUT_TURNED, [this, alive](const Event&) {
        if (alive.expired()) return;
        stopAttention();
        listenToInfoButton();
        scheduleAttention();
    });
}

void GameTargetsComponentController::listenToInfoButton() {
    // Zeroed first, so a panel without a button leaves 0, which component_hide() reads as nothing
    // to remove.
    _infoListener = 0;
    if (const auto& button = _viewer.infoButton()) {
        _infoListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { onInfoTap(); });
    }
}

void GameTargetsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (_context.user != nullptr) _viewer.setCurrentGameData(&_context.user->m_currentGame());
    listenToInfoButton();
    scheduleAttention();
}

void GameTargetsComponentController::component_hide() {
    stopAttention();
    if (const auto& button = _viewer.infoButton(); button && _infoListener != 0) {
        button->removeEventListener(Button::TRIGGERED, _infoListener);
    }
    _infoListener = 0;
    BaseComponentController::component_hide();
}

void GameTargetsComponentController::scheduleAttention() {
    // The member alone answers when there is no profile.
    const bool clicked = _hintBtnWasClicked || (_context.user != nullptr && _context.user->m_hintBtnWasClicked());
    if (clicked) return;
    _attentionCall = doDelay([this] { attention(); }, ATTENTION_INTERVAL);
}

void GameTargetsComponentController::attention() {
    // The call has fired, so its id is spent and stopAttention() must not cancel it.
    _attentionCall = 0;
    // Asked again because the flag may have been set in the seconds since the call was booked.
    if (_hintBtnWasClicked || (_context.user != nullptr && _context.user->m_hintBtnWasClicked())) return;
    const auto& button = _viewer.infoButton();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // A button outside the display tree gets no tweens and is not counted, but the next run is
    // still booked below.
    if (button && button->parent() != nullptr && scheduler != nullptr) {
        ++_attentions;
        // Without a random source the pick is 0, so the jump is played each time.
        const double pick = _context.random ? _context.random() : 0.0;
        if (pick < 0.5) {
            struct Step {
                double delay, time, y;
            };
            // Each delay is the sum of the times before it (0.2 + 0.2 = 0.4, then + 0.15 = 0.55),
            // so the steps follow one another without overlap. Every second step lands on 0, and
            // the whole jump ends after 0.9 s.
            for (const Step& s : {Step{0, 0.2, -30}, Step{0.2, 0.2, 0}, Step{0.4, 0.15, -15}, Step{0.55, 0.15, 0},
                                  Step{0.7, 0.05, -5}, Step{0.75, 0.05, 0}, Step{0.8, 0.05, -5}, Step{0.85, 0.05, 0}}) {
                registerTween(scheduler->tween(button, s.time).setDelay(s.delay).animate("y", s.y).id());
            }
        } else {
            // Four fades of 0.3 s start at 0, 0.3, 0.6 and 0.9 s and go to 0.5, 1, 0.5 and 1, so
            // the button is opaque again at 1.2 s, well before the next attention.
            for (int i = 0; i < 4; ++i) {
                registerTween(scheduler->tween(button, 0.3).setDelay(0.3 * i).animate("alpha", i % 2 == 0 ? 0.5 : 1).id());
            }
        }
    }
    scheduleAttention();
}

void GameTargetsComponentController::stopAttention() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        if (_attentionCall != 0) scheduler->cancel(_attentionCall);
        if (const auto& button = _viewer.infoButton()) scheduler->removeTweens(button);
    }
    _attentionCall = 0;
    // A tween removed halfway would leave the button raised or half transparent, so its resting
    // place and alpha are put back, even without a scheduler.
    if (const auto& button = _viewer.infoButton()) {
        button->setY(0);
        button->setAlpha(1);
    }
}

void GameTargetsComponentController::stopAnimationAndDisableTouchableInfoButton() {
    stopAttention();
    if (const auto& button = _viewer.infoButton()) button->setTouchable(false);
}

Point GameTargetsComponentController::getMovesTextFieldPosition() const { return _viewer.getMovesTextFieldPosition(); }

void GameTargetsComponentController::showIncreaseMovesAnimation(int32_t movesCount) {
    _viewer.showIncreaseMovesAnimation(movesCount);
}

void GameTargetsComponentController::setFakeValue(int32_t value, std::optional<uint32_t> color) {
    _viewer.setFakeValue(value, color);
}

void GameTargetsComponentController::updateGoalsContainer() { _viewer.updateGoalsContainer(); }

void GameTargetsComponentController::update(bool force) { _viewer.update(force); }

void GameTargetsComponentController::visibleInfoButton(bool visible) { _viewer.setVisibleInfoButton(visible); }

std::shared_ptr<DisplayObject> GameTargetsComponentController::getTargetByIdent(const std::string& ident) const {
    return _viewer.getTargetByIdent(ident);
}

void GameTargetsComponentController::onInfoTap() {
    // Only the first tap ends the attention and writes and saves the profile; the sound and the
    // hint window follow on every tap.
    if (!_hintBtnWasClicked) {
        stopAttention();
        _hintBtnWasClicked = true;
        if (_context.user != nullptr) _context.user->m_hintBtnWasClicked(modelKey(), true);
        if (_context.saveUser) _context.saveUser();
    }
    if (_services != nullptr) {
        if (_services->sound != nullptr) _services->sound->playSound("tap");
        if (_services->componentManager != nullptr) _services->componentManager->show("component_hint");
    }
}

void GameTargetsComponentController::tweenOut() { _viewer.tweenOut(); }

} // namespace wsp
