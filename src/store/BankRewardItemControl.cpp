/*
 * Shows one reward by hiding all icons, then lighting the one that matches the reward's type and
 * subtype and writing its amount or duration. The icons sit in one flat array, so each type is an
 * offset into it.
 */
#include "store/BankRewardItemControl.h"

#include <cmath>

#include "core/utils/TimeUtil.h"
#include "data/RewardPrototype.h"
#include "platform/display/DisplayObject.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

// The order is the index into _icons: START_BOOSTERS and UNLIM below must follow any change here.
constexpr const char* ICON_NAMES[] = {"_booster_1",       "_booster_2",       "_booster_3",       "_booster_4",   "_booster_5",
                                      "_start_booster_1", "_start_booster_2", "_start_booster_3", "_heart_unlim"};
constexpr std::size_t START_BOOSTERS = 5;
constexpr std::size_t UNLIM = 8;

std::string count(double value) {
    // Rounds to the nearest whole number, so 2.5 gives "3"; NaN and infinity have no integer
    // result and give "0".
    return std::isfinite(value) ? std::to_string(std::llround(value)) : std::string("0");
}

} // namespace

void BankRewardItemControl::bindParts(LayoutBindings& bindings) {
    for (std::size_t i = 0; i < _icons.size(); ++i) bindings.bind(ICON_NAMES[i], _icons[i]);
    bindings.bind("_valueTF", _valueTF);
}

void BankRewardItemControl::setRewardProto(const RewardPrototype& reward, const ILocalization* localization) {
    for (const auto& icon : _icons) {
        if (icon) icon->setVisible(false);
    }
    const std::string type = reward.getType().value_or("");
    const std::string subtype = reward.getSubtype().value_or("");
    // Subtypes count from 1: start booster "2" lights index 5 + 2 - 1 = 6, "_start_booster_2". A
    // subtype that matches no number lights nothing.
    auto show = [this](std::size_t first, std::size_t size, const std::string& which) {
        for (std::size_t k = 1; k <= size; ++k) {
            if (which == std::to_string(k) && _icons[first + k - 1]) _icons[first + k - 1]->setVisible(true);
        }
    };
    std::string text;
    if (type == "booster") {
        show(0, 5, subtype);
        text = "×  " + count(reward.getValue());
    } else if (type == "start_booster") {
        show(START_BOOSTERS, 3, subtype);
        text = "×  " + count(reward.getValue());
    } else if (type == "unlim") {
        if (_icons[UNLIM]) _icons[UNLIM]->setVisible(true);
        const double ms = std::isfinite(reward.getValue()) ? reward.getValue() : 0;
        text = "× " + (localization != nullptr ? TimeUtil::formatUnlimValueToTime(static_cast<std::int32_t>(ms), *localization) : std::string());
    }
    // Set even when empty, so a reused control drops the previous reward's text.
    if (_valueTF) _valueTF->setText(text);
}

} // namespace wsp
