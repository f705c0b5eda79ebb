/*
 * Looks at the neighbours of a playing cell and adds side and corner pieces to the batch wherever
 * the area ends. init must come first, as it takes the sizes, the cell list and the batch and
 * makes the pieces; a second tryCreateBorders for the same index would add its pieces again. After
 * destroy the calls add nothing, because a null batch ends them early.
 */
#include "scene/BorderUtils.h"

#include <cmath>

#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"
#include "core/animation/Library.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"

namespace wsp {

void BorderUtils::init(Library& library, const std::vector<std::uint32_t>& cells, MeshBatch& batch,
                       const GamePrototypeConfig& config) {
    // Only the addresses are kept, so both must outlive the calls up to destroy.
    _cells = &cells;
    _batch = &batch;
    _width = config.FIELD_WIDTH_CELLS;
    _height = config.FIELD_HEIGHT_CELLS;
    _cellWidth = config.CELL_WIDTH;
    _cellHeight = config.CELL_HEIGHT;
    auto make = [&](const char* symbol) {
        std::shared_ptr<Image> image = library.createImage(symbol);
        image->setWidth(_cellWidth);
        image->setHeight(_cellHeight);
        return image;
    };
    _side = make("02");
    _outer = make("22");
    _inner = make("25");
}

void BorderUtils::destroy() {
    _cells = nullptr;
    _batch = nullptr;
    _side.reset();
    _outer.reset();
    _inner.reset();
}

bool BorderUtils::isEmpty(std::int32_t index) const {
    if (_cells == nullptr || index < 0 || static_cast<std::size_t>(index) >= _cells->size()) return true;
    const std::uint32_t cell = (*_cells)[static_cast<std::size_t>(index)];
    return BitwiseMasks::getCellType(cell) == 0 && !BitwiseMasks::isCellMovePlatform(cell) &&
           !BitwiseMasks::isCellWaterForMovePlatform(cell);
}

// Off the board counts as empty.
bool BorderUtils::emptyAt(std::int32_t column, std::int32_t row) const {
    // Checked before the index is formed: on a board 9 wide, column -1 of row 1 would give index
    // 8, the last cell of row 0.
    if (column < 0 || row < 0 || column >= _width || row >= _height) return true;
    return isEmpty(row * _width + column);
}

void BorderUtils::append(Image& piece, double angle, double x, double y) {
    piece.setRotation(angle);
    // trunc drops fractions towards zero: 35.5 becomes 35, and -35.5 becomes -35.
    piece.setPosition(std::trunc(x), std::trunc(y));
    _batch->addMesh(piece);
}

void BorderUtils::tryCreateBorders(std::int32_t cellIndex) {
    if (_batch == nullptr || _width <= 0 || isEmpty(cellIndex)) return;
    const std::int32_t x = cellIndex % _width;
    const std::int32_t y = cellIndex / _width;
    const bool left = !emptyAt(x - 1, y);
    const bool top = !emptyAt(x, y - 1);
    const bool right = !emptyAt(x + 1, y);
    const bool bottom = !emptyAt(x, y + 1);
    const bool upLeftArea = !emptyAt(x - 1, y - 1);
    const bool upRightArea = !emptyAt(x + 1, y - 1);

    const double X = x * _cellWidth, Y = y * _cellHeight;
    const double w = _cellWidth, h = _cellHeight, hw = _cellWidth / 2, hh = _cellHeight / 2;
    // Positions are the centres of neighbouring cells. With 70 by 70 cells, the one at column 2,
    // row 1 has X 140 and Y 70, so its left side goes to 105, 105.
    if (!left) append(*_side, 0, X - hw, Y + hh);
    if (!top) append(*_side, ANGLE_90, X + hw, Y - hh);
    if (!right) append(*_side, ANGLE_180, X + w + hw, Y + hh);
    if (!bottom) append(*_side, ANGLE_270, X + hw, Y + h + hh);

    // Two cells touching only at a corner get no outer piece there; the lower one puts inner
    // pieces into both empty cells between them.
    if (!left && !top && !upLeftArea) append(*_outer, 0, X - hw, Y - hh);
    if (!top && !right && !upRightArea) append(*_outer, ANGLE_90, X + w + hw, Y - hh);
    if (!right && !bottom && emptyAt(x + 1, y + 1)) append(*_outer, ANGLE_180, X + w + hw, Y + h + hh);
    if (!bottom && !left && emptyAt(x - 1, y + 1)) append(*_outer, ANGLE_270, X - hw, Y + h + hh);

    if (!left && upLeftArea) append(*_inner, ANGLE_270, X - hw, Y + hh);
    if (!top && upLeftArea) append(*_inner, ANGLE_90, X + hw, Y - hh);
    if (!top && upRightArea) append(*_inner, 0, X + hw, Y - hh);
    if (!right && upRightArea) append(*_inner, ANGLE_180, X + w + hw, Y + hh);
}

} // namespace wsp
