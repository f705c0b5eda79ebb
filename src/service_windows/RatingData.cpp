/*
 * Ties the rating settings to their configuration keys and decides from them whether a level or
 * quest may bring up a prompt.
 */
#include "service_windows/RatingData.h"

#include <algorithm>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& RatingData::fields() {
    using F = SerializableFields;
    // Built once, on the first call, and shared by all instances: it refers to members, not to one
    // object's values.
    static const SerializableFields table{F::field("inWork", &RatingData::_inWork),
                                          F::field("divideCoinsValue", &RatingData::_divideCoinsValue),
                                          F::field("importantQuests", &RatingData::_importantQuests),
                                          F::field("importantLevels", &RatingData::_importantLevels)};
    return table;
}

bool RatingData::checkLevelInImportant(std::string_view levelIdent) const {
    // The match is exact and case-sensitive, and an empty list matches nothing.
    return std::find(_importantLevels.begin(), _importantLevels.end(), levelIdent) != _importantLevels.end();
}

bool RatingData::afterLevelDue(bool answered, const std::optional<std::string>& levelIdent,
                               const std::optional<std::string>& endGameReason, std::int64_t stars) const {
    // An absent end reason never equals "win". With a divide of 50, a balance of 50 passes and 49
    // does not.
    return _inWork && !answered && levelIdent && endGameReason == "win" && stars >= _divideCoinsValue &&
           checkLevelInImportant(*levelIdent);
}

bool RatingData::checkQuestInImportant(std::string_view questIdent) const {
    return std::find(_importantQuests.begin(), _importantQuests.end(), questIdent) != _importantQuests.end();
}

} // namespace wsp
