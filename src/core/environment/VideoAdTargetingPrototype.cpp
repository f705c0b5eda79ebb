/*
 * Reads a placement's level and payment bounds and tests a player's numbers against them.
 */
#include "core/environment/VideoAdTargetingPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& VideoAdTargetingPrototype::fields() {
    using F = SerializableFields;
    using P = VideoAdTargetingPrototype;
    static const SerializableFields table{F::field("levelMin", &P::_levelMin), F::field("levelMax", &P::_levelMax),
                                          F::field("paidMin", &P::_paidMin), F::field("paidMax", &P::_paidMax)};
    return table;
}

// Both ranges must hold. With levels 10 to 20, 10 and 20 pass and 21 fails. A maximum of 0 is a
// real bound: `_paidMax` 0 admits only players who have paid nothing.
bool VideoAdTargetingPrototype::allows(double completedLevels, double paidCents) const {
    if (completedLevels < _levelMin) return false;
    if (_levelMax > -1 && completedLevels > _levelMax) return false;
    if (paidCents < _paidMin) return false;
    if (_paidMax > -1 && paidCents > _paidMax) return false;
    return true;
}

} // namespace wsp
