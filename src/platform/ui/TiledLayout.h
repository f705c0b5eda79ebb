#pragma once
#include "platform/ui/ILayout.h"

namespace wsp {

// Children in equal tiles as large as the largest child. Rows: tiles fill a row left to right
// and wrap at the box's width (or after requestedColumns); columns: tiles fill a column top to
// bottom and wrap at the box's height (or after requestedRows). Each child is centred in its tile.
class TiledLayout : public ILayout {
public:
    explicit TiledLayout(bool rows) : _rows(rows) {}
    double horizontalGap = 0, verticalGap = 0;
    double padding = 0;
    int requestedColumns = 0; // rows: 0 means as many as fit
    int requestedRows = 0;    // columns: 0 means as many as fit
    Point layout(const std::vector<LayoutItem>& items, double width, double height) override;

private:
    bool _rows;
};

class TiledRowsLayout : public TiledLayout {
public:
    TiledRowsLayout() : TiledLayout(true) {}
};

class TiledColumnsLayout : public TiledLayout {
public:
    TiledColumnsLayout() : TiledLayout(false) {}
};

} // namespace wsp
