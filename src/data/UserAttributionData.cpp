/*
 * Lists the six text fields of the attribution record under their serialized names.
 */
#include "data/UserAttributionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserAttributionData::fields() {
    using F = SerializableFields;
    using A = UserAttributionData;
    // "adid" and "ad_id" are separate keys with separate members; swapping them would load each
    // text into the other's place.
    static const SerializableFields table{F::field("campaign", &A::_campaign), F::field("adgroup", &A::_adgroup),
                                          F::field("creative", &A::_creative), F::field("network", &A::_network),
                                          F::field("adid", &A::_adid),         F::field("ad_id", &A::_adId)};
    return table;
}

} // namespace wsp
