#pragma once

#include <functional>
#include <memory>

#include "core/components/BaseComponentController.h"

namespace wsp {

class UserData;

// PLACEHOLDER controller of the stars counter "component_main_star" until the map windows exist:
// shows the profile's stars at every show and follows their changes while shown.
class PlaceholderStarsController : public BaseComponentController {
public:
    // The profile, asked at every show.
    using UserSource = std::function<UserData*()>;

    PlaceholderStarsController(BaseComponentViewer& viewer, IBaseController* parent, UserSource user)
        : BaseComponentController(viewer, parent), _user(std::move(user)) {}

    void post_component_show() override;
    void component_hide() override;

private:
    void stopListening();

    // The profile may outlive this controller or die first at shutdown: its listener checks this.
    UserSource _user;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    ListenerId _moneyListener = 0;
    UserData* _listened = nullptr;
};

} // namespace wsp
