#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/ComingSoonComponentViewer.h"

namespace wsp {


// The coming-soon window's logic: both buttons close it; the accept button's hook is where a
// subclass leads on (the map's opens the level-cap window).
class ComingSoonComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_coming_soon";

    ComingSoonComponentController(ComingSoonComponentViewer& viewer, IBaseController* parent)
        : BaseComponentController(viewer, parent), _viewer(viewer) {}
    ~ComingSoonComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "ComingSoonComponentController"; }

protected:
    virtual void handler_closeClick();
    virtual void handler_playClick();

    ComingSoonComponentViewer& _viewer;

private:
    void stopListening();

    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
};

} // namespace wsp
