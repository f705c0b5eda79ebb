#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/sales/windows/SalePuzzlePaidControl.h"

namespace wsp {

class SaleRewardControl;

// A piece of a puzzle sale bought with in-game cash: discount, the cash price on its buy button and
// all its reward tiles.
// Once taken it shows only its piece of the picture; its `_buyButton` reports "pressed" until then.
class SalePuzzleVirtualControl : public SalePuzzlePaidControl {
public:
    static constexpr const char* CLASS_NAME = "SalePuzzleVirtualControl";

    explicit SalePuzzleVirtualControl(const ControlArgs& args) : SalePuzzlePaidControl(args) {}

    void init(const std::string& discount, const std::string& price, std::shared_ptr<SaleProductPrototype> product,
              const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken, std::shared_ptr<DisplayObject> piece);
};

} // namespace wsp
