#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "TextPainter.h"

namespace wsp::art {

// One picture of the whole pack for a person to look at: every atlas sheet and the first frame of
// every movie, each in a captioned tile on a checker-free dark board, in the order they were added.
class ContactSheet {
public:
    void add(std::string caption, const Canvas& picture, float scale = 1);
    Canvas render(TextPainter& text, int width = 2400) const;

private:
    struct Tile {
        std::string caption;
        Canvas picture;
    };
    std::vector<Tile> _tiles;
};

} // namespace wsp::art
