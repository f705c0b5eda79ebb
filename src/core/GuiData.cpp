/*
 * Maps the two configuration names to GuiData's lists in one static table, built on first use and
 * shared by every instance.
 */
#include "core/GuiData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& GuiData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("startComponents", &GuiData::_startComponents),
                                          F::readOnlyField("cashIconValues", &GuiData::_cashIconValues)};
    return table;
}

} // namespace wsp
