#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class ILocalization;
class RewardPrototype;
class TextField;

// One reward tile of the sale windows: the icon of the reward's kind (a child of `_layout`
// named "_" + kind, all others hidden) and its amount. Kinds without an icon leave the layout's
// amount text. The tile measures by its `_background`, so what its icons do never moves a row.
class SaleRewardControl : public BaseControl {
public:
    static constexpr const char* CLASS_NAME = "SaleRewardControl";

    explicit SaleRewardControl(const ControlArgs& args) : BaseControl(args) {}

    void init(const RewardPrototype& reward, const ILocalization& localization);
    // The icon's child name "init" shows for a reward ("_" for kinds without one).
    static std::string iconName(const RewardPrototype& reward);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<TextField>& countText() const { return _tfCount; }
    const std::shared_ptr<DisplayObjectContainer>& icons() const { return _layout; }

private:
    std::shared_ptr<TextField> _tfCount;
    std::shared_ptr<DisplayObjectContainer> _layout;
    std::shared_ptr<DisplayObject> _background;
};

} // namespace wsp
