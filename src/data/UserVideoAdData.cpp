/*
 * Names the three values of a video-ad record that take part in serialization; the linked settings
 * object is left out of the table.
 */
#include "data/UserVideoAdData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserVideoAdData::fields() {
    using F = SerializableFields;
    // Attempts are bound as a count and the cool-down as a time, matching their use as a step
    // number and a moment.
    static const SerializableFields table{F::field("typeVideo", &UserVideoAdData::_typeVideo),
                                          F::countField("attempts", &UserVideoAdData::_attempts),
                                          F::timeField("coolDown", &UserVideoAdData::_coolDown)};
    return table;
}

} // namespace wsp
