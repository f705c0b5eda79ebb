#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/sales/windows/SalePuzzlePaidControl.h"

namespace wsp {

class SaleRewardControl;

// A piece of a puzzle sale bought with real money: discount, the pack's cash, the store price on
// its buy button, the product's picture and its reward tiles.
// Once taken it shows only its piece of the picture; its `_buyButton` reports "pressed" until then.
class SalePuzzleRealControl : public SalePuzzlePaidControl {
public:
    static constexpr const char* CLASS_NAME = "SalePuzzleRealControl";

    explicit SalePuzzleRealControl(const ControlArgs& args) : SalePuzzlePaidControl(args) {}

    void init(const std::string& discount, const std::string& count, const std::string& price,
              std::shared_ptr<SaleProductPrototype> product, const std::vector<std::shared_ptr<SaleRewardControl>>& rewards,
              bool taken, std::shared_ptr<DisplayObject> picture, std::shared_ptr<DisplayObject> piece);
};

} // namespace wsp
