/*
 * Maps a chapter's serialized keys to its members and answers whether a quest belongs to the
 * chapter.
 */
#include "map/ChapterPrototype.h"

#include <algorithm>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& ChapterPrototype::fields() {
    using F = SerializableFields;
    using M = ChapterPrototype;
    static const SerializableFields table{F::field("ident", &M::_ident), F::field("description", &M::_description),
                                          F::field("isComingSoon", &M::_isComingSoon),
                                          F::readOnlyField("quests", &M::_quests),
                                          F::readOnlyField("rewards", &M::_rewards)};
    return table;
}

bool ChapterPrototype::hasQuestByIdent(std::string_view questIdent) const {
    // A linear search by exact, case-sensitive text; an empty quest list gives false. An ident
    // that is only the beginning of a listed one does not match.
    return std::find(_quests.begin(), _quests.end(), questIdent) != _quests.end();
}

} // namespace wsp
