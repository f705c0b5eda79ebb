#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/placeholders/PlaceholderWindowViewer.h"

namespace wsp {

class Sprite;
class TextField;

// PLACEHOLDER viewer of "component_new_start_boosters", the word that a won level gave a start
// booster, until the map windows exist: a centred panel with the booster's title and description
// and an OK button, which announces "ok" on the viewer.
class PlaceholderNewStartBoosterViewer : public PlaceholderWindowViewer {
public:
    static constexpr const char* OK = "ok";
    static constexpr double WIDTH = 420;
    static constexpr double HEIGHT = 250;

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderNewStartBoosterViewer"; }
    // The start booster's ident, "1" to "3".
    void setBooster(const std::string& ident);

    const std::shared_ptr<TextField>& title() const { return _title; }
    const std::shared_ptr<TextField>& description() const { return _description; }

protected:
    void place() override;

private:
    void fillTexts();

    std::shared_ptr<Sprite> _window;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<TextField> _description;
    std::string _booster;
};

} // namespace wsp
