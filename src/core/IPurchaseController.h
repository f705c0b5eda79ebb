#pragma once

#include "core/IBaseController.h"

namespace wsp {

// The store's purchase controller, as start-up sees it: the check of purchases left pending.
class IPurchaseController : public virtual IBaseController {
public:
    virtual void checkPending() = 0;
};

} // namespace wsp
