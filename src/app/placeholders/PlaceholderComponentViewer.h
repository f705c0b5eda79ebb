#pragma once

#include <functional>
#include <memory>

#include "core/components/BaseComponentViewer.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class Quad;
class TextField;

// PLACEHOLDER viewer for a component whose subsystem is not built yet: a plain panel with the
// component's key on it, so a start that shows it can be seen and tested. The panel is the
// layout's quad "_panel" when the pack's layout has one (the layout builder reads no fonts, so
// the key is written here), else a panel of its own. It announces "showComplete" like any
// viewer; the subsystem's own viewer replaces it in the component's record. It takes no touches,
// so a stand-in open above the board never blocks play.
class PlaceholderComponentViewer : public BaseComponentViewer {
public:
    static constexpr double PANEL_WIDTH = 240;
    static constexpr double PANEL_HEIGHT = 36;
    static constexpr std::uint32_t PANEL_COLOR = 0x3A4A5A;

    PlaceholderComponentViewer(const ComponentViewerArgs& args, BitmapFontPtr font);

    void show() override;
    void stageResized() override;
    void bindParts(LayoutBindings& bindings) override;
    std::string_view logName() const override { return "PlaceholderComponentViewer"; }
    const std::shared_ptr<TextField>& label() const { return _label; }

protected:
    const BitmapFontPtr& labelFont() const { return _font; }
    // Puts the pieces made in code where the stage's size wants them; at every show and resize.
    virtual void place();

private:
    BitmapFontPtr _font;
    std::shared_ptr<Quad> _panel;
    std::shared_ptr<TextField> _label;
};

} // namespace wsp
