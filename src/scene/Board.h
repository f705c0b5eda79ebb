#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CommandArgument.h"
#include "platform/anim/SchedulerId.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

struct ApplicationServices;
class CellView;
class ChipView;
class GamePrototypeConfig;
class ILocalization;
class Library;
class MeshBatch;
class Pools;
class QuavlePlayer;
class Scheduler;
class SoundManager;
class TextField;
class VirtualQuavlePlayer;
struct GameSceneLayers;

// The display of one level's board: the cell batch with the outline, runes, cell views, the
// background-effects layer, chips, no-swap marks, exit arrows and the selection highlight, in
// that order. It carries out the command log's board functions (getFunction) and shows what the
// cell, chip and rune words say; the only rule it knows is which chips the player may pick.
//
// The tables hold where each view will be when its movement ends, not where it is drawn. The
// moving list is what the log's reader waits on: "moveComplete" is sent whenever it empties,
// also when a view leaves it without its own completion (a moving chip removed, a shuffle), since
// otherwise the reader would wait for ever. Bounds and the hit area are the fixed board
// rectangle, so no query walks the many children; children take no touches.
class Board : public Sprite {
public:
    using Arguments = std::span<const CommandArgument>;
    using Function = std::function<void(Arguments)>;
    // Outlines a hint's shape: the move list and the position of the target in it.
    using FigureHint = std::function<void(const std::vector<std::int32_t>&, std::int32_t)>;

    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* MOVE_COMPLETE = "moveComplete";
    static constexpr const char* SHUFFLES_EVENT = "shufflesEvent";
    static constexpr std::string_view LOG_NAME = "Board";

    Board(const ApplicationServices& services, Library* libraryMain, Library* libraryRunes,
          const ILocalization* localizator, GamePrototypeConfig& config, GameSceneLayers& layers);
    ~Board() override;

    // The operation of a board function id; ids without one (5, above 22) raise.
    Function getFunction(std::uint32_t functionId);

    void activateChip(std::int32_t index, const std::string& preAnimation = {});
    void addChip(std::int32_t index, std::uint32_t chip, std::int32_t queueLength = 0, bool inMatch = false,
                 const std::vector<std::int32_t>* path = nullptr);
    void build(const std::vector<std::uint32_t>& cells, const std::vector<std::uint32_t>& chips,
               const std::vector<std::uint32_t>& runes, const std::vector<std::int32_t>& noSwaps);
    void updateChip(std::int32_t index, std::uint32_t chip, const std::string* firstAnimation = nullptr);
    void updateCell(std::int32_t index, std::uint32_t cell);
    void shuffleBoard(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to);
    void showGoalsChips(const std::vector<std::vector<std::int32_t>>& goals, std::int32_t position);
    void swapChips(std::int32_t index1, std::int32_t index2, double time, bool isPlayerMove);
    void shiftChipTo();
    void moveChipThrowPath(const std::vector<std::int32_t>& path);
    void highlightChip(bool on, std::int32_t index);
    void waveChip(std::int32_t index);
    void removeChip(std::int32_t index);
    void removeRune(std::int32_t index);
    void movePlatform(std::int32_t from, std::int32_t to);
    void updateChipCounter(std::int32_t index, std::uint32_t chip);
    void createStartBooster(std::int32_t index, std::uint32_t chip);

    // Move hints.
    void setFigures(const std::vector<std::int32_t>& simpleMatches,
                    const std::vector<std::vector<std::int32_t>>& simpleFigures,
                    const std::vector<std::vector<std::int32_t>>& superFigures,
                    const std::vector<std::vector<std::int32_t>>& matchesWithSpec,
                    const std::vector<std::int32_t>& goalMatches);
    void showFigure();
    void fakeSwapChips(std::int32_t index1, std::int32_t index2);
    void cancelFakeSwap();
    void hideFigure();
    bool availableShowFigure() const { return _availableShowFigure; }
    void setAvailableShowFigure(bool available);
    void setFigureHint(FigureHint hint) { _figureHint = std::move(hint); }

    bool canMove(std::int32_t index) const;
    std::shared_ptr<ChipView> getChipByIndex(std::int32_t index) const;
    std::shared_ptr<CellView> getCellByIndex(std::int32_t index) const;

    std::int32_t chipsInMove() const { return static_cast<std::int32_t>(_chipsInMove.size()); }
    const std::shared_ptr<MeshBatch>& cellLayer() const { return _cellLayer; }
    std::int32_t leftOffset() const { return _leftOffset; }
    std::int32_t topOffset() const { return _topOffset; }
    // The cell batch's size: the used cells and the outline around them (the fixed rectangle
    // until built).
    double width() const;
    double height() const;
    bool inShuffleMode() const { return _inShuffleMode; }
    bool highlightShown() const { return _takeShown; }
    const std::shared_ptr<QuavlePlayer>& take() const { return _take; }
    const std::vector<std::int32_t>& figure() const { return _figure; }
    std::int32_t fakeSwap1() const { return _fakeSwap1; }
    std::int32_t fakeSwap2() const { return _fakeSwap2; }
    const std::map<std::int32_t, std::shared_ptr<QuavlePlayer>>& runes() const { return _runes; }
    const std::shared_ptr<Sprite>& layer(int order) const { return _layers.at(static_cast<std::size_t>(order)); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;

private:
    struct Moving {
        DisplayObject* view = nullptr;
        ChipView* chip = nullptr; // set for path moves, which end on the chip's own event
        ListenerId listener = 0;
    };

    bool inside(std::int32_t index) const;
    double cellX(std::int32_t index) const;
    double cellY(std::int32_t index) const;
    void enterMoving(DisplayObject* view, ChipView* chip);
    bool leaveMoving(const DisplayObject* view);
    void onPlatformTweenEnd(DisplayObject* view);
    void sendMoveComplete();
    void swapView(const std::shared_ptr<ChipView>& view, std::int32_t index, double time, double delay,
                  bool isPlayerMove);
    void raise(const std::shared_ptr<Sprite>& layer, DisplayObject* view);
    std::int32_t chooseFromGroups(const std::vector<std::vector<std::int32_t>>& groups, bool& found) const;
    std::int32_t randomBelow(std::size_t size) const;
    void showChosen(std::int32_t position);

    Pools& _pools;
    Scheduler& _scheduler;
    SoundManager* _sound;
    Stage* _stage;
    const ApplicationServices& _services;
    Library* _libraryMain;
    Library* _libraryRunes;
    const ILocalization* _localizator;
    GamePrototypeConfig& _config;
    GameSceneLayers& _sceneLayers;
    Rectangle _bounds;

    std::shared_ptr<MeshBatch> _cellLayer;
    std::vector<std::shared_ptr<Sprite>> _layers; // 0 unused (the batch), 1..7 the sprites
    std::shared_ptr<QuavlePlayer> _take;
    bool _takeShown = false;
    std::shared_ptr<TextField> _banner;

    std::vector<std::shared_ptr<CellView>> _cells;
    std::vector<std::shared_ptr<ChipView>> _chips;
    std::map<std::int32_t, std::shared_ptr<QuavlePlayer>> _runes;
    std::vector<Moving> _chipsInMove;
    std::vector<std::shared_ptr<CellView>> _cellsInMoveVector;
    std::vector<std::shared_ptr<ChipView>> _chipsInMoveVector;
    std::vector<std::int32_t> _processedCells;
    std::int32_t _leftOffset = -1;
    std::int32_t _topOffset = -1;
    bool _inShuffleMode = false;
    bool _availableShowFigure = true;

    std::vector<std::int32_t> _figure;
    std::int32_t _fakeSwap1 = -1;
    std::int32_t _fakeSwap2 = -1;
    SchedulerId _fakeSwapTween1 = 0;
    SchedulerId _fakeSwapTween2 = 0;
    std::vector<std::int32_t> _simple_matches;
    std::vector<std::vector<std::int32_t>> _simple_figures;
    std::vector<std::vector<std::int32_t>> _super_figures;
    std::vector<std::vector<std::int32_t>> _matches_with_spec;
    std::vector<std::int32_t> _goal_matches;
    // Lists of the figure groups that went out of use, kept with their storage for the next turn.
    std::vector<std::vector<std::int32_t>> _spareFigures;
    FigureHint _figureHint;
    bool _disposed = false;
};

} // namespace wsp
