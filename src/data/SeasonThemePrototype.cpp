/*
 * Maps a theme's ident and its four date numbers to their keys. The numbers start at 0, which is
 * no month or day of the calendar.
 */
#include "data/SeasonThemePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SeasonThemePrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{
        F::field("ident", &SeasonThemePrototype::_ident), F::field("startMonth", &SeasonThemePrototype::_startMonth),
        F::field("startDay", &SeasonThemePrototype::_startDay), F::field("endMonth", &SeasonThemePrototype::_endMonth),
        F::field("endDay", &SeasonThemePrototype::_endDay)};
    return table;
}

} // namespace wsp
