/*
 * Runs the level-start splash as one timeline of delayed calls. show() adds the dim and waits for
 * the show-complete event; that event creates a card per goal, lays the cards out and schedules
 * their growing in, their common flight and the final drop of the whole root. The goal data must
 * be set by then, as the count of goals fixes each time on the line. fitCards() works out the grid
 * and runs again on a resize, while setTweenTarget() feeds the cards their landing places from
 * outside.
 */
#include "level/SplashStartComponentViewer.h"

#include <algorithm>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/UiBuilder.h"
#include "core/events/ComponentViewerEvent.h"
#include "data/CurrentGameData.h"
#include "data/CurrentGameGoalData.h"
#include "level/GoalIconControlSplash.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

SplashStartComponentViewer::SplashStartComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    if (_uiBuilder != nullptr) {
        const double s = OUT_BACK;
        // An ease that first runs backwards: it is 0 at the start, about -0.04 at r = 0.25, back
        // to 0 near r = 0.53 and 1 at the end. The root thus lifts a little before it falls. The
        // name must match the one used for the drop tween.
        _uiBuilder->scheduler().transitions().add("startSplashOut", [s](double r) { return r * r * ((s + 1) * r - s); });
    }
}

void SplashStartComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_rootContainer", _rootContainer);
    bindings.bind("_goalsContainer", _goalsContainer);
}

void SplashStartComponentViewer::resize() {
    BaseComponentViewer::resize();
    if (_rootContainer && _uiBuilder != nullptr) {
        _rootContainer->setSize(_uiBuilder->stage().stageWidth(), _uiBuilder->stage().stageHeight());
        _rootContainer->validate();
    }
    if (_dim && _uiBuilder != nullptr) _dim->setSize(_uiBuilder->stage().stageWidth(), _uiBuilder->stage().stageHeight());
    // Does nothing until the cards exist; afterwards it picks a new grid for the new stage size.
    fitCards();
}

// Chooses rows, columns and one common scale for the cards, then centres title and cards as a
// single block. It can be run again at any time, since it computes everything afresh from the
// stage size.
void SplashStartComponentViewer::fitCards() {
    if (!_goalsContainer || !_rootContainer || _uiBuilder == nullptr || _data == nullptr || _cards.empty()) return;
    const double width = _uiBuilder->stage().stageWidth() - 2 * EDGE;
    const double height = _uiBuilder->stage().stageHeight() - 2 * EDGE - TITLE_ROOM;
    // In the goals' order, as they were added.
    std::vector<GoalIconControlSplash*> cards;
    for (const auto& goal : _data->goals()) {
        if (!goal) continue;
        // The map is sorted by ident, so walking the goals is what keeps their order. Goals
        // without a card take no cell.
        if (const auto found = _cards.find(goal->ident().value_or("")); found != _cards.end()) cards.push_back(found->second.get());
    }
    const int n = static_cast<int>(cards.size());
    if (n == 0 || width <= 0 || height <= 0) return;
    // The column count that lets the cards be largest; one row when they fit at full size.
    int columns = n;
    double scale = 0;
    for (int c = n; c >= 1; --c) {
        const int rows = (n + c - 1) / c;
        const double s = std::min({1.0, width / (c * CARD_WIDTH + (c - 1) * CARD_GAP), height / (rows * CARD_HEIGHT + (rows - 1) * CARD_GAP)});
        // The count goes down from n, and the small margin makes a tie keep the wider grid. A
        // single row at full size therefore wins at once, as no later scale can exceed 1.
        if (s > scale + 1e-9) {
            scale = s;
            columns = c;
        }
    }
    // As many rows, as even as they go: three over two, not four over one.
    const int rows = (n + columns - 1) / columns;
    // With 5 cards and 1000x450 free, 5 columns give 0.836 and 4 give 0.859; 3 only tie. Four
    // columns mean two rows, and spreading 5 over two rows gives 3 columns. The rows stay the same
    // and the grid gets no wider, so the scale cannot drop.
    columns = (n + rows - 1) / rows;
    scale = std::min({1.0, width / (columns * CARD_WIDTH + (columns - 1) * CARD_GAP), height / (rows * CARD_HEIGHT + (rows - 1) * CARD_GAP)});
    const double gridWidth = columns * CARD_WIDTH + (columns - 1) * CARD_GAP;
    const double gridHeight = rows * CARD_HEIGHT + (rows - 1) * CARD_GAP;
    // Placed here, not by the group: a short last row is centred under the others.
    _goalsContainer->setLayout(nullptr);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        // With 5 cards in 3 columns the last row holds 2, so it starts at (3 - 2) * 244 / 2 = 122
        // and its cards stand at 122 and 366. Positions are unscaled; the container's scale
        // shrinks them along with the cards.
        const double x = (columns - inRow) * (CARD_WIDTH + CARD_GAP) / 2 + column * (CARD_WIDTH + CARD_GAP);
        cards[static_cast<std::size_t>(i)]->setPosition(x, row * (CARD_HEIGHT + CARD_GAP));
    }
    // Sized, so the cards growing in and flying off do not move the block the anchors centre.
    _goalsContainer->setSize(gridWidth, gridHeight);
    _goalsContainer->setScale(scale);
    // The title's room is not scaled, the grid is. One full-size row makes a block of 76 + 250 =
    // 326, which puts the centre of the cards 38 below the middle and that of the title 129 above
    // it.
    const double block = TITLE_ROOM + gridHeight * scale;
    _rootContainer->setLayoutData(_goalsContainer.get(),
                                  Value::object({{"horizontalCenter", 0}, {"verticalCenter", -block / 2 + TITLE_ROOM + gridHeight * scale / 2}}));
    if (DisplayObject* title = _rootContainer->getChildByName("title")) {
        _rootContainer->setLayoutData(title, Value::object({{"horizontalCenter", 0}, {"verticalCenter", -block / 2 + TITLE_ROOM / 2 - 4}}));
    }
    _rootContainer->validate();
}

void SplashStartComponentViewer::setModel(IBaseData* model) {
    // A model of another type is ignored and the earlier data stays.
    if (auto* data = dynamic_cast<CurrentGameData*>(model)) _data = data;
}

// Null entries count too, so that a goal's index in the list and its time slot agree.
int SplashStartComponentViewer::goalCount() const { return _data != nullptr ? static_cast<int>(_data->goals().size()) : 0; }

double SplashStartComponentViewer::getGoalAppearDelay(int goalIndex) const {
    // A card starts 0.9 s after the one before: 0.06, 0.96, 1.86 and so on.
    return START_GOALS_APPEAR_DELAY + goalIndex * (SINGLE_GOAL_APPEAR_DURATION + GOALS_APPEAR_TIME_GAP);
}

double SplashStartComponentViewer::getGoalTotalAnimationTime(int goalIndex) const {
    (void)goalIndex;
    // The index does not matter because all cards wait for the last one and fly together. Three
    // goals give 1.86 + 0.6 + 0.2 + 1 = 3.66 s. The lower bound of 0 keeps an empty list from
    // giving a negative index.
    return getGoalAppearDelay(std::max(0, goalCount() - 1)) + SINGLE_GOAL_APPEAR_DURATION + GOAL_FLY_DELAY + GOAL_FLY_DURATION;
}

void SplashStartComponentViewer::show() {
    BaseComponentViewer::show();
    if (_uiBuilder == nullptr) return;
    Stage& stage = _uiBuilder->stage();
    if (!_dim) {
        // A plain black quad: the software renderer smears a 16-pixel texture stretched over the
        // whole stage into the colours of its atlas neighbours, and black needs no texture.
        _dim = std::make_shared<Quad>(stage.stageWidth(), stage.stageHeight(), 0x000000);
        _dim->setName("black_square");
        _dim->setAlpha(0);
        // Index 0 puts the dim beneath everything else in the splash.
        addChildAt(_dim, 0);
        registerTween(_uiBuilder->scheduler().tween(_dim, DIM_IN).animate("alpha", DIM_ALPHA).id());
    }
    if (_showListener == 0) {
        _showListener = addEventListener(ComponentViewerEvent::SHOW_COMPLETE, [this](const Event&) { onShowComplete(); });
    }
}

void SplashStartComponentViewer::onShowComplete() {
    // The timeline is built once in the viewer's life; a later show-complete event changes
    // nothing.
    if (_built || _uiBuilder == nullptr) return;
    _built = true;
    removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showListener);
    _showListener = 0;
    Scheduler& scheduler = _uiBuilder->scheduler();
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    const int n = goalCount();
    // The moment the last card has grown in, 2.46 s for three goals. With no goals it is 0.66 s,
    // and the drop still follows, so the splash does not hang on an empty list.
    const double lastIn = getGoalAppearDelay(std::max(0, n - 1)) + SINGLE_GOAL_APPEAR_DURATION;
    for (int i = 0; i < n && _goalsContainer; ++i) {
        const auto& goal = _data->goals()[static_cast<std::size_t>(i)];
        if (!goal) continue;
        auto card = std::dynamic_pointer_cast<GoalIconControlSplash>(createControl("control_splash_start_goals"));
        if (!card) {
            log(*this, "***WARNING :: COMPONENT :: no splash card for", goal->ident().value_or(""));
            continue;
        }
        const std::string key = "goal" + goal->ident().value_or("");
        // The count goes in through the lookup, so its plural forms follow it.
        const std::string sentence =
            localization != nullptr ? localization->getLocalizedText(key, Value::Array{Value(goal->need)}) : key;
        card->init(goal, sentence);
        _goalsContainer->addChild(card);
        // Keyed by ident, which has to differ between goals: layout and flight targets both find
        // the card through it.
        _cards.insert_or_assign(goal->ident().value_or(""), card);
        if (i == 0 && _dim) {
            std::weak_ptr<Quad> dim = _dim;
            // Timed backwards from the landing, so the dim is clear just as the cards arrive: for
            // three goals it fades from 3.16 to 3.66 s.
            registerDelay(scheduler.delayCall(getGoalTotalAnimationTime(0) - DIM_OUT,
                                              [this, dim] {
                                                  if (auto d = dim.lock()) registerTween(_uiBuilder->scheduler().tween(d, DIM_OUT).animate("alpha", 0).id());
                                              }));
        }
        card->setHidden();
        // The delayed calls hold the card weakly, so they neither keep it alive after destroy()
        // nor touch it once it is gone.
        std::weak_ptr<GoalIconControlSplash> weak = card;
        registerDelay(scheduler.delayCall(getGoalAppearDelay(i), [weak] {
            if (auto c = weak.lock()) c->appearWithBeams();
        }));
        registerDelay(scheduler.delayCall(lastIn + GOAL_FLY_DELAY, [weak] {
            if (auto c = weak.lock()) c->startTweenToTarget();
        }));
    }
    if (_goalsContainer) _goalsContainer->validate();
    // The first call that can do anything, as the cards have only now been added to the map.
    fitCards();
    // Waits a frame so that the flight targets are handed over while the cards are at full size.
    // The children leave the layout before they shrink, so their changing size cannot shift their
    // neighbours.
    registerDelay(scheduler.delayCallByFrames(1, [this] {
        if (_goalsContainer) {
            for (const auto& child : _goalsContainer->children()) _goalsContainer->setIncludeInLayout(child.get(), false);
        }
        for (auto& [ident, card] : _cards) card->setSmall();
    }));
    registerDelay(scheduler.delayCall(lastIn + GOAL_FLY_DELAY + GOAL_FLY_DURATION, [this] {
        if (!_rootContainer || _uiBuilder == nullptr) return;
        Scheduler& s = _uiBuilder->scheduler();
        // Ends 100 below the stage's bottom edge, so the root is out of sight when the closing
        // event goes out a drop time later, 4.66 s in for three goals.
        registerTween(s.tween(_rootContainer, DROP_TIME, "startSplashOut").animate("y", _uiBuilder->stage().stageHeight() + 100).id());
        registerDelay(s.delayCall(DROP_TIME, [this] { dispatchEventWith(COMPLETE); }));
    }));
}

void SplashStartComponentViewer::setTweenTarget(const std::string& ident, Point globalPos, double scale) {
    // An ident without a card is ignored.
    if (auto c = card(ident)) c->setTweenTargetPos(globalPos, scale);
}

std::shared_ptr<GoalIconControlSplash> SplashStartComponentViewer::card(const std::string& ident) const {
    const auto found = _cards.find(ident);
    return found == _cards.end() ? nullptr : found->second;
}

void SplashStartComponentViewer::hide() {
    if (_showListener != 0) removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showListener);
    _showListener = 0;
    BaseComponentViewer::hide();
}

void SplashStartComponentViewer::destroy() {
    // Cards still in the container go with it; the ones that flew took themselves out already.
    if (_goalsContainer) {
        for (const auto& [ident, c] : _cards) {
            // Taken out before the loop below disposes the cards, so the base's teardown no longer
            // meets them as children of the container.
            if (c->parent() == _goalsContainer.get()) c->removeFromParent(false);
        }
    }
    for (const auto& [ident, c] : _cards) c->dispose();
    _cards.clear();
    if (_dim) {
        _dim->removeFromParent(true);
        _dim.reset();
    }
    BaseComponentViewer::destroy();
}

} // namespace wsp
