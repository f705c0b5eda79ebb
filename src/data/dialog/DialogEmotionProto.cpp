/*
 * Binds an emotion's name and image to their configuration keys, through a table created once on
 * the first call.
 */
#include "data/dialog/DialogEmotionProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogEmotionProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("name", &DialogEmotionProto::_name),
                                          F::field("image", &DialogEmotionProto::_image)};
    return table;
}

} // namespace wsp
