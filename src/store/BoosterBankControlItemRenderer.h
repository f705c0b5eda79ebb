#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/BaseBankControlItemRenderer.h"

namespace wsp {

class BankPackProto;
class BankRewardItemControl;
class DisplayObjectContainer;
class TextField;

// The row of a pack that adds boosters, start boosters or unlimited lives to its cash
// ("control_booster_bank"): the pack's picture (one of "pack_1" to "pack_6"), its title, one
// reward item per reward that is not cash, and the novice frame and sale badge of a novice
// pack or the badge of a hit. Reward items are made through the window's layout builder,
// handed in as a maker, so the row needs no builder of its own.
class BoosterBankControlItemRenderer : public BaseBankControlItemRenderer {
public:
    static constexpr const char* CONTROL_NAME = "control_booster_bank";
    static constexpr int PICTURES = 6;
    static constexpr double ITEM_GAP = 8;

    using Maker = std::function<std::shared_ptr<BaseControl>(const std::string& controlName)>;

    explicit BoosterBankControlItemRenderer(const ControlArgs& args) : BaseBankControlItemRenderer(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void init(std::shared_ptr<IBankProductData> product) override;
    void initRewardItems(const Maker& make, const BankPackProto& pack);

    const std::vector<std::shared_ptr<BankRewardItemControl>>& rewardItems() const { return _items; }
    const std::shared_ptr<DisplayObject>& noviceFrame() const { return _noviceFrame; }
    const std::shared_ptr<DisplayObject>& saleBadge() const { return _saleContainer; }
    const std::shared_ptr<DisplayObject>& hitBadge() const { return _hitContainer; }
    const std::shared_ptr<TextField>& title() const { return _title; }

private:
    std::shared_ptr<DisplayObject> _noviceFrame;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<DisplayObjectContainer> _itemsContainer;
    std::shared_ptr<DisplayObject> _saleContainer;
    std::shared_ptr<DisplayObject> _hitContainer;
    std::vector<std::shared_ptr<BankRewardItemControl>> _items;
};

} // namespace wsp
