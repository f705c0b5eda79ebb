#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "map/windows/StarsComponentViewer.h"

namespace wsp {

class UserData;

// The stars counter's logic: each show takes touchability from the parameter (none means
// touchable, anything but a Boolean counts as false) and binds the profile's stars anew; while
// shown a tap reopens the need-more-stars window from the stars.
class StarsComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_main_star";
    static constexpr const char* MORE_STARS = "component_more_stars";
    static constexpr const char* FROM_STARS = "_fromStars";

    StarsComponentController(StarsComponentViewer& viewer, IBaseController* parent, UserData* user)
        : BaseComponentController(viewer, parent), _viewer(viewer), _user(user) {}
    ~StarsComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "StarsComponentController"; }

private:
    void tapped();
    void stopListening();

    StarsComponentViewer& _viewer;
    UserData* _user;
    ListenerId _tapListener = 0;
};

} // namespace wsp
