#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

class DisplayObjectContainer;

// A component that hosts sub-components (tabs) inside its own viewer. Sub-components come from
// the sub-records of the component's own record and are made with the same builder, loader and
// animation library as the host viewer, which are the component manager's; they have no depth,
// queue, dimming, sound, brancher or show/hide announcement.
//
// It owns the pairs it made: hiding one with destroy, or destructing the host, destroys and
// disposes the viewer and destructs the controller before forgetting them, so nothing a
// forgotten controller listened to keeps calling it.
class MultiplexComponentController : public BaseComponentController {
public:
    static constexpr std::string_view LOG_NAME = "MultiplexComponentController";

    using BaseComponentController::BaseComponentController;
    ~MultiplexComponentController() override;

    // The viewer of a sub-component made by this controller, or none.
    std::shared_ptr<BaseComponentViewer> getSubViewer(std::string_view name) const;

    void destruct() override;

    virtual std::string_view logName() const { return LOG_NAME; }

protected:
    void showSubComponent(const std::string& name, DisplayObjectContainer& container);
    void hideSubComponent(std::string_view name, bool destroy = false);
    std::shared_ptr<BaseComponentController> getSubController(std::string_view name) const;

private:
    void forget(std::string_view name);

    StringKeyMap<std::shared_ptr<BaseComponentViewer>> _subViewers;
    StringKeyMap<std::shared_ptr<BaseComponentController>> _subControllers;
};

} // namespace wsp
