#pragma once

#include "core/BaseController.h"
#include "core/IPurchaseController.h"
#include "core/Logger.h"

namespace wsp {

// PLACEHOLDER for "purchase_controller" until the store exists; the shipped controller's pending
// check only writes a log line too.
class PlaceholderPurchaseController : public BaseController, public IPurchaseController {
public:
    explicit PlaceholderPurchaseController(IBaseController* parent) : BaseController(parent) {}
    void checkPending() override { log("PlaceholderPurchaseController", "checkPending"); }
};

} // namespace wsp
