#pragma once

#include <string_view>

#include "core/BaseController.h"

namespace wsp {

class SaleController;

// A small controller that announces "activateTrigger" when its condition comes about; the sale
// item that made it listens. Made with the sale controller as parent, not through the registry,
// and silent until the controller initialises it, so a sale left dormant by a draw never fires.
class BaseSaleTrigger : public BaseController {
public:
    explicit BaseSaleTrigger(SaleController* parent);

    virtual void init() {}
    void dispatch();
    std::string_view logName() const { return "BaseSaleTrigger"; }

protected:
    SaleController* saleController() const { return _saleController; }

private:
    SaleController* _saleController;
};

} // namespace wsp
