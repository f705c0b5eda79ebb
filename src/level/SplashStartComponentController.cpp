/*
 * Ties the splash's cards to the goal tiles of the level's HUD. Before the show it passes the
 * current game to the viewer, subscribes to two of its events and blanks the tiles' content. When
 * the show completes it hands over the places the cards fly to and schedules the tiles' content to
 * come back as the cards land. The viewer's closing event makes it hide the splash through the
 * component manager, and component_hide drops whatever listeners are left.
 */
#include "level/SplashStartComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentViewerEvent.h"
#include "data/UserData.h"
#include "level/GameTargetsComponentViewer.h"
#include "level/GoalIconControl.h"
#include "level/LevelClassNames.h"
#include "level/SplashStartComponentViewer.h"

namespace wsp {

SplashStartComponentController::SplashStartComponentController(SplashStartComponentViewer& viewer, IBaseController* parent,
                                                               LevelHudContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

// Looked up at each use and not kept, because the delayed callbacks run seconds later, when the
// panel may be gone. Gives null without a manager or when the component is of another type, and
// callers check for that.
GameTargetsComponentViewer* SplashStartComponentController::goalsPanel() const {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return nullptr;
    return dynamic_cast<GameTargetsComponentViewer*>(manager->takeComponent(LevelClassNames::COMPONENT_GAME_GOALS).get());
}

void SplashStartComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // The viewer takes its goal count and all its timings from this data, so it must be set before
    // the show completes.
    if (_context.user != nullptr) _viewer.setGameData(&_context.user->m_currentGame());
    // Registered before the viewer's own listener, so the targets are taken while the cards are
    // still full size.
    if (_showListener == 0) {
        _showListener = _viewer.addEventListener(ComponentViewerEvent::SHOW_COMPLETE, [this](const Event&) { onShowComplete(); });
    }
    if (_completeListener == 0) {
        _completeListener = _viewer.addEventListener(SplashStartComponentViewer::COMPLETE, [this](const Event&) {
            if (_services != nullptr && _services->componentManager != nullptr) {
                _services->componentManager->hide("component_splash_start", true);
            }
        });
    }
    if (GameTargetsComponentViewer* panel = goalsPanel()) {
        for (const auto& [ident, tile] : panel->targets()) tile->setContentVisible(false);
    }
}

void SplashStartComponentController::onShowComplete() {
    // Runs once per show: zeroing the id lets the next pre_component_show subscribe again and
    // keeps component_hide from removing it twice.
    _viewer.removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showListener);
    _showListener = 0;
    // The wait is needed because the viewer creates its cards in its own listener for this same
    // event, which runs after this one; at this moment setTweenTarget would find no card.
    doDelayByFrames([this] {
        GameTargetsComponentViewer* panel = goalsPanel();
        if (panel == nullptr || _context.user == nullptr) return;
        for (const auto& goal : _context.user->m_currentGame().goals()) {
            if (!goal) continue;
            auto tile = panel->getTargetByIdent(goal->ident().value_or(""));
            if (!tile || !tile->actualIcon()) continue;
            const auto& icon = tile->actualIcon();
            const Point at = icon->parent() != nullptr ? icon->localToGlobal({0, 0}) : tile->localToGlobal({0, 0});
            // The tile's picture as large as it is drawn: the card may be drawn smaller.
            const DisplayObject* space = icon->parent() != nullptr ? static_cast<const DisplayObject*>(icon->parent()) : tile.get();
            const Point a = space->localToGlobal({0, 0}), b = space->localToGlobal({1, 0});
            // The distance between the two mapped points is the scale of the icon's parents on
            // screen, whatever their rotation. Points 0.5 apart and an icon scale of 0.8 give a
            // target scale of 0.4.
            _viewer.setTweenTarget(goal->ident().value_or(""), at, icon->scaleX() * std::hypot(b.x - a.x, b.y - a.y));
        }
    }, 1);
    if (_context.user == nullptr) return;
    const auto& goals = _context.user->m_currentGame().goals();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (!goals[i]) continue;
        const std::string ident = goals[i]->ident().value_or("");
        // The ident is copied, so the callback does not depend on the goal still existing. The
        // viewer returns the same time for every index, so all the tiles come back together.
        doDelay([this, ident] {
            if (GameTargetsComponentViewer* panel = goalsPanel()) {
                if (auto tile = panel->getTargetByIdent(ident)) tile->setContentVisible(true);
            }
        }, _viewer.getGoalTotalAnimationTime(static_cast<int>(i)));
    }
}

// An id of 0 means not subscribed, which is the case for the first listener once the show has
// completed.
void SplashStartComponentController::component_hide() {
    if (_showListener != 0) _viewer.removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showListener);
    if (_completeListener != 0) _viewer.removeEventListener(SplashStartComponentViewer::COMPLETE, _completeListener);
    _showListener = _completeListener = 0;
    BaseComponentController::component_hide();
}

} // namespace wsp
