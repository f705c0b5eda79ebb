#pragma once

#include "core/IBaseController.h"
#include "platform/core/Value.h"

namespace wsp {

// The logic half of a component: the manager asks checkShow() before a show, hands the show
// parameter to pre_component_show, and calls post_component_show and component_hide around the
// viewer's own show and hide.
class IBaseComponentController : public virtual IBaseController {
public:
    virtual bool checkShow() = 0;
    virtual void component_hide() = 0;
    virtual void pre_component_show(const Value& params) = 0;
    virtual void post_component_show() = 0;
};

} // namespace wsp
