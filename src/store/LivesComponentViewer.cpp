/*
 * Puts the lives state its caller hands in onto the text fields, the heart and the plus sign.
 * switchMode sets the mode that setLivesTimer reads, so a change of mode reaches the plus sign
 * only with the next setLivesTimer. Parts the layout did not bind are skipped.
 */
#include "store/LivesComponentViewer.h"

#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/utils/TimeUtil.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

void LivesComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_LifeAmountTf", _LifeAmountTf);
    bindings.bind("_TimerTf", _TimerTf);
    bindings.bind("_lifeUnlim", _lifeUnlim);
    bindings.bind("_mapLifeBtn", _mapLifeBtn);
    bindings.bind("_shadow_plus", _shadow_plus);
}

// Without services or localization the key itself is returned, so the field still gets a text.
std::string LivesComponentViewer::text(const std::string& key, const Value::Array& values) const {
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key, values) : key;
}

void LivesComponentViewer::switchMode(std::string_view mode) {
    if (mode != LIMIT_LIVES && mode != UNLIMIT_LIVES) return;
    _mode = std::string(mode);
    const bool unlimited = _mode == UNLIMIT_LIVES;
    if (_LifeAmountTf) _LifeAmountTf->setVisible(!unlimited);
    if (_lifeUnlim) _lifeUnlim->setVisible(unlimited);
}

void LivesComponentViewer::setLivesTimer(std::int32_t lives, double time, bool hideButton) {
    const bool plus = _mode != UNLIMIT_LIVES && time > 0 && !hideButton;
    if (_mapLifeBtn) _mapLifeBtn->setVisible(plus);
    if (_shadow_plus) _shadow_plus->setVisible(plus);
    // Dropped while blocked, so touchability catches up at the first call after the block ends.
    setTouchable(plus);
    if (_LifeAmountTf) _LifeAmountTf->setText(std::to_string(lives));
    if (!_TimerTf) return;
    if (time <= 0) {
        _TimerTf->setText(text(FULL_TEXT));
        return;
    }
    // Rounds up, so 1500 ms reads as 2 s and a last 1 ms still as 1 s; the cap keeps the cast
    // below within the int32 range.
    const double seconds = std::min(std::ceil(time / 1000), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    if (localization != nullptr) _TimerTf->setText(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(seconds), *localization));
}

void LivesComponentViewer::setTouchable(bool value) {
    // Touch has to be turned off before blocked is set, since from then on both true and false are
    // dropped.
    if (blocked) return;
    BaseComponentViewer::setTouchable(value);
}

Point LivesComponentViewer::getHeartGlobalPosition() const {
    if (!_LifeAmountTf) return localToGlobal({0, 0});
    return _LifeAmountTf->localToGlobal({0, 0});
}

} // namespace wsp
