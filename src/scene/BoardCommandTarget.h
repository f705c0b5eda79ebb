#pragma once

#include "scene/ISceneBoard.h"

namespace wsp {

class Board;

// The board view as the engine bridge sees it: the log's board functions by id, the moving
// chips, the size for the centring and what touch input asks of cells and chips. The board keeps
// its own names and argument order; this class only forwards.
class BoardCommandTarget : public ISceneBoard {
public:
    explicit BoardCommandTarget(Board& board) : _board(board) {}

    void checkFunction(uint32_t functionId) const override;
    void callFunction(uint32_t functionId, ArgumentSpan arguments) override;
    EventDispatcher& boardEvents() override;
    int32_t chipsInMove() const override;
    double boardWidth() const override;
    double boardHeight() const override;
    int32_t leftOffset() const override;
    int32_t topOffset() const override;
    bool canMove(int32_t cell) const override;
    void highlightChip(int32_t cell, bool on) override;
    void swapChips(int32_t first, int32_t second, double time) override;
    void cancelFakeSwap() override;
    void showFigure() override;
    void setAvailableShowFigure(bool available) override;
    std::optional<uint32_t> chipWord(int32_t cell) const override;
    std::optional<uint32_t> cellWord(int32_t cell) const override;

private:
    Board& _board;
};

} // namespace wsp
