#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/components/BaseControl.h"

namespace wsp {

class DisplayObject;
class ILocalization;
class RewardPrototype;
class TextField;

// One reward of a bank pack beside its cash ("control_bank_reward_item"): the icon of the
// booster, start booster or unlimited lives it gives and its count ("×  2") or, for unlimited
// lives, its time in one unit ("× 3h"). A reward of another kind shows neither icon nor text.
class BankRewardItemControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_bank_reward_item";

    explicit BankRewardItemControl(const ControlArgs& args) : BaseControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void setRewardProto(const RewardPrototype& reward, const ILocalization* localization);

    // The nine icons in the order booster 1..5, start booster 1..3, unlimited lives.
    const std::array<std::shared_ptr<DisplayObject>, 9>& icons() const { return _icons; }
    const std::shared_ptr<TextField>& valueText() const { return _valueTF; }

private:
    std::array<std::shared_ptr<DisplayObject>, 9> _icons;
    std::shared_ptr<TextField> _valueTF;
};

} // namespace wsp
