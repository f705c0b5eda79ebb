/*
 * Passes the engine's calls on to the board and keeps nothing but the reference, so each answer is
 * the board's state at that moment. Log functions go by id through getFunction, while the word
 * queries read the cell and chip views.
 */
#include "scene/BoardCommandTarget.h"

#include "scene/Board.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"

namespace wsp {

// Fetches the operation and drops it uncalled, so an id without one raises here with nothing run.
void BoardCommandTarget::checkFunction(uint32_t functionId) const { (void)_board.getFunction(functionId); }

void BoardCommandTarget::callFunction(uint32_t functionId, ArgumentSpan arguments) {
    _board.getFunction(functionId)(Board::Arguments(arguments.data(), arguments.size()));
}

EventDispatcher& BoardCommandTarget::boardEvents() { return _board; }
int32_t BoardCommandTarget::chipsInMove() const { return _board.chipsInMove(); }
double BoardCommandTarget::boardWidth() const { return _board.width(); }
double BoardCommandTarget::boardHeight() const { return _board.height(); }
int32_t BoardCommandTarget::leftOffset() const { return _board.leftOffset(); }
int32_t BoardCommandTarget::topOffset() const { return _board.topOffset(); }
bool BoardCommandTarget::canMove(int32_t cell) const { return _board.canMove(cell); }
void BoardCommandTarget::highlightChip(int32_t cell, bool on) { _board.highlightChip(on, cell); }
// The trailing true marks the swap as the player's move.
void BoardCommandTarget::swapChips(int32_t first, int32_t second, double time) {
    _board.swapChips(first, second, time, true);
}
void BoardCommandTarget::cancelFakeSwap() { _board.cancelFakeSwap(); }
void BoardCommandTarget::showFigure() { _board.showFigure(); }
void BoardCommandTarget::setAvailableShowFigure(bool available) { _board.setAvailableShowFigure(available); }

// An empty optional means no chip view at the cell, which differs from a chip whose word is 0.
std::optional<uint32_t> BoardCommandTarget::chipWord(int32_t cell) const {
    const auto chip = _board.getChipByIndex(cell);
    return chip ? std::optional<uint32_t>(chip->data()) : std::nullopt;
}

std::optional<uint32_t> BoardCommandTarget::cellWord(int32_t cell) const {
    const auto view = _board.getCellByIndex(cell);
    return view ? std::optional<uint32_t>(view->cell()) : std::nullopt;
}

} // namespace wsp
