#include "data/UserVideoAdCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserVideoAdCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("videoAdSettings", &UserVideoAdCollectionData::_videoAdSettings)};
    return table;
}

} // namespace wsp
