/*
 * Shows one reward as an icon and an amount. The reward's type drives both: iconName turns it into
 * a child name for init to look up, and init picks the matching way to write the amount.
 */
#include "store/sales/windows/SaleRewardControl.h"

#include <cmath>
#include <limits>

#include "core/utils/TimeUtil.h"
#include "data/RewardPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {
// Escaped bytes keep this prefix independent of the encoding the source is saved in.
constexpr const char* TIMES = "\xC3\x97";

// Rounds halves away from zero, so 2.5 gives "3". The clamp comes before the cast because
// converting a double outside the int32 range is undefined.
std::string whole(double value) {
    const double clipped = std::min(std::max(std::round(value), static_cast<double>(std::numeric_limits<std::int32_t>::min())),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return std::to_string(static_cast<std::int32_t>(clipped));
}
} // namespace

void SaleRewardControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_tfCount", _tfCount);
    bindings.bind("_layout", _layout);
    bindings.bind("_background", _background);
}

std::string SaleRewardControl::iconName(const RewardPrototype& reward) {
    const std::string type = reward.getType().value_or("");
    const std::string subtype = reward.getSubtype().value_or("");
    if (type == "booster") return "_booster_" + subtype;
    if (type == "start_booster") return "_sale_autumn_start_booster_" + subtype;
    if (type == "unlim") return "_unlim";
    return "_";
}

void SaleRewardControl::init(const RewardPrototype& reward, const ILocalization& localization) {
    // Hiding every icon first means a tile that is filled again shows at most one.
    if (_layout) {
        for (int i = 0; i < _layout->numChildren(); ++i) _layout->getChildAt(i)->setVisible(false);
    }
    const std::string type = reward.getType().value_or("");
    if (_tfCount) {
        if (type == "booster" || type == "start_booster") {
            _tfCount->setText(TIMES + whole(reward.getValue()));
        } else if (type == "unlim") {
            const double ms = std::min(std::max(reward.getValue(), 0.0), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
            _tfCount->setText(TimeUtil::formatUnlimValueToTime(static_cast<std::int32_t>(ms), localization));
        }
    }
    if (_layout) {
        // A name with no matching child leaves all icons hidden.
        if (DisplayObject* icon = _layout->getChildByName(iconName(reward))) icon->setVisible(true);
    }
}

Rectangle SaleRewardControl::getBounds(const DisplayObject* targetSpace) const {
    // A background that is unbound or detached cannot measure the tile, so the base bounds serve
    // instead.
    if (_background && _background->parent() != nullptr) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
