#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"

namespace wsp {

class IStatisticController;
class MapModuleUserData;
class PlayBtnComponentViewer;

// The map's play button's logic: at each show it hands the viewer the next main level (the empty
// text when there is none) and whether a ruler event runs; a tap, whenever the button is shown,
// reports itself, plays the tap and asks the level start for the next main level, which opens
// the get-lives, coming-soon or pre-level window.
class PlayBtnComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_main_play";

    struct Services {
        MapModuleUserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> startNextMainLevel;
    };

    PlayBtnComponentController(PlayBtnComponentViewer& viewer, IBaseController* parent, Services services);

    void pre_component_show(const Value& params) override;
    const std::string& nextLevel() const { return _nextLevel; }
    std::string_view logName() const { return "PlayBtnComponentController"; }

private:
    void tapped();

    PlayBtnComponentViewer& _viewer;
    Services _s;
    std::string _nextLevel;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
