/*
 * Shows the level record it is given as goal tiles and a move count, and keeps the count current.
 * setCurrentGameData() subscribes to the record, whose events run update(); with few moves left,
 * update() starts a colour pulse that a scheduler ticker advances one frame at a time. The tiles
 * live in a container and in a map by ident, both emptied by disposeTiles(). When the layout is
 * rebuilt, tiles, count and button state are restored on the new parts. Hiding or destroying the
 * panel ends the subscription and drops the record.
 */
#include "level/GameTargetsComponentViewer.h"

#include <cmath>
#include <string>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/UiBuilder.h"
#include "core/events/CurrentGameDataEvent.h"
#include "data/CurrentGameData.h"
#include "level/GoalIconControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

GameTargetsComponentViewer::GameTargetsComponentViewer(const ComponentViewerArgs& args)
    : BaseComponentViewer(args), _ticker(std::make_shared<Ticker>()) {
    // The ticker holds a plain pointer back to the viewer and does nothing until show() adds it to
    // the scheduler.
    _ticker->owner = this;
}

GameTargetsComponentViewer::~GameTargetsComponentViewer() {
    // The scheduler may still share the ticker; without an owner its advanceTime() does nothing.
    _ticker->owner = nullptr;
    // At exit the level record can go before the panel: its listeners are made inert through the
    // token instead of being removed from a record that may no longer exist.
    _alive.reset();
}

void GameTargetsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_goalsContainer", _goalsContainer);
    bindings.bind("_infoButton", _infoButton);
    bindings.bind("_moviesValue", _moviesValue);
}

void GameTargetsComponentViewer::rebuild() {
    BaseComponentViewer::rebuild();
    // A new layout of a panel whose level has no hints loses its button again.
    if (_infoButtonGone && _infoButton && _infoButton->parent() != nullptr) removeInfoButton();
    updateGoalsContainer();
    // Forced, because _lastMovies may still equal the record's count, and an unforced update would
    // then leave the new text field unwritten.
    if (_data != nullptr) update(true);
}

void GameTargetsComponentViewer::stageResized() {
    // The tiles whose counters are on show (the start splash has landed on them) stay so in the
    // panel built for the other orientation.
    std::vector<std::string> counted;
    for (const auto& [ident, tile] : _targets) {
        if (tile && tile->counter() && tile->counter()->visible()) counted.push_back(ident);
    }
    // Holding the old layout keeps it alive through the rebuild, so comparing the pointers
    // afterwards cannot be fooled by a new layout at the same address.
    const std::shared_ptr<LayoutGroup> before = _layout;
    // This has to come before the base call: after a rebuild _infoButton is the new button and the
    // old one's tweens are out of reach.
    if (before && _infoButton && _uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_infoButton);
    BaseComponentViewer::stageResized();
    // The same layout means nothing was rebuilt: the tiles stand as they were and nobody is told
    // of a turn.
    if (_layout == before) return;
    // Rebuilt tiles start with hidden counters, so those noted above are shown again, found by
    // ident because the old tile objects are gone from the map.
    for (const std::string& ident : counted) {
        if (auto tile = getTargetByIdent(ident); tile && tile->counter()) tile->counter()->setVisible(true);
    }
    // Sent last, so that listeners find the new button bound and the counters restored.
    dispatchEventWith(LAYOUT_TURNED);
}

void GameTargetsComponentViewer::show() {
    _targets.clear();
    BaseComponentViewer::show();
    if (_uiBuilder != nullptr) _uiBuilder->scheduler().add(_ticker);
    _defaultColor = TEXT_COLOR_MANY_MOVES;
}

void GameTargetsComponentViewer::hide() {
    BaseComponentViewer::hide();
    disposeTiles();
    if (_uiBuilder != nullptr) {
        _uiBuilder->scheduler().remove(_ticker.get());
        // A slide started by tweenOut() would otherwise go on moving the layout of a hidden panel.
        if (_layout) _uiBuilder->scheduler().removeTweens(_layout);
    }
    // The counter movie is a child of the stage, not of the panel, so hiding the panel does not
    // take it along.
    if (_counterAnimation) {
        _counterAnimation->removeFromParent(true);
        _counterAnimation.reset();
    }
    // The listeners are removed through _data, so the pointer may be cleared only afterwards.
    stopListening();
    _data = nullptr;
}

void GameTargetsComponentViewer::destroy() {
    disposeTiles();
    stopListening();
    _data = nullptr;
    BaseComponentViewer::destroy();
}

void GameTargetsComponentViewer::stopListening() {
    // An id of 0 stands for no subscription, and both ids are zeroed below, so a second call, as
    // when destroy() follows hide(), does nothing.
    if (_data != nullptr) {
        if (_moviesListener != 0) _data->removeEventListener(CurrentGameDataEvent::MOVIES_CHANGE, _moviesListener);
        if (_magicListener != 0) _data->removeEventListener(CurrentGameDataEvent::MAGIC_TIME_STARTED, _magicListener);
    }
    _moviesListener = 0;
    _magicListener = 0;
}

// The old record is left before the pointer changes, or its listeners could no longer be removed.
// Null is a valid argument: it empties the tiles and subscribes to nothing.
void GameTargetsComponentViewer::setCurrentGameData(CurrentGameData* data) {
    stopListening();
    _data = data;
    updateGoalsContainer();
    if (_data == nullptr) return;
    const std::weak_ptr<int> alive = _alive;
    _moviesListener = _data->addEventListener(CurrentGameDataEvent::MOVIES_CHANGE, [this, alive](const Event&) {
        if (!alive.expired()) update(false);
    });
    _magicListener = _data->addEventListener(CurrentGameDataEvent::MAGIC_TIME_STARTED, [this, alive](const Event&) {
        // Forced, because magic time can begin without a change of the count, and the colour has
        // to be decided again all the same.
        if (!alive.expired()) update(true);
    });
    update(false);
}

void GameTargetsComponentViewer::disposeTiles() {
    // Map and container are emptied together, so getTargetByIdent() does not hand out a tile that
    // has left the panel.
    _targets.clear();
    if (_goalsContainer) _goalsContainer->removeChildren(true);
}

namespace {

// Groups inside plain sprites are not reached by their outer group's validate: every group of
// the tree is laid out, the innermost first, so the outer ones measure laid-out children.
void validateTree(DisplayObject* object) {
    // The cast also gives null for a null object, so relayout() may be called before there is a
    // core view.
    auto* container = dynamic_cast<DisplayObjectContainer*>(object);
    if (container == nullptr) return;
    for (const DisplayObjectPtr& child : container->children()) validateTree(child.get());
    if (auto* group = dynamic_cast<LayoutGroup*>(object)) group->validate();
}

} // namespace

void GameTargetsComponentViewer::relayout() { validateTree(_coreView ? _coreView.get() : nullptr); }

void GameTargetsComponentViewer::updateGoalsContainer() {
    // The tiles are built anew on each call; with no record the container simply stays empty.
    disposeTiles();
    if (_data != nullptr && _goalsContainer) {
        const auto& goals = _data->goals();
        for (std::size_t i = 0; i < goals.size(); ++i) {
            const auto& goal = goals[i];
            if (!goal) continue;
            auto tile = std::dynamic_pointer_cast<GoalIconControl>(createControl("control_game_goals"));
            // A goal whose tile cannot be made is logged and left out, and the remaining goals
            // still get theirs.
            if (!tile) {
                log(*this, "***WARNING :: COMPONENT :: no goal tile for", goal->ident().value_or(""));
                continue;
            }
            tile->init(goal);
            if (tile->counter()) tile->counter()->setVisible(false);
            _goalsContainer->addChild(tile);
            // A missing ident is stored under the empty string. If two goals share an ident, both
            // tiles stay in the container but the map finds the later one.
            _targets.insert_or_assign(goal->ident().value_or(""), tile);
            // A separator follows every goal but the last: of three goals, indexes 0 and 1 show
            // theirs and index 2 hides it.
            if (tile->separator()) tile->separator()->setVisible(i + 1 < goals.size());
        }
    }
    // Needed even when no tile was added, since emptying the container changes the sizes around
    // it.
    relayout();
}

std::shared_ptr<GoalIconControl> GameTargetsComponentViewer::getTargetByIdent(const std::string& ident) const {
    const auto found = _targets.find(ident);
    return found == _targets.end() ? nullptr : found->second;
}

void GameTargetsComponentViewer::update(bool force) {
    if (_data == nullptr) return;
    const int movies = _data->movies();
    // Without force an unchanged count leaves text, colour and any running pulse alone; force
    // writes them again and restarts or ends the pulse.
    if (_moviesValue && (movies != _lastMovies || force)) {
        _moviesValue->setText(std::to_string(movies));
        // With no purchase and no magic time, 6 moves still give the plain colour and 5 start the
        // pulse.
        if (movies >= LOW_MOVES || _data->turns_PurchasingCounter() > 0 || _data->m__magicTimeActive()) {
            _defaultColor = TEXT_COLOR_MANY_MOVES;
            // A negative value means no pulse, so one that is still running stops here.
            _pulseLeft = -1;
        } else {
            _defaultColor = TEXT_COLOR_LOW_MOVES;
            _effectColor = TEXT_COLOR_EFFECT_PEAK;
            _phase = 0;
            // The pulse starts at 9.52 and loses 0.1 a frame: after 95 frames about 0.02 is left,
            // and the 96th goes below zero and ends it.
            _pulseLeft = 9.42 + TEXT_COLOR_EFFECT_SPEED;
        }
        _moviesValue->setColor(_defaultColor);
    }
    // Set outside the condition, so the count is remembered even while there is no text field.
    _lastMovies = movies;
}

void GameTargetsComponentViewer::pulseFrame() {
    if (_pulseLeft < 0 || !_moviesValue) return;
    _phase += TEXT_COLOR_EFFECT_SPEED;
    _pulseLeft -= TEXT_COLOR_EFFECT_SPEED;
    // The sine keeps the mix between 0 and 1; on the first frame it is 0.5 + 0.5 * sin(0.1), about
    // 0.55. The frame that ends the pulse uses 0, which leaves the text in exactly the default
    // colour.
    const double mix = _pulseLeft < 0 ? 0 : 0.5 + 0.5 * std::sin(_phase);
    // Each colour channel is blended by itself, or a carry would spill into its neighbour. At a
    // mix of 0.5 between 0xFFFF06 and 0xFF2910 green is (255 + 41) / 2 = 148, blue (6 + 16) / 2 =
    // 11, and red stays 255.
    auto channel = [mix](std::uint32_t a, std::uint32_t b, int shift) {
        const double from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::trunc(from * (1 - mix) + to * mix)) & 0xFF;
    };
    _moviesValue->setColor((channel(_defaultColor, _effectColor, 16) << 16) + (channel(_defaultColor, _effectColor, 8) << 8) +
                           channel(_defaultColor, _effectColor, 0));
}

Point GameTargetsComponentViewer::getMovesTextFieldPosition() const {
    if (!_moviesValue) return {0, 0};
    // The bounds are taken in the field's own coordinates, because localToGlobal() applies its
    // place and scale.
    const Rectangle own = _moviesValue->getBounds(_moviesValue.get());
    return _moviesValue->localToGlobal({own.x + own.width / 2, own.y + own.height / 2});
}

void GameTargetsComponentViewer::showIncreaseMovesAnimation(int movesCount) {
    const std::string name = "counter_" + std::to_string(movesCount);
    // The movie is chosen by the amount, 5 giving "counter_5". With no such movie the method
    // leaves before the text is hidden, so the count stays readable.
    if (!_moviesValue || _animations == nullptr || _uiBuilder == nullptr || !_animations->checkMovieExists(name)) return;
    Scheduler& scheduler = _uiBuilder->scheduler();
    if (_counterAnimation) _counterAnimation->removeFromParent(true);
    _moviesValue->setVisible(false);
    auto player = std::make_shared<QuavlePlayer>(scheduler, _animations->createMovie(name), true);
    // The pivot moves to the middle of the movie's bounds, so the position set below places its
    // centre, 5 units above the centre of the count in the field's own coordinates.
    const Rectangle bounds = player->getBounds(player.get());
    player->setPivotX(bounds.x + bounds.width / 2);
    player->setPivotY(bounds.y + bounds.height / 2);
    const Rectangle own = _moviesValue->getBounds(_moviesValue.get());
    const Point at = _moviesValue->localToGlobal({own.x + own.width / 2, own.y + own.height / 2 - 5});
    player->setPosition(at.x, at.y);
    // As a child of the stage the movie can take the global point as it is.
    _uiBuilder->stage().addChild(player);
    player->play(false, true);
    _counterAnimation = player;
    // The "duration" sequence gives the time until the count returns; without it, or with a length
    // of 0, the fallback applies.
    const double duration = player->hasAnimation("duration") ? player->getSequenceDuration("duration") : 0;
    // Weak references, so the delayed call does not keep alive a movie or a text field that a hide
    // or a new layout has replaced.
    std::weak_ptr<QuavlePlayer> weak = player;
    std::weak_ptr<TextField> text = _moviesValue;
    doDelay([this, weak, text] {
        if (auto p = weak.lock()) {
            p->removeFromParent();
            p->dispose();
            // A later call may have put another movie in the member, which must not be dropped
            // here.
            if (_counterAnimation == p) _counterAnimation.reset();
        }
        if (auto t = text.lock()) t->setVisible(true);
    }, duration > 0 ? duration : COUNTER_FALLBACK_SECONDS);
}

void GameTargetsComponentViewer::setFakeValue(int value, std::optional<std::uint32_t> color) {
    if (!_moviesValue) return;
    // _lastMovies is left alone, so an unforced update with an unchanged count keeps the fake
    // value, and the next real change replaces it. A running pulse overwrites the given colour on
    // its next frame.
    _moviesValue->setText(std::to_string(value));
    if (color) _moviesValue->setColor(*color);
}

// Hiding is final for this viewer: the button leaves the tree, the flag makes rebuild() remove it
// from later layouts, and a later call with true has no effect.
void GameTargetsComponentViewer::setVisibleInfoButton(bool value) {
    if (!_infoButton) return;
    if (value) {
        if (!_infoButtonGone) _infoButton->setVisible(true);
        return;
    }
    _infoButtonGone = true;
    removeInfoButton();
}

// Callers make sure that there is a button.
void GameTargetsComponentViewer::removeInfoButton() {
    _infoButton->setVisible(false);
    DisplayObjectContainer* parent = _infoButton->parent();
    // The button sits in a holder of its own so its attention jumps start from y = 0: the holder
    // goes with it, or the panel would keep the gap.
    DisplayObject* gone = _infoButton.get();
    if (parent != nullptr && parent->numChildren() == 1 && parent->name() == "_infoHolder") gone = parent;
    gone->removeFromParent();
    // Closes the gap that the removed button or holder leaves.
    relayout();
}

std::string GameTargetsComponentViewer::viewerPointName(const std::string& ident) {
    constexpr std::string_view prefix = "_target_";
    if (!ident.starts_with(prefix)) return {};
    std::size_t typeEnd = prefix.size();
    while (typeEnd < ident.size() && ident[typeEnd] >= '0' && ident[typeEnd] <= '9') ++typeEnd;
    if (typeEnd == prefix.size()) return {};
    std::size_t lastStart = ident.size();
    while (lastStart > 0 && ident[lastStart - 1] >= '0' && ident[lastStart - 1] <= '9') --lastStart;
    // For "_target_13_2" the type is the run from index 8 to 10 and the last run starts at 11. For
    // "_target_7" both scans find the same digit, which gives "Target7_type7".
    const std::string type = ident.substr(prefix.size(), typeEnd - prefix.size());
    return "Target" + ident.substr(lastStart) + "_type" + type;
}

Point GameTargetsComponentViewer::viewerPoint(const GoalIconControl& tile, Point gameContainer) const {
    const Rectangle own = tile.getBounds(&tile);
    const Point at = tile.localToGlobal({own.width * tile.scaleX() / 2, own.height * tile.scaleY() / 2});
    return {at.x - gameContainer.x, at.y - gameContainer.y};
}

void GameTargetsComponentViewer::tweenOut() {
    if (!_layout || _uiBuilder == nullptr) return;
    // The whole layout slides, not its parts, and hide() removes the tween if it is still running.
    _uiBuilder->scheduler().tween(_layout, TWEEN_OUT_TIME).animate("y", TWEEN_OUT_Y);
}

} // namespace wsp
