/*
 * Maps the keys of one event group to its members and splits its comma-separated event list into
 * idents. The split runs anew on each call and stores nothing.
 */
#include "map/events/EventsGroupPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& EventsGroupPrototype::fields() {
    using F = SerializableFields;
    using M = EventsGroupPrototype;
    static const SerializableFields table{F::field("id", &M::_id),
                                          F::field("cooldownHours", &M::_cooldownHours),
                                          F::field("previousGroupIdent", &M::_previousGroupIdent),
                                          F::field("levelMin", &M::_levelMin),
                                          F::field("levelMax", &M::_levelMax),
                                          F::field("paidMin", &M::_paidMin),
                                          F::field("paidMax", &M::_paidMax),
                                          F::field("eventIdents", &M::_eventIdents),
                                          F::field("disableIfCloseToLastLevelBy", &M::_disableIfCloseToLastLevelBy)};
    return table;
}

// Spaces are kept, so "a, b" yields "a" and " b". For "a,,b" the starts are 0, 2 and 3: the second
// piece ends where it starts and is dropped, leaving "a" and "b".
std::vector<std::string> EventsGroupPrototype::eventIdentList() const {
    std::vector<std::string> idents;
    const std::string text = _eventIdents.value_or(std::string());
    std::size_t start = 0;
    // A trailing comma puts start at text.size(); that last empty piece adds nothing and the
    // missing comma ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) idents.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return idents;
}

} // namespace wsp
