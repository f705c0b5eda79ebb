/*
 * Watches the running game frame by frame and turns changes between two frames into timing marks.
 * frame compares the finale, the screen's closing flag and the count of opened games with what it
 * saw before, and sets a mark for a pending opening or a pending return to the map. A set mark is
 * tested against boardTakesTouches or mapTakesTouches in later steps until touches get through;
 * then report formats the line and the mark is cleared. The leaving checks must run before the
 * opening check, since an opening cancels a leave noted in the same frame.
 */
#include "app/LevelTransitionTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/StartupRunner.h"
#include "core/ApplicationServices.h"
#include "core/ISystemController.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "level/GameController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "map/CustomComponentNames.h"
#include "map/finale/MagicTimeComponentViewer.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/display/Stage.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"

namespace wsp {

namespace {

constexpr char TAKE_REWARD[] = "component_take_reward";

// Climbs the parent links and counts an object as within itself; a null object, as from a hit test
// that meets nothing, gives false.
bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

} // namespace

bool LevelTransitionTimes::boardTakesTouches(StartupRunner& runner) {
    Stage* stage = runner.services().stage;
    const auto controller = runner.componentManager().takeController(LevelClassNames::COMPONENT_GAME);
    auto* screen = dynamic_cast<GameComponentController*>(controller.get());
    if (stage == nullptr || screen == nullptr || screen->closing() || !screen->gameScene()) return false;
    auto* scene = dynamic_cast<GameScene*>(screen->gameScene().get());
    GameFieldLogicController* bridge = scene != nullptr ? scene->gameSceneController() : nullptr;
    if (bridge == nullptr || !bridge->touchActive() || !bridge->touchZoneObject()) return false;
    const DisplayObject* zone = bridge->touchZoneObject().get();
    // The bounds are measured relative to the stage, to match the point given to its hit test. For
    // a zone at x 100 with width 200, the point tested is x 200.
    const Rectangle bounds = zone->getBounds(stage);
    if (bounds.isEmpty()) return false;
    // Whatever lies over the board (the loading overlay, a window) takes the touch instead.
    return within(stage->hitTest({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}), zone);
}

bool LevelTransitionTimes::mapTakesTouches(StartupRunner& runner) {
    ComponentManager& manager = runner.componentManager();
    Stage* stage = runner.services().stage;
    if (stage == nullptr || runner.services().gamefieldLoaderDisplaying) return false;
    if (manager.isOpened(std::string(LevelClassNames::COMPONENT_GAME))) return false;
    if (!manager.isOpened(CustomComponentNames::MAP_TRAVEL_COMPONENT)) return false;
    const auto controller = manager.takeController(CustomComponentNames::MAP_TRAVEL_COMPONENT);
    const auto* map = dynamic_cast<const MapTravelComponentController*>(controller.get());
    if (map == nullptr || map->isLoading()) return false;
    // It is enough that something at the middle of the stage answers; the tests above have already
    // ruled out the level screen, the loader and a map still loading.
    return stage->hitTest({stage->stageWidth() / 2, stage->stageHeight() / 2}) != nullptr;
}

void LevelTransitionTimes::frame(StartupRunner& runner, double seconds, std::uint64_t frame) {
    ISystemController* system = runner.systemController();
    if (system == nullptr) return;
    ComponentManager& manager = runner.componentManager();
    const Since now{seconds, frame};

    // Leaving: the finale's tap, else the screen's close.
    const auto finale = manager.takeComponent(CustomComponentNames::COMPONENT_MAGIC_TIME);
    const auto* magic = dynamic_cast<const MagicTimeComponentViewer*>(finale.get());
    const bool finaleWaits = magic != nullptr && manager.isOpened(CustomComponentNames::COMPONENT_MAGIC_TIME) &&
                             magic->waitingForTap();
    // The tap is seen as a change: the finale waited in the last frame and does not in this one. A
    // mark already set is kept, so the earliest moment counts.
    if (_finaleWaited && !finaleWaits && !_left) _left = now;
    _finaleWaited = finaleWaits;
    // A reward the finale hands out waits for the player's own tap: leaving starts from that.
    if (manager.isOpened(TAKE_REWARD)) _left.reset();
    const auto controller = manager.takeController(LevelClassNames::COMPONENT_GAME);
    const auto* screen = dynamic_cast<const GameComponentController*>(controller.get());
    const bool closing = screen != nullptr && screen->closing();
    // Acts once, in the frame where closing is first seen; a mark left by the finale's tap stays
    // the start.
    if (closing && !_closingSeen) {
        if (!_left) _left = now;
        _opened.reset();
    }
    _closingSeen = closing;

    // Opening, after the close: a replay closes the old screen as it opens the new one.
    auto* game = dynamic_cast<GameController*>(system->gameController());
    const StartLevelController* start = game != nullptr ? game->startLevelController() : nullptr;
    // Counts are compared only for difference, so several openings between two frames are timed as
    // one.
    if (start != nullptr && start->openedGames() != _openings) {
        _openings = start->openedGames();
        _opened = now;
        _left.reset();
    }

    if (_opened && boardTakesTouches(runner)) {
        report("level open", *_opened, seconds, frame);
        _opened.reset();
    }
    if (_left && !_opened && mapTakesTouches(runner)) {
        report("map back", *_left, seconds, frame);
        _left.reset();
    }
}

void LevelTransitionTimes::report(const char* what, const Since& since, double seconds, std::uint64_t frame) {
    // Time is held at zero or above and printed in whole milliseconds: from second 1.0, frame 60
    // to second 1.25, frame 75 gives 250 ms, 15 frames. snprintf cuts longer text to fit the
    // buffer.
    char line[96];
    std::snprintf(line, sizeof line, "%s: %.0f ms, %llu frames", what, std::max(0.0, seconds - since.seconds) * 1000,
                  static_cast<unsigned long long>(frame - since.frame));
    if (_report) _report(line);
}

} // namespace wsp
