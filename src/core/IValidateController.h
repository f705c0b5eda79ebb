#pragma once

#include <string>

#include "core/IBaseController.h"
#include "platform/core/Value.h"

namespace wsp {

// The purchase validation: after a real-money purchase has been credited, its analytics record
// and the store's transaction id go to the game's validator. Nothing waits for the answer; a lost
// or refused report changes nothing in the game.
class IValidateController : public virtual IBaseController {
public:
    virtual void validateRealPurchase(const Value& purchaseData, const std::string& storeData) = 0;
};

} // namespace wsp
