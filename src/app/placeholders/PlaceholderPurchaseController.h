#pragma once

#include <memory>

#include "core/BaseController.h"
#include "core/IPurchaseController.h"

namespace wsp {

class UserData;

// PLACEHOLDER for "purchase_controller" until the store exists. The pending check only writes a
// log line, as the shipped one does. A purchase is paid from the profile's money of the price's
// currency when it covers the price, and the success callback is called at once; otherwise the
// fail callback is (there is no bank to send the player to yet). The profile is the root model's
// unless one is given.
class PlaceholderPurchaseController : public BaseController, public IPurchaseController {
public:
    explicit PlaceholderPurchaseController(IBaseController* parent, UserData* user = nullptr)
        : BaseController(parent), _user(user) {}

    void checkPending() override;
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override;

    std::string_view logName() const { return "PlaceholderPurchaseController"; }

private:
    UserData* user();

    UserData* _user;
};

} // namespace wsp
