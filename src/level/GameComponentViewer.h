#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class DisplayObjectContainer;

// The game screen's viewer: the layout "component_game" with its board container
// "_gameContainer", on which the level scene builds the board. A layout without that part gets a
// container of the viewer's own, so a level can still be played over a plain layout.
// The layout may give the container's layout data "left", "right", "top" and "bottom": the board is
// then scaled alike on both axes to fit between those margins of the stage (never enlarged) and
// centred there, clear of the HUD's strips. The board's size is measured once, when it is ready,
// so chips dropping in above it or effects flying out never rescale it; a resize fits it again.
class GameComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "GameComponentViewer";

    explicit GameComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void destroy() override;
    // Re-lays the viewer out to the stage once the board is ready.
    void gameSceneReady();
    void resize() override;
    std::shared_ptr<DisplayObjectContainer> gameContainer() const;
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _gameContainer;
    std::shared_ptr<DisplayObjectContainer> _ownContainer;
    // The board's bounds in the container's own space, from when it was ready.
    std::optional<Rectangle> _board;

    void fitBoard();
};

} // namespace wsp
