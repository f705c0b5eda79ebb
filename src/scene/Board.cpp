/*
 * Shows the playing field and carries out numbered commands on it: getFunction() turns a number
 * into a call that adds, moves, swaps, updates or removes views. Cells and chips sit in flat
 * tables indexed row by row, filled by build(), so index commands find nothing before it has run.
 * A command changes the tables at once, while tweens bring the views to their places afterwards.
 * Falling chips and travelling platform cells are listed in _chipsInMove, and MOVE_COMPLETE goes
 * out when the last of them arrives or is taken off. Hints follow a separate path: setFigures()
 * stores the possible moves, and showFigure() picks one and plays it without touching the tables.
 */
#include "scene/Board.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"
#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/Library.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/AssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/ClipMask.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "scene/BorderUtils.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"
#include "scene/ChipViewEvent.h"
#include "scene/GameSceneLayers.h"
#include "scene/Pools.h"
#include "scene/RecordArguments.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

using namespace record;

namespace {

constexpr double kPi = 3.141592653589793;
// Used when a swap that is not the player's involves a chip with a "Swap" animation, so that the
// animation starts before the chips travel.
constexpr double kSwapDelay = 0.3;
// This and the next three count from the start of shuffleBoard(). The swaps begin at 1.0 and take
// 0.6, so they end at 1.6, just when kShuffleModeEnds lets canMove() answer yes again. Change one
// of these and the last must follow.
constexpr double kShuffleSwapsAt = 1.0;
constexpr double kShuffleSwapTime = 0.6;
constexpr double kShuffleBannerGone = 1.5;
constexpr double kShuffleModeEnds = 1.6;

} // namespace

// services.pools must be set, since it is dereferenced here. The sound and the stage may be null
// and are tested before use.
Board::Board(const ApplicationServices& services, Library* libraryMain, Library* libraryRunes,
             const ILocalization* localizator, GamePrototypeConfig& config, GameSceneLayers& layers)
    : _pools(*services.pools), _scheduler(services.pools->scheduler()), _sound(services.sound), _stage(services.stage),
      _services(services), _libraryMain(libraryMain), _libraryRunes(libraryRunes), _localizator(localizator),
      _config(config), _sceneLayers(layers) {
    _bounds = {0, 0, static_cast<double>(config.FIELD_WIDTH_CELLS * config.CELL_WIDTH),
               static_cast<double>(config.FIELD_HEIGHT_CELLS * config.CELL_HEIGHT)};
    setTouchable(false);
    _cellLayer = std::make_shared<MeshBatch>();
    addChild(_cellLayer);
    // Slot 0 stays null because _cellLayer takes the bottom place. The others are added in order,
    // so a higher number draws on top: runes in 2, cells in 3, chips in 5, no-swap marks in 6,
    // exit arrows in 7.
    _layers.resize(8);
    for (std::size_t i = 1; i < _layers.size(); ++i) {
        _layers[i] = std::make_shared<Sprite>();
        _layers[i]->setTouchable(false);
        addChild(_layers[i]);
    }
    _sceneLayers.backgroundFXLayer = _layers[4];
    // A missing "Take" animation costs the selection highlight and no more: _take stays null and
    // highlightChip() returns at once.
    try {
        _take = _pools.animationFromPOOL("Take");
    } catch (const std::exception& e) {
        log(LOG_NAME, "no selection highlight", e.what());
    }
    // A parabola that starts and ends at 0 and peaks at t = 0.5 with -0.375 + 0.75 = 0.375. A chip
    // tweened with it goes 37.5% of the way to its target and comes back by itself.
    _scheduler.transitions().add("hintEase", [](double t) { return -1.5 * t * t + 1.5 * t; });
}

// Delayed calls and the chips' listeners hold a plain pointer to this board, so both must go
// before it does. Entries for platform cells have no chip and no listener to remove.
Board::~Board() {
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    for (const Moving& m : _chipsInMove) {
        if (m.chip != nullptr) m.chip->removeEventListener(ChipViewEvent::MOVE_COMPLETE, m.listener);
    }
}

// Arguments are read when the returned function is called, not here. That function captures this,
// so it must not be kept longer than the board.
Board::Function Board::getFunction(std::uint32_t functionId) {
    switch (functionId) {
    case 0: return [this](Arguments a) { activateChip(integer(a, 0), textOr(a, 1)); };
    case 1: return [this](Arguments a) { addChip(integer(a, 0), word(a, 1), integer(a, 2), flag(a, 3), intsOrNull(a, 4)); };
    case 2: return [this](Arguments a) { build(uints(a, 0), uints(a, 1), uints(a, 2), ints(a, 3)); };
    case 3: return [this](Arguments a) { updateChip(integer(a, 0), word(a, 1), text(a, 2)); };
    case 4: return [this](Arguments a) { updateCell(integer(a, 0), word(a, 1)); };
    case 6: return [this](Arguments) { cancelFakeSwap(); };
    case 7: return [this](Arguments a) { fakeSwapChips(integer(a, 0, -1), integer(a, 1, -1)); };
    case 8: return [this](Arguments) { showFigure(); };
    case 9: return [this](Arguments a) { shuffleBoard(ints(a, 0), ints(a, 1)); };
    case 10: return [this](Arguments a) { showGoalsChips(lists(a, 0), integer(a, 1)); };
    case 11:
        return [this](Arguments a) {
            swapChips(integer(a, 0, -1), integer(a, 1, -1), number(a, 2, _config.SWAP_ANIMATION_TIME), flag(a, 3));
        };
    case 12: return [this](Arguments) { shiftChipTo(); };
    case 13: return [this](Arguments a) { moveChipThrowPath(intsRef(a, 0)); };
    case 14: return [this](Arguments a) { highlightChip(flag(a, 0), integer(a, 1, -1)); };
    case 15: return [this](Arguments a) { waveChip(integer(a, 0, -1)); };
    case 16: return [this](Arguments a) { removeChip(integer(a, 0, -1)); };
    case 17: return [this](Arguments a) { removeRune(integer(a, 0, -1)); };
    case 18: return [this](Arguments) { hideFigure(); };
    case 19: return [this](Arguments a) { movePlatform(integer(a, 0, -1), integer(a, 1, -1)); };
    case 20:
        return [this](Arguments a) {
            setFigures(intsRef(a, 0), listsRef(a, 1), listsRef(a, 2), listsRef(a, 3), intsRef(a, 4));
        };
    case 21: return [this](Arguments a) { updateChipCounter(integer(a, 0, -1), word(a, 1)); };
    case 22: return [this](Arguments a) { createStartBooster(integer(a, 0, -1), word(a, 1)); };
    default: break;
    }
    // A number without a case, such as 5, fails at the lookup, before any arguments are read.
    throw std::runtime_error("Board::getFunction() functionId " + std::to_string(functionId) + " not founded!");
}

// Cells and chips come to build() as separate lists, so an index must fit both tables. While they
// are empty, every index is outside.
bool Board::inside(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _cells.size() &&
           static_cast<std::size_t>(index) < _chips.size();
}

// Indexes run row by row: with 9 columns, index 20 is column 20 % 9 = 2 and row 20 / 9 = 2. The
// floor of 1 on the width keeps the division valid when the configured width is 0.
double Board::cellX(std::int32_t index) const {
    const std::int32_t w = std::max(1, _config.FIELD_WIDTH_CELLS);
    return static_cast<double>(index % w) * _config.CELL_WIDTH;
}

double Board::cellY(std::int32_t index) const {
    const std::int32_t w = std::max(1, _config.FIELD_WIDTH_CELLS);
    return static_cast<double>(index / w) * _config.CELL_HEIGHT;
}

// Fills the tables and layers from packed values: cells with their borders, arrows and marks
// first, then runes, then chips. The storage reserved here serves the turns that follow.
void Board::build(const std::vector<std::uint32_t>& cells, const std::vector<std::uint32_t>& chips,
                  const std::vector<std::uint32_t>& runes, const std::vector<std::int32_t>& noSwaps) {
    const std::int32_t width = std::max(1, _config.FIELD_WIDTH_CELLS);
    const double halfW = _config.CELL_WIDTH / 2.0, halfH = _config.CELL_HEIGHT / 2.0;
    _cells.assign(cells.size(), nullptr);
    _cellsInMoveVector.assign(cells.size(), nullptr);
    _chips.assign(chips.size(), nullptr);
    _chipsInMoveVector.assign(chips.size(), nullptr);
    _pools.prepareChips(static_cast<std::int32_t>(chips.size()));
    // Every chip and every platform cell may move at once.
    _chipsInMove.reserve(chips.size() + cells.size());
    // The figure lists of a turn hold a few entries per cell at most.
    _simple_matches.reserve(8 * cells.size());
    _goal_matches.reserve(8 * cells.size());
    for (auto* groups : {&_simple_figures, &_super_figures, &_matches_with_spec}) groups->reserve(cells.size());
    // The three group lists can hand all their members to the spares at once, and each is reserved
    // for one group per cell, hence three times the cell count.
    _spareFigures.reserve(3 * cells.size());
    while (_spareFigures.size() < cells.size()) _spareFigures.emplace_back().reserve(16);
    _processedCells.clear();
    _runes.clear();
    // -1 means that no cell has been counted yet; countForOffsets replaces it with the first
    // column and row it sees and then keeps the smallest.
    _leftOffset = -1;
    _topOffset = -1;
    _cellLayer->clear();
    // Each cell has two flags, at 2 * index + side. Code 7 therefore marks side 1 of cell 3. Codes
    // outside the board are dropped.
    std::vector<bool> noSwap(cells.size() * 2, false);
    for (std::int32_t code : noSwaps) {
        if (code >= 0 && static_cast<std::size_t>(code) < noSwap.size()) noSwap[static_cast<std::size_t>(code)] = true;
    }

    BorderUtils border;
    border.init(*_libraryMain, cells, *_cellLayer, _config);
    std::shared_ptr<Image> even = _libraryMain->createImage("kletka_1");
    std::shared_ptr<Image> odd = _libraryMain->createImage("kletka_2");
    std::shared_ptr<Image> water = _libraryMain->createImage("waterlily_water_1");
    auto background = [&](Image& image, std::int32_t i) {
        image.setPosition(cellX(i), cellY(i));
        _cellLayer->addMesh(image);
    };
    auto countForOffsets = [&](std::int32_t i) {
        const std::int32_t column = i % width, row = i / width;
        if (_leftOffset < 0 || column < _leftOffset) _leftOffset = column;
        if (_topOffset < 0 || row < _topOffset) _topOffset = row;
    };

    for (std::int32_t i = 0; static_cast<std::size_t>(i) < cells.size(); ++i) {
        const std::uint32_t cell = cells[static_cast<std::size_t>(i)];
        // Asked for every index, empty cells included, because the type check below leaves the
        // loop early for those.
        if (_config.HAS_BORDERS) border.tryCreateBorders(i);
        // Also placed before that type check, so a cell of type 0 can still show an exit arrow.
        // Half a cell is added because the arrow is positioned by the cell's middle.
        if (const std::uint32_t exit = BitwiseMasks::getCellExitForType(cell); exit != 0) {
            auto arrow = VirtualQuavlePlayer::create(_scheduler, _pools.animationFromPOOL("arrow"));
            arrow->setPosition(cellX(i) + halfW, cellY(i) + halfH);
            if (exit == 23 || exit == 24) arrow->setRotation(kPi);
            _layers[7]->addChild(arrow);
            arrow->play(true);
        }
        // Type 0 gets no view and its slot stays null, which canMove() and updateCell() rely on.
        // Water that a platform can travel over is still drawn and still counts for the offsets.
        if (BitwiseMasks::getCellType(cell) == 0) {
            if (BitwiseMasks::isCellWaterForMovePlatform(cell)) {
                background(*water, i);
                countForOffsets(i);
            }
            continue;
        }
        countForOffsets(i);
        // The parity of the index alone picks the tile, which gives a checkerboard on an odd
        // width: with 9 columns cell 0 is even and cell 9 below it is odd.
        background(BitwiseMasks::isCellMovePlatform(cell) ? *water : (i % 2 == 0 ? *even : *odd), i);
        auto view = CellView::create(cell, _pools, _libraryMain, i);
        view->setPosition(cellX(i), cellY(i));
        _cells[static_cast<std::size_t>(i)] = view;
        // Type 2 goes to the top of the layer and all others to the bottom, so type 2 views end up
        // above their neighbours whatever order the cells come in.
        if (BitwiseMasks::getCellType(cell) == 2) {
            _layers[3]->addChild(view);
        } else {
            _layers[3]->addChildAt(view, 0);
        }
        for (int side = 0; side < 2; ++side) {
            if (!noSwap[static_cast<std::size_t>(2 * i + side)]) continue;
            auto mark = _pools.createAnimation("no_swap");
            mark->setPosition(cellX(i) + halfW, cellY(i) + halfH);
            mark->setRotation(side == 0 ? kPi : kPi / 2);
            _layers[6]->addChild(mark);
        }
    }
    border.destroy();

    for (std::int32_t i = 0; static_cast<std::size_t>(i) < runes.size(); ++i) {
        const std::uint32_t rune = runes[static_cast<std::size_t>(i)];
        // A rune may cover several cells, each naming the start cell. Only the start cell makes a
        // player, so a rune gets one view, and removeRune() has to be given that start index.
        if (rune == 0 || BitwiseMasks::getRuneStartIndex(rune) != i) continue;
        // Pools name rune animations by width and height, for example "2x3" for two columns and
        // three rows.
        auto player = _pools.runeFromPOOL(std::to_string(BitwiseMasks::getRuneWidth(rune)) + "x" +
                                          std::to_string(BitwiseMasks::getRuneHeight(rune)));
        player->setPosition(cellX(i) + halfW, cellY(i) + halfH);
        _layers[2]->addChild(player);
        _runes[i] = player;
    }

    for (std::int32_t i = 0; static_cast<std::size_t>(i) < chips.size(); ++i) {
        const std::uint32_t chip = chips[static_cast<std::size_t>(i)];
        if (chip == 0) continue;
        auto view = _pools.chipFromPOOL();
        view->setData(chip, 0, false, true, std::nullopt, true);
        view->setPosition(cellX(i), cellY(i));
        _layers[5]->addChild(view);
        _chips[static_cast<std::size_t>(i)] = view;
    }
    // Chips a generator makes start above its cell, a column of them above the top row when a
    // whole column refills; the chips layer draws nothing above the board's top row, so they come
    // out from under the frame instead of over the goals panel. The sides and the bottom stay
    // open for the chips' own animations.
    const double top = std::max(0, _topOffset) * static_cast<double>(_config.CELL_HEIGHT);
    // The opening reaches one board width beyond each side and two board heights down from the top
    // row. If the first used row is 1 and a cell is 80 high, it starts at y = 80. The max() above
    // covers a board where no cell was counted and the offset is still -1.
    _layers[5]->setMask(std::make_shared<ClipMask>(Rectangle{-_bounds.width, top, 3 * _bounds.width, 2 * _bounds.height}));
    // Sent from inside build(), so a listener has to be in place before the call.
    dispatchEventWith(COMPLETE);
}

void Board::activateChip(std::int32_t index, const std::string& preAnimation) {
    if (auto chip = getChipByIndex(index)) chip->activate(preAnimation);
}

// Puts a new chip into the slot at once but draws it queueLength cells higher: with 2 and a cell
// height of 80, a chip for row 0 starts at y = -160. An index outside the board is logged and
// ignored, while an occupied slot throws.
void Board::addChip(std::int32_t index, std::uint32_t chip, std::int32_t queueLength, bool inMatch,
                    const std::vector<std::int32_t>* path) {
    if (!inside(index)) {
        log(LOG_NAME, "addChip outside the board", index);
        return;
    }
    if (_chips[static_cast<std::size_t>(index)]) {
        throw std::runtime_error("Board::addChip() a chip already stands at index " + std::to_string(index));
    }
    auto view = _pools.chipFromPOOL();
    view->setData(chip, queueLength, inMatch, true, std::nullopt, true);
    _layers[5]->addChild(view);
    view->setPosition(cellX(index), cellY(index) - static_cast<double>(queueLength) * _config.CELL_HEIGHT);
    _chips[static_cast<std::size_t>(index)] = view;
    // The move takes whatever chip stands at the path's first index, so the path has to begin at
    // index to carry the chip just added.
    if (path != nullptr && !path->empty()) moveChipThrowPath(*path);
}

// Keeps the same view and gives it new data. An empty animation name counts as none.
void Board::updateChip(std::int32_t index, std::uint32_t chip, const std::string* firstAnimation) {
    auto view = getChipByIndex(index);
    if (!view) return;
    std::optional<std::string> first;
    if (firstAnimation != nullptr && !firstAnimation->empty()) first = *firstAnimation;
    view->setData(chip, 0, false, true, first, false, true);
}

void Board::updateCell(std::int32_t index, std::uint32_t cell) {
    auto view = getCellByIndex(index);
    if (!view) return;
    // The new look may be missing from the library: the view raises, after which it still sits on top.
    raise(_layers[3], view.get());
    view->update(cell);
}

// Brings a view to the front of a layer. One that has another parent, or none, is added instead,
// because setChildIndex() is meant for a view already in that layer.
void Board::raise(const std::shared_ptr<Sprite>& layer, DisplayObject* view) {
    if (view->parent() == layer.get()) {
        layer->setChildIndex(view, layer->numChildren() - 1);
    } else {
        layer->addChild(view->shared_from_this());
    }
}

// Lists a view as moving, once: a chip sent on again while it still moves keeps its single entry
// and listener. Platform cells come with a null chip, and the end of their tween reports for them.
void Board::enterMoving(DisplayObject* view, ChipView* chip) {
    for (const Moving& m : _chipsInMove) {
        if (m.view == view) return;
    }
    Moving entry{view, chip, 0};
    if (chip != nullptr) {
        entry.listener = chip->addEventListener(ChipViewEvent::MOVE_COMPLETE, [this](const Event& event) {
            const auto& e = static_cast<const ChipViewEvent&>(event);
            // The result of leaveMoving() matters here: the completion goes out only if this chip
            // was still being waited for and was the last one.
            if (leaveMoving(e.chip()) && _chipsInMove.empty()) sendMoveComplete();
        });
    }
    _chipsInMove.push_back(entry);
}

// Tells whether the view was listed, so an end that comes late or twice is not taken for the end
// of the whole batch. The listener goes with the entry, otherwise the chip's next move would
// report through an old one.
bool Board::leaveMoving(const DisplayObject* view) {
    for (auto it = _chipsInMove.begin(); it != _chipsInMove.end(); ++it) {
        if (it->view != view) continue;
        if (it->chip != nullptr) it->chip->removeEventListener(ChipViewEvent::MOVE_COMPLETE, it->listener);
        _chipsInMove.erase(it);
        return true;
    }
    return false;
}

void Board::sendMoveComplete() { dispatchEventWith(MOVE_COMPLETE); }

void Board::moveChipThrowPath(const std::vector<std::int32_t>& path) {
    if (path.empty()) return;
    // The whole path is checked before anything changes, so a bad index in the middle leaves the
    // chip and the tables as they were.
    for (std::int32_t index : path) {
        if (!inside(index)) {
            log(LOG_NAME, "path leaves the board", index);
            return;
        }
    }
    auto view = getChipByIndex(path.front());
    if (!view) return;
    if (_sound != nullptr) {
        // Picks one of three sounds: a random 0.5 gives 1 + 1 = 2. The min() keeps a random value
        // of exactly 1 from naming a fourth.
        const int n = 1 + std::min(2, static_cast<int>(_pools.random() * 3));
        _sound->playSound("fruit_fall_" + std::to_string(n), 1, 1, false);
    }
    // Clearing comes before setting, so a path that starts and ends in the same cell keeps its
    // chip. The end slot is simply overwritten, so a chip standing there has to be moved away
    // first.
    _chips[static_cast<std::size_t>(path.front())] = nullptr;
    _chips[static_cast<std::size_t>(path.back())] = view;
    // Registered before the move starts, so the listener is there even if the chip arrives at
    // once.
    enterMoving(view.get(), view.get());
    view->moveTo(path);
}

// Exchanges the two slots and then sends each view to the cell it now belongs to; with one slot
// empty, the other chip moves alone. Swaps are not entered in _chipsInMove, so they cause no
// MOVE_COMPLETE of their own.
void Board::swapChips(std::int32_t index1, std::int32_t index2, double time, bool isPlayerMove) {
    hideFigure();
    if (!inside(index1) || !inside(index2)) {
        log(LOG_NAME, "swap outside the board", index1, index2);
        return;
    }
    std::swap(_chips[static_cast<std::size_t>(index1)], _chips[static_cast<std::size_t>(index2)]);
    // Read after the exchange, so first is the chip that now belongs to index1.
    const auto& first = _chips[static_cast<std::size_t>(index1)];
    const auto& second = _chips[static_cast<std::size_t>(index2)];
    double delay = 0;
    // One chip with a "Swap" animation delays both, which keeps the pair moving together.
    if (!isPlayerMove && ((first && first->hasAnimation("Swap")) || (second && second->hasAnimation("Swap")))) {
        delay = kSwapDelay;
    }
    if (first) swapView(first, index1, time, delay, isPlayerMove);
    if (second) swapView(second, index2, time, delay, isPlayerMove);
}

void Board::swapView(const std::shared_ptr<ChipView>& view, std::int32_t index, double time, double delay,
                     bool isPlayerMove) {
    raise(_layers[5], view.get());
    // Ends whatever still moves this view, so that two tweens do not pull x and y to different
    // places.
    _scheduler.finishTweens(view);
    _scheduler.tween(view, time, "easeOut").animate("x", cellX(index)).animate("y", cellY(index)).setDelay(delay);
    if (!isPlayerMove && view->hasAnimation("Swap")) view->playAnimation("Swap", false);
}

// Carries a cell and its chip one step as part of a batch of calls, which may form a loop. Take 3
// to 4, then 4 to 3: the first call parks the content of 4 and moves 3 into 4; the second finds 4
// already processed, so it takes the parked content and puts it into 3.
void Board::movePlatform(std::int32_t from, std::int32_t to) {
    if (!inside(from) || !inside(to)) {
        log(LOG_NAME, "platform move outside the board", from, to);
        return;
    }
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    // True when an earlier call of this batch ended at from. The content of from is then a
    // newcomer and must not be carried further.
    const bool arrivedThisBatch = std::find(_processedCells.begin(), _processedCells.end(), from) != _processedCells.end();
    auto carry = [&](auto& table, auto& parking) {
        if (table[t]) {
            if (parking[t]) {
                throw std::runtime_error("Board::movePlatform() from " + std::to_string(from) + " to " +
                                         std::to_string(to) + ": the parking slot of " + std::to_string(to) +
                                         " is taken");
            }
            // The occupant has not had its own move yet. It waits here until the call that starts
            // from this index picks it up.
            parking[t] = std::move(table[t]);
            table[t] = nullptr;
        }
        typename std::remove_reference_t<decltype(table)>::value_type moving;
        // A parked item is the one that really belonged to from, so it goes first. With nothing
        // parked and a newcomer in the slot, nothing is carried: an empty chip place travels as
        // empty and does not drag the new chip back.
        if (parking[f]) {
            moving = std::move(parking[f]);
            parking[f] = nullptr;
        } else if (!arrivedThisBatch) {
            moving = std::move(table[f]);
            table[f] = nullptr;
        }
        table[t] = moving;
        return moving;
    };
    // Both slots of the destination are checked before anything moves, so a repeated
    // destination changes nothing.
    if ((_cells[t] && _cellsInMoveVector[t]) || (_chips[t] && _chipsInMoveVector[t])) {
        throw std::runtime_error("Board::movePlatform() from " + std::to_string(from) + " to " + std::to_string(to) +
                                 ": the parking slot of " + std::to_string(to) + " is taken");
    }
    // Only the cell is listed as moving. Its chip below gets the same time, easing and target, so
    // it arrives together with the cell and needs no entry.
    if (auto cell = carry(_cells, _cellsInMoveVector)) {
        enterMoving(cell.get(), nullptr);
        _scheduler.finishTweens(cell);
        // Serves as the key for finding the entry in _chipsInMove.
        DisplayObject* raw = cell.get();
        _scheduler.tween(cell, _config.FALL_ANIMATION_TIME, "easeOut")
            .animate("x", cellX(to))
            .animate("y", cellY(to))
            .onComplete([this, raw] { onPlatformTweenEnd(raw); });
    }
    if (auto chip = carry(_chips, _chipsInMoveVector)) {
        _scheduler.finishTweens(chip);
        _scheduler.tween(chip, _config.FALL_ANIMATION_TIME, "easeOut").animate("x", cellX(to)).animate("y", cellY(to));
    }
    // Recorded after both tables are done, and even when nothing was carried, so that a later call
    // starting from this index knows the slot was already dealt with.
    _processedCells.push_back(to);
}

// Ends the batch when the last listed view has arrived: parking slots and processed cells are
// cleared, so the next batch starts fresh.
void Board::onPlatformTweenEnd(DisplayObject* view) {
    if (!leaveMoving(view) || !_chipsInMove.empty()) return;
    const auto area = static_cast<std::size_t>(std::max(0, _config.FIELD_AREA));
    // At least as long as the table itself, so an index that passed inside() also fits the parking
    // list.
    _cellsInMoveVector.assign(std::max(area, _cells.size()), nullptr);
    _chipsInMoveVector.assign(std::max(area, _chips.size()), nullptr);
    _processedCells.clear();
    // The event leaves through a delayed call, outside the tween's own callback. The key lets
    // dispose() and the destructor drop it if the board goes first.
    _scheduler.delayCall(Scheduler::CallKey(this), 0.0, [this] { sendMoveComplete(); });
}

void Board::removeChip(std::int32_t index) {
    if (!inside(index)) {
        log(LOG_NAME, "removeChip outside the board", index);
        return;
    }
    // The slot is emptied before the completion can be sent, so a listener that adds a chip here
    // at once finds the place free. The local pointer keeps the view alive until it has left its
    // parent.
    std::shared_ptr<ChipView> view = std::move(_chips[static_cast<std::size_t>(index)]);
    _chips[static_cast<std::size_t>(index)] = nullptr;
    if (!view) return;
    _scheduler.removeTweens(view);
    // A chip taken off while it still falls never sends its own completion.
    if (leaveMoving(view.get()) && _chipsInMove.empty()) sendMoveComplete();
    view->removeFromParent();
}

void Board::removeRune(std::int32_t index) {
    auto it = _runes.find(index);
    if (it == _runes.end()) return;
    it->second->removeFromParent();
    _runes.erase(it);
}

void Board::updateChipCounter(std::int32_t index, std::uint32_t chip) {
    if (auto view = getChipByIndex(index)) view->updateCounter(chip);
}

// The old chip has to go first, because addChip() throws on an occupied slot.
void Board::createStartBooster(std::int32_t index, std::uint32_t chip) {
    removeChip(index);
    addChip(index, chip, 0, false, nullptr);
}

// Limited to chips whose special type is 0; others ignore the call.
void Board::waveChip(std::int32_t index) {
    auto view = getChipByIndex(index);
    if (view && BitwiseMasks::getChipSpecialType(view->data()) == 0) view->playAnimation("Blink", false);
}

void Board::showGoalsChips(const std::vector<std::vector<std::int32_t>>&, std::int32_t) {
    // Goal pulses are switched off in this game's settings.
}

// Stops waiting for moving views, shows the banner, announces the shuffle and schedules the swaps.
// The tables keep their old order until kShuffleSwapsAt, while _inShuffleMode already makes
// canMove() refuse.
void Board::shuffleBoard(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to) {
    // Remembered before the loop empties the list, because it decides whether a MOVE_COMPLETE is
    // still owed.
    const bool wasMoving = !_chipsInMove.empty();
    while (!_chipsInMove.empty()) leaveMoving(_chipsInMove.back().view);
    _inShuffleMode = true;
    if (_stage != nullptr) {
        std::string words = _localizator != nullptr ? _localizator->getLocalizedText("general_text_reshuffle")
                                                    : std::string("No Moves. Making Magic");
        BitmapFontPtr font = _services.loader != nullptr ? _services.loader->core().getFont("marvin_bitmap") : nullptr;
        auto banner = std::make_shared<TextField>(_stage->stageWidth(), 200, std::move(words), font, 40);
        banner->setColor(0xFFFFFF);
        banner->setHAlign(HAlign::Center);
        banner->setVAlign(VAlign::Center);
        banner->setTouchable(false);
        // Half of the banner's height of 200, so it is centred: on a stage 1000 high it covers 400
        // to 600.
        banner->setY(_stage->stageHeight() / 2 - 100);
        banner->setAlpha(0);
        banner->setScaleY(0.2);
        _stage->addChild(banner);
        _scheduler.tween(banner, 0.2).animate("alpha", 1).animate("scaleY", 1);
        _banner = banner;
        _scheduler.delayCall(Scheduler::CallKey(this), kShuffleBannerGone, [this, banner] {
            banner->removeFromParent();
            // A second shuffle may have put up its own banner by now; only the member that still
            // names this one is cleared.
            if (_banner == banner) _banner.reset();
        });
    }
    dispatchEventWith(SHUFFLES_EVENT);
    // The reader waited on the views just dropped from the list.
    if (wasMoving) sendMoveComplete();
    // Both lists are copied into the call, since the caller's vectors may be gone when it runs.
    _scheduler.delayCall(Scheduler::CallKey(this), kShuffleSwapsAt, [this, from, to] {
        // Pairs run from last to first, up to the shorter list's length. The order matters when an
        // index appears in more than one pair, because each swap works on the result of the one
        // before.
        std::size_t n = std::min(from.size(), to.size());
        while (n > 0) {
            --n;
            // Passed as a player's move, which skips the "Swap" animation and its delay, so all
            // swaps finish within kShuffleSwapTime.
            swapChips(from[n], to[n], kShuffleSwapTime, true);
        }
    });
    _scheduler.delayCall(Scheduler::CallKey(this), kShuffleModeEnds, [this] { _inShuffleMode = false; });
}

void Board::shiftChipTo() {
    // The chips leave the board in every direction.
    _layers[5]->setMask(nullptr);
    // Special chips vanish at once, and the rest leave one by one after a random delay. The slots
    // are not cleared.
    for (const auto& view : _chips) {
        if (!view) continue;
        if (BitwiseMasks::getChipSpecialType(view->data()) != 0) {
            view->setAlpha(0);
            continue;
        }
        // A weak pointer, so the waiting call does not keep alive a chip that is released in the
        // meantime.
        std::weak_ptr<ChipView> weak = view;
        _scheduler.delayCall(Scheduler::CallKey(this), _pools.random(), [weak] {
            if (auto chip = weak.lock()) chip->shiftTo();
        });
    }
}

// One shared animation serves the whole board. Switching it off ignores the index, and switching
// it off twice does nothing.
void Board::highlightChip(bool on, std::int32_t index) {
    if (!_take) return;
    if (!on) {
        if (!_takeShown) return;
        _take->removeFromParent();
        _take->stop();
        _takeShown = false;
        return;
    }
    if (index < 0 || (!_cells.empty() && static_cast<std::size_t>(index) >= _cells.size())) {
        log(LOG_NAME, "highlight outside the board", index);
        return;
    }
    _take->setPivotX(-_config.CELL_WIDTH);
    _take->setPivotY(-_config.CELL_HEIGHT);
    // Added and started only when hidden, so moving the highlight to another cell does not restart
    // the animation.
    if (!_takeShown) {
        addChild(_take);
        _take->play(true);
        _takeShown = true;
    }
    _take->setPosition(cellX(index), cellY(index));
}

void Board::setFigures(const std::vector<std::int32_t>& simpleMatches,
                       const std::vector<std::vector<std::int32_t>>& simpleFigures,
                       const std::vector<std::vector<std::int32_t>>& superFigures,
                       const std::vector<std::vector<std::int32_t>>& matchesWithSpec,
                       const std::vector<std::int32_t>& goalMatches) {
    // Copied into the lists of the last turn, which keep their storage; a group list that is no
    // longer needed waits among the spares, so fewer groups next turn do not free it.
    const auto assignGroups = [this](std::vector<std::vector<std::int32_t>>& into,
                                     const std::vector<std::vector<std::int32_t>>& from) {
        while (into.size() > from.size()) {
            _spareFigures.push_back(std::move(into.back()));
            into.pop_back();
        }
        while (into.size() < from.size()) {
            if (_spareFigures.empty()) {
                into.emplace_back();
            } else {
                into.push_back(std::move(_spareFigures.back()));
                _spareFigures.pop_back();
            }
        }
        // Both lists now have the same number of groups, and assign() reuses the storage each
        // group already has.
        for (std::size_t i = 0; i < from.size(); ++i) into[i].assign(from[i].begin(), from[i].end());
    };
    // A flat list of records: mover, target, any further cells, then a negative number as the end.
    // In {12, 13, -1, 20, 21, 30, 31, -1} the records start at 0 and 3. The group lists and
    // _goal_matches hold such start positions, not board indexes.
    _simple_matches = simpleMatches;
    assignGroups(_simple_figures, simpleFigures);
    assignGroups(_super_figures, superFigures);
    assignGroups(_matches_with_spec, matchesWithSpec);
    _goal_matches = goalMatches;
}

// The size must be at least 1, or the clamp's upper limit would lie below its lower one; callers
// check for empty lists first. For size 4, a random 0.8 gives 3, and a random 1.0 is pulled back
// from 4 to 3.
std::int32_t Board::randomBelow(std::size_t size) const {
    const auto n = static_cast<std::int32_t>(size);
    return std::clamp(static_cast<std::int32_t>(_pools.random() * n), 0, n - 1);
}

// The first group that is not empty decides, and later ones are not looked at. Within it the first
// position that is also a goal match wins, otherwise a random one. found reports whether there was
// such a group.
std::int32_t Board::chooseFromGroups(const std::vector<std::vector<std::int32_t>>& groups, bool& found) const {
    for (const auto& group : groups) {
        if (group.empty()) continue;
        found = true;
        for (std::int32_t position : group) {
            if (std::find(_goal_matches.begin(), _goal_matches.end(), position) != _goal_matches.end()) return position;
        }
        return group[static_cast<std::size_t>(randomBelow(group.size()))];
    }
    return -1;
}

// Tries super figures, then simple figures, then matches with a special chip, and falls back to a
// single move from the list only when all groups are empty.
void Board::showFigure() {
    if (!_availableShowFigure || !_config.SHOW_SMART_HINTS) return;
    try {
        hideFigure();
        bool found = false;
        std::int32_t position = chooseFromGroups(_super_figures, found);
        if (!found) position = chooseFromGroups(_simple_figures, found);
        if (!found) position = chooseFromGroups(_matches_with_spec, found);
        if (!found && !_simple_matches.empty()) {
            if (!_goal_matches.empty()) {
                position = _goal_matches[static_cast<std::size_t>(randomBelow(_goal_matches.size()))];
            } else {
                // The random index may fall inside a record, so the loop walks back until the
                // entry before it is negative or the list begins. In {12, 13, -1, 20, 21, 30, 31,
                // -1} index 6 goes back to 3, and so does index 7, the end mark itself.
                position = randomBelow(_simple_matches.size());
                while (position > 0 && _simple_matches[static_cast<std::size_t>(position - 1)] >= 0) --position;
            }
            found = true;
        }
        if (!found) return;
        showChosen(position);
    } catch (const std::exception& e) {
        log(LOG_NAME, "no hint", e.what());
    }
}

void Board::showChosen(std::int32_t position) {
    const auto& list = _simple_matches;
    // Three entries are read from position on: mover, target and the one that tells whether more
    // cells follow.
    if (position < 0 || static_cast<std::size_t>(position) + 2 >= list.size()) {
        throw std::runtime_error("hint record " + std::to_string(position) + " outside the move list");
    }
    const std::int32_t mover = list[static_cast<std::size_t>(position)];
    const std::int32_t target = list[static_cast<std::size_t>(position) + 1];
    auto moverView = getChipByIndex(mover);
    auto targetView = getChipByIndex(target);
    if (!moverView || !targetView) {
        throw std::runtime_error("hint names a cell without a chip: " + std::to_string(mover) + ", " +
                                 std::to_string(target));
    }
    fakeSwapChips(mover, target);
    // A negative third entry means the record has no further cells, so both chips get the hint.
    // Otherwise only the mover does, and _figureHint receives the list from the target onwards.
    if (list[static_cast<std::size_t>(position) + 2] < 0) {
        _figure.push_back(mover);
        _figure.push_back(target);
        moverView->showHint();
        targetView->showHint();
    } else {
        _figure.push_back(mover);
        moverView->showHint();
        if (_figureHint) _figureHint(list, position + 1);
    }
}

// Plays a swap without making it: the views nudge towards each other while the slots stay as they
// are. The two indexes are kept so that cancelFakeSwap() can put the chips back.
void Board::fakeSwapChips(std::int32_t index1, std::int32_t index2) {
    if (!_availableShowFigure) return;
    auto first = getChipByIndex(index1);
    auto second = getChipByIndex(index2);
    if (!first || !second) return;
    // The second is raised before the first, so the first ends up on top as they cross.
    raise(_layers[5], second.get());
    raise(_layers[5], first.get());
    _scheduler.finishTweens(second);
    _scheduler.finishTweens(first);
    // The previous hint may have moved other chips than these two, so its tweens are also
    // cancelled by their ids.
    _scheduler.cancel(_fakeSwapTween1);
    _scheduler.cancel(_fakeSwapTween2);
    _fakeSwap1 = index1;
    _fakeSwap2 = index2;
    const double time = _config.HINT_ANIMATION_TIME;
    // With "hintEase" the chip covers 0.375 of the distance: for neighbours 80 apart it moves 30
    // and returns on each run.
    _fakeSwapTween1 = _scheduler.tween(first, time, "hintEase")
                          .animate("x", cellX(index2))
                          .animate("y", cellY(index2))
                          .setRepeatCount(3)
                          .id();
    _fakeSwapTween2 = _scheduler.tween(second, time, "hintEase")
                          .animate("x", cellX(index1))
                          .animate("y", cellY(index1))
                          .setRepeatCount(3)
                          .id();
}

// Sets the chips of the last fake swap exactly on their cells, wherever the tween had left them.
// An index of -1 means there is nothing to restore, so a second call does nothing.
void Board::cancelFakeSwap() {
    for (std::int32_t* cell : {&_fakeSwap1, &_fakeSwap2}) {
        if (*cell == -1) continue;
        if (auto view = getChipByIndex(*cell)) {
            _scheduler.removeTweens(view);
            view->setPosition(cellX(*cell), cellY(*cell));
        }
        *cell = -1;
    }
}

// Stops the hint tweens and glow but leaves the views where they are. The remembered indexes also
// stay, so cancelFakeSwap() can still restore the positions afterwards.
void Board::hideFigure() {
    _scheduler.cancel(_fakeSwapTween1);
    _scheduler.cancel(_fakeSwapTween2);
    _fakeSwapTween1 = 0;
    _fakeSwapTween2 = 0;
    if (_config.SHOW_SMART_HINTS && !_figure.empty()) {
        for (std::int32_t index : _figure) {
            if (auto view = getChipByIndex(index)) view->hideHint();
        }
    }
    _figure.clear();
}

// While this is off, showFigure() and fakeSwapChips() return at once. Turning it off also ends a
// running hint: first the tweens stop, then the chips go back to their cells.
void Board::setAvailableShowFigure(bool available) {
    _availableShowFigure = available;
    if (!available) {
        hideFigure();
        cancelFakeSwap();
    }
}

// A chip can be moved only outside a shuffle, from a cell of type 1 with no blocks left, and if
// its own data allows it.
bool Board::canMove(std::int32_t index) const {
    if (_inShuffleMode || !inside(index)) return false;
    const auto& cell = _cells[static_cast<std::size_t>(index)];
    const auto& chip = _chips[static_cast<std::size_t>(index)];
    if (!cell || !chip) return false;
    return BitwiseMasks::getCellType(cell->cell()) == 1 && BitwiseMasks::getCellBlockCount(cell->cell()) == 0 &&
           BitwiseMasks::canMove(chip->data());
}

// Null stands both for an index outside the table and for an empty slot, so callers need a single
// test.
std::shared_ptr<ChipView> Board::getChipByIndex(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _chips.size()) return nullptr;
    return _chips[static_cast<std::size_t>(index)];
}

std::shared_ptr<CellView> Board::getCellByIndex(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _cells.size()) return nullptr;
    return _cells[static_cast<std::size_t>(index)];
}

// Measures what is really drawn in the cell layer once build() has filled it, and uses the
// configured size until then. getBounds() differs: it gives the configured size at all times.
double Board::width() const {
    return _cellLayer->numVertices() > 0 ? _cellLayer->getBounds(_cellLayer.get()).width : _bounds.width;
}

double Board::height() const {
    return _cellLayer->numVertices() > 0 ? _cellLayer->getBounds(_cellLayer.get()).height : _bounds.height;
}

Rectangle Board::getBounds(const DisplayObject*) const { return _bounds; }

// A point within the configured field hits the board itself; chips and cells are never returned.
DisplayObject* Board::hitTest(Point local) { return _bounds.contains(local) ? this : nullptr; }

void Board::dispose() {
    if (_disposed) return;
    _disposed = true;
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    // Needs the chip table to find the hinted views, so it runs before the tables are cleared.
    hideFigure();
    while (!_chipsInMove.empty()) leaveMoving(_chipsInMove.back().view);
    if (_banner) _banner->removeFromParent();
    _banner.reset();
    if (_takeShown && _take) {
        _take->removeFromParent();
        _take->stop();
    }
    _takeShown = false;
    // Tweens are removed while the tables still name their views. Those of platform cells would
    // otherwise call back into this board when they end.
    for (const auto& chip : _chips) {
        if (chip) _scheduler.removeTweens(chip);
    }
    for (const auto& cell : _cells) {
        if (cell) _scheduler.removeTweens(cell);
    }
    _localizator = nullptr;
    _chips.clear();
    _cells.clear();
    _runes.clear();
    Sprite::dispose();
    _pools.dispose();
}

} // namespace wsp
