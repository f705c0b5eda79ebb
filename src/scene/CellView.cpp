/*
 * Shows one board cell by turning its word into a named animation and changing that animation with
 * the word. redraw picks the look, updateIdle plays its resting motion and re-arms itself on a
 * timer, and update decides whether a change needs a transition first. _onComplete carries the
 * next step across an animation: the PLAY_COMPLETE listener reads it and goes on to the idle or to
 * a fresh redraw.
 */
#include "scene/CellView.h"

#include <exception>
#include <string>

#include "board/BitwiseMasks.h"
#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "scene/Pools.h"

namespace wsp {

namespace {

constexpr std::string_view LOG_NAME = "CellView";

// Sequence names by layer count, so no tick builds a string (counts are 3-bit fields).
const char* const kIdle[] = {"Idle_0", "Idle_1", "Idle_2", "Idle_3", "Idle_4", "Idle_5", "Idle_6", "Idle_7"};
// Indexed by the glass layers left: going from 2 to 1 plays Out_1, and from 1 to 0 plays Out.
const char* const kOut[] = {"Out", "Out_1", "Out_2", "Out_3"};
const char* const kColorWall[] = {"color_wall_0", "color_wall_1", "color_wall_2", "color_wall_3",
                                  "color_wall_4", "color_wall_5", "color_wall_6", "color_wall_7"};
const char* layerChange(std::int32_t from, std::int32_t to) {
    static const char* const names[8][8] = {
        {"0_to_0", "0_to_1", "0_to_2", "0_to_3", "0_to_4", "0_to_5", "0_to_6", "0_to_7"},
        {"1_to_0", "1_to_1", "1_to_2", "1_to_3", "1_to_4", "1_to_5", "1_to_6", "1_to_7"},
        {"2_to_0", "2_to_1", "2_to_2", "2_to_3", "2_to_4", "2_to_5", "2_to_6", "2_to_7"},
        {"3_to_0", "3_to_1", "3_to_2", "3_to_3", "3_to_4", "3_to_5", "3_to_6", "3_to_7"},
        {"4_to_0", "4_to_1", "4_to_2", "4_to_3", "4_to_4", "4_to_5", "4_to_6", "4_to_7"},
        {"5_to_0", "5_to_1", "5_to_2", "5_to_3", "5_to_4", "5_to_5", "5_to_6", "5_to_7"},
        {"6_to_0", "6_to_1", "6_to_2", "6_to_3", "6_to_4", "6_to_5", "6_to_6", "6_to_7"},
        {"7_to_0", "7_to_1", "7_to_2", "7_to_3", "7_to_4", "7_to_5", "7_to_6", "7_to_7"},
    };
    return names[from & 7][to & 7];
}

enum CellType : std::uint32_t { HOLE = 0, SIMPLE = 1, WALL = 2, GRASS = 3, CHOCOLATE = 4, GENERATOR = 5 };

} // namespace

std::shared_ptr<CellView> CellView::create(std::uint32_t cell, Pools& pools, Library* library, std::int32_t index) {
    auto view = std::make_shared<CellView>(cell, pools, library, index);
    view->joinScheduler();
    // The view holds this listener, so a shared_ptr captured in it would keep the view alive for
    // ever.
    view->addEventListener(PLAY_COMPLETE, [raw = view.get()](const Event&) {
        const OnComplete action = raw->_onComplete;
        // Cleared before acting, because redraw may set a new follow-up that a later reset would
        // wipe out.
        raw->_onComplete = OnComplete::Nothing;
        if (action == OnComplete::Idle) raw->updateIdle(true);
        if (action == OnComplete::Redraw) raw->redrawLogged();
    });
    // A board being built keeps its other cells when one look is missing.
    view->redrawLogged();
    return view;
}

CellView::CellView(std::uint32_t cell, Pools& pools, Library* library, std::int32_t index)
    : VirtualQuavlePlayer(pools.scheduler(), nullptr, nullptr), _pools(pools), _poolsLifetime(pools.lifetime()),
      _cell(cell), _index(index),
      _library(library) {
    const GamePrototypeConfig& config = pools.boardConfig();
    // The negative pivot shifts the drawing by half a cell, 35 for a cell of 70, so the
    // animation's origin falls on the cell's middle when the view stands at its corner.
    setPivotX(-config.CELL_WIDTH / 2);
    setPivotY(-config.CELL_HEIGHT / 2);
}

CellView::~CellView() = default;

// Ends the current animation, its follow-up and the idle timer, but leaves a call queued by
// playLater in place.
void CellView::quiet() {
    _onComplete = OnComplete::Nothing;
    stop();
    scheduler().cancel(_idleDelay);
    _idleDelay = 0;
}

// Starts the animation from a scheduler call with zero delay, replacing one still waiting, so the
// last name asked for wins. Only the pointer is captured, hence name must outlive the call, as
// string literals do.
void CellView::playLater(const char* name) {
    scheduler().cancel(_animationDelay);
    _animationDelay = scheduler().delayCall(Scheduler::CallKey(callKey()), 0.0, [this, name] {
        _animationDelay = 0;
        playAnimation(name, false);
    });
}

void CellView::redraw() {
    quiet();
    if (_poolsLifetime.expired()) return;
    const std::uint32_t type = BitwiseMasks::getCellType(_cell);
    const char* name = nullptr;
    const char* entry = nullptr;
    switch (type) {
        case SIMPLE:
            // One look per cell: fluff hides water, and water hides glass. With none of them the
            // cell has no animation.
            if (BitwiseMasks::getCellHasFluff(_cell)) {
                name = "fluff", entry = "In_1";
            } else if (BitwiseMasks::getCellHasWater(_cell)) {
                name = "water", entry = "In_1";
            } else if (BitwiseMasks::getCellGlassCounter(_cell) > 0) {
                name = "glass";
            }
            break;
        case WALL:
            if (const std::uint32_t colour = BitwiseMasks::getCellAdditionalData(_cell); colour != 0) {
                name = kColorWall[colour & 7];
            } else {
                name = BitwiseMasks::getCellBlockCount(_cell) > 0 ? "wall" : "obstacle";
            }
            break;
        case GRASS: name = BitwiseMasks::isCellGoal(_cell) ? "grass_flower" : "grass"; break;
        case CHOCOLATE: name = "dMAN", entry = "In_1"; break;
        case GENERATOR: name = "dPOT"; break;
        default: break;
    }
    // Independent of the type, so a hole can carry the platform image without having an animation.
    _platform = BitwiseMasks::isCellMovePlatform(_cell);
    if (_platform) _pools.platformImage();
    if (name == nullptr) {
        setAnimation(nullptr);
        return;
    }
    // The old animation goes first: if the pool raises on the new name, the view is left without
    // one and the next update redraws it in full.
    setAnimation(nullptr);
    setAnimation(_pools.animationFromPOOL(name));
    if (entry != nullptr) {
        playLater(entry);
        _onComplete = OnComplete::Idle;
    } else {
        updateIdle(true);
    }
}

// Serves create and the completion listener; update calls redraw directly, so there an exception
// reaches its caller.
void CellView::redrawLogged() {
    try {
        redraw();
    } catch (const std::exception& e) {
        log(LOG_NAME, "no look for cell", _index, e.what());
    }
}

// Grass and walls without blocks have no idle, so they end up still and with no timer.
void CellView::updateIdle(bool atOnce) {
    quiet();
    if (_poolsLifetime.expired()) return;
    const char* idle = nullptr;
    switch (BitwiseMasks::getCellType(_cell)) {
        case SIMPLE:
            if (BitwiseMasks::getCellHasWater(_cell)) {
                idle = "Idle_11";
            } else if (const std::uint32_t glass = BitwiseMasks::getCellGlassCounter(_cell); glass >= 1 && glass <= 3) {
                idle = kIdle[glass];
            }
            break;
        case WALL:
            if (const std::int32_t blocks = BitwiseMasks::getCellBlockCount(_cell); blocks > 0) idle = kIdle[blocks & 7];
            break;
        case CHOCOLATE:
        case GENERATOR: idle = "Idle"; break;
        default: break;
    }
    if (idle == nullptr) return;
    // A queued animation would otherwise start over the idle.
    scheduler().cancel(_animationDelay);
    _animationDelay = 0;
    if (atOnce) {
        playAnimation(idle, false);
    } else {
        playLater(idle);
    }
    // With random() at 0.25 the delay is 15; the varied gap keeps cells drawn together from moving
    // in step.
    const double delay = 10 + _pools.random() * 20;
    _idleDelay = scheduler().delayCall(Scheduler::CallKey(callKey()), delay, [this] {
        _idleDelay = 0;
        updateIdle(false);
    });
}

void CellView::update(std::uint32_t cell) {
    const std::uint32_t old = _cell;
    stop();
    scheduler().cancel(_idleDelay);
    _idleDelay = 0;
    const std::uint32_t oldType = BitwiseMasks::getCellType(old);
    const std::uint32_t newType = BitwiseMasks::getCellType(cell);
    const bool waterComes = BitwiseMasks::getCellHasWater(cell) && !BitwiseMasks::getCellHasWater(old);
    // With no animation there is nothing to play out, so the new look is drawn at once, as when
    // the type changes or water arrives. Walls are exempt from the latter: their layer change
    // plays first, in the switch below.
    if (!animation() || ((oldType != newType || waterComes) && oldType != WALL)) {
        _cell = cell;
        redraw();
        return;
    }
    switch (oldType) {
        case HOLE:
        case CHOCOLATE:
        case GENERATOR: updateIdle(false); break;
        case SIMPLE: {
            const std::uint32_t glass = BitwiseMasks::getCellGlassCounter(cell);
            if (glass != BitwiseMasks::getCellGlassCounter(old)) {
                playLater(kOut[glass & 3]);
                _cell = cell;
                _onComplete = OnComplete::Redraw;
            } else {
                _cell = cell;
                redraw();
            }
            break;
        }
        case WALL: {
            const std::int32_t from = BitwiseMasks::getCellBlockCount(old);
            const std::int32_t to = BitwiseMasks::getCellBlockCount(cell);
            if (to < from) {
                scheduler().cancel(_animationDelay);
                _animationDelay = 0;
                // A wall that stays a wall without water needs no follow-up. One going from 1
                // block to a simple cell with count 0 plays "1_to_0" and is redrawn when that
                // ends.
                _onComplete = BitwiseMasks::getCellHasWater(cell) || newType != oldType ? OnComplete::Redraw
                                                                                          : OnComplete::Nothing;
                _cell = cell;
                playAnimation(layerChange(from, to), false);
            }
            break;
        }
        case GRASS: {
            const std::int32_t blocks = BitwiseMasks::getCellBlockCount(cell);
            if (blocks != BitwiseMasks::getCellBlockCount(old)) {
                if (blocks == 0) {
                    _cell = cell;
                    redraw();
                } else {
                    updateIdle(false);
                }
            }
            break;
        }
        default: break;
    }
    _cell = cell;
}

void CellView::dispose() {
    // Both queued calls capture this, so neither may outlive the view.
    scheduler().cancel(_idleDelay);
    scheduler().cancel(_animationDelay);
    _idleDelay = _animationDelay = 0;
    _onComplete = OnComplete::Nothing;
    stop();
    VirtualQuavlePlayer::dispose();
}

// The platform image is drawn first and so lies under the animation; once the pools are gone
// nothing is drawn.
void CellView::render(Painter& painter) {
    if (_poolsLifetime.expired()) return;
    if (_platform) {
        if (const std::shared_ptr<Image>& lily = _pools.platformImage()) renderShared(painter, *lily);
    }
    renderAnimation(painter);
}

} // namespace wsp
