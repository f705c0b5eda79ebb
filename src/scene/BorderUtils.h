#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace wsp {

class GamePrototypeConfig;
class Image;
class Library;
class MeshBatch;

// Draws the outline of the board's playing area into the board's cell batch while the board is
// built: side pieces ("02"), outer corners ("22") where the area turns outwards and inner corners
// ("25") where it turns inwards. Every piece lies in an empty cell next to the area or beyond the
// board's edge, so the outline widens the batch by one cell on each side.
//
// Inner corners are looked for only towards the row above, so each is drawn exactly once (the
// lower of two area cells that meet at it draws it). State lives from init to destroy of one
// build; three images serve for every piece.
class BorderUtils {
public:
    static constexpr double ANGLE_90 = 1.5707963267948966;
    static constexpr double ANGLE_180 = 3.141592653589793;
    static constexpr double ANGLE_270 = 4.71238898038469;

    // The board's width and height come from the settings; the cell words are the level's.
    // A library without the three pieces raises its "No such id" error here.
    void init(Library& library, const std::vector<std::uint32_t>& cells, MeshBatch& batch,
              const GamePrototypeConfig& config);
    void tryCreateBorders(std::int32_t cellIndex);
    void destroy();

    // An index outside the list, or a hole that is neither a moving platform nor platform water.
    bool isEmpty(std::int32_t index) const;

private:
    void append(Image& piece, double angle, double x, double y);
    bool emptyAt(std::int32_t column, std::int32_t row) const;

    const std::vector<std::uint32_t>* _cells = nullptr;
    MeshBatch* _batch = nullptr;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    double _cellWidth = 70;
    double _cellHeight = 70;
    std::shared_ptr<Image> _side;
    std::shared_ptr<Image> _outer;
    std::shared_ptr<Image> _inner;
};

} // namespace wsp
