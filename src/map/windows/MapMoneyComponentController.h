#pragma once

#include "store/MoneyComponentController.h"

namespace wsp {

// The cash counter on the map: a tap is ignored while the map screen takes no input, also when
// the counter stands in a level over the hidden map; otherwise, or with no map screen made, the
// counter's own tap runs. The purchase queue still opens the bank when cash is short.
class MapMoneyComponentController : public MoneyComponentController {
public:
    using MoneyComponentController::MoneyComponentController;

protected:
    void handler_bankTriggered() override;
};

} // namespace wsp
