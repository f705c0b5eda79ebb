#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/placeholders/PlaceholderWindowViewer.h"

namespace wsp {

class Button;
class Sprite;
class TextField;

// PLACEHOLDER viewer of the organizer book "component_organizer" until the map windows exist: a
// centred panel with a title, one row a quest (its name, its price in stars, a dimmer row when
// the stars do not cover it) and a close button. A tapped row, named "quest_" and its index,
// announces "quest" with its index, the close button "close".
class PlaceholderOrganizerViewer : public PlaceholderWindowViewer {
public:
    static constexpr const char* QUEST = "quest";
    static constexpr const char* CLOSE = "close";
    static constexpr double WIDTH = 460;
    static constexpr double ROW_HEIGHT = 56;
    static constexpr std::size_t MAX_ROWS = 6;

    struct Row {
        std::string title;
        int price = 0;
        bool affordable = false;
    };

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderOrganizerViewer"; }
    // Rows past MAX_ROWS are left out.
    void setRows(std::vector<Row> rows);

    const std::vector<std::shared_ptr<Button>>& rowButtons() const { return _rowButtons; }

protected:
    void place() override;

private:
    void build();

    std::vector<Row> _rows;
    std::shared_ptr<Sprite> _window;
    std::vector<std::shared_ptr<Button>> _rowButtons;
};

} // namespace wsp
