#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class DisplayObjectContainer;

// The game screen's viewer: the layout "component_game" with its board container
// "_gameContainer", on which the level scene builds the board. A layout without that part gets a
// container of the viewer's own, so a level can still be played over a plain layout.
class GameComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "GameComponentViewer";

    explicit GameComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void destroy() override;
    // Re-lays the viewer out to the stage once the board is ready.
    void gameSceneReady() { resize(); }
    std::shared_ptr<DisplayObjectContainer> gameContainer() const;
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _gameContainer;
    std::shared_ptr<DisplayObjectContainer> _ownContainer;
};

} // namespace wsp
