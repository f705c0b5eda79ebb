/*
 * Binds a trigger's two fields and splits its flags into type and kind on request.
 */
#include "level/tutorial/TutorialTriggerData.h"

#include "core/model/SerializableFields.h"
#include "level/tutorial/masks/TutorialTriggerDataMasks.h"

namespace wsp {

const SerializableFields& TutorialTriggerData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("flags", &TutorialTriggerData::_flags),
                                          F::field("value", &TutorialTriggerData::_value)};
    return table;
}

// Worked out from _flags on each call: flags 33 (0x21) give type 1 and kind 2.
std::uint32_t TutorialTriggerData::type() const { return TutorialTriggerDataMasks::getType(_flags); }
std::uint32_t TutorialTriggerData::kind() const { return TutorialTriggerDataMasks::getId(_flags); }

} // namespace wsp
