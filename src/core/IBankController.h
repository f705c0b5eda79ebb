#pragma once

#include <functional>

#include "core/IBaseController.h"

namespace wsp {

// The bank controller, as start-up sees it: loading the store's products, then onComplete.
class IBankController : public virtual IBaseController {
public:
    virtual void loadExternalProducts(std::function<void()> onComplete) = 0;
};

} // namespace wsp
