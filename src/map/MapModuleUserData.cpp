/*
 * Loads, repairs and queries the saved profile of the map game. readExternal lets the base class
 * read first, gives a profile without quests its first one, and cuts each flat list back to its
 * whole records. The lookups then step through those lists by a fixed width, so whatever adds to
 * them must add whole records. Event lookups scan the groups in list order and return the first
 * match.
 */
#include "map/MapModuleUserData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Logger.h"
#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"
#include "map/QuestState.h"

namespace wsp {

namespace {

// The count after the ident in a flat pair list, or none.
Value* countOf(std::vector<Value>& pairs, std::string_view ident) {
    // Steps by two so that only ident positions are compared; the bound keeps an ident with no
    // count behind it from matching. The returned pointer holds only until the list grows.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i].isString() && pairs[i].asString() == ident) return &pairs[i + 1];
    }
    return nullptr;
}

bool hasIdent(const std::vector<Value>& pairs, std::string_view ident) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i].isString() && pairs[i].asString() == ident) return true;
    }
    return false;
}

// An unlisted ident is appended with 1, the same entry a first increment leaves. So a read
// followed by an increment stores 2, while an increment followed by a read gives 1.
std::int32_t readCount(std::vector<Value>& pairs, std::string_view ident) {
    if (Value* count = countOf(pairs, ident)) return fieldconversion::toInt32(*count);
    pairs.emplace_back(std::string(ident));
    pairs.emplace_back(1);
    return 1;
}

// The cap also matters for the next load: cutBrokenTail takes a count above MAX_COUNT as broken
// and would drop it with everything behind it.
void increment(std::vector<Value>& pairs, std::string_view ident) {
    if (Value* count = countOf(pairs, ident)) {
        // Held at the most a count holds rather than wrapped.
        *count = Value(std::min(fieldconversion::toNumber(*count) + 1, SerializableFields::MAX_COUNT));
        return;
    }
    pairs.emplace_back(std::string(ident));
    pairs.emplace_back(1);
}

} // namespace

// The names repeat the keys that fields() adds to the base table; a key added there needs its name
// here too.
MapModuleUserData::MapModuleUserData(CurrentGameData::GuidSource createGuid) : UserData(std::move(createGuid)) {
    for (const char* name : {"eventGroupsList", "eventIssueCountersUnique", "eventIssueCountersShared", "currentChapter",
                             "currentMapIdent", "questsCollectionData", "decorChoiceArray", "currentRewardDay",
                             "previousLoginDayStamp", "notTakenDailyRewardIdent"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& MapModuleUserData::fields() {
    using F = SerializableFields;
    using M = MapModuleUserData;
    static const SerializableFields table{UserData::fields(),
                                          {F::field("currentChapter", &M::_currentChapter),
                                           F::field("currentMapIdent", &M::_currentMapIdent),
                                           F::readOnlyField("questsCollectionData", &M::_questsCollectionData),
                                           F::readOnlyField("decorChoiceArray", &M::_decorChoiceArray),
                                           F::readOnlyField("eventGroupsList", &M::_eventGroupsList),
                                           F::readOnlyField("eventIssueCountersUnique", &M::_eventIssueCountersUnique),
                                           F::readOnlyField("eventIssueCountersShared", &M::_eventIssueCountersShared),
                                           F::countField("currentRewardDay", &M::_currentRewardDay),
                                           F::countField("previousLoginDayStamp", &M::_previousLoginDayStamp),
                                           F::field("notTakenDailyRewardIdent", &M::_notTakenDailyRewardIdent)}};
    return table;
}

void MapModuleUserData::readExternal(const Value& source) {
    // The base read comes first, because the steps below test and trim what it has read.
    UserData::readExternal(source);
    // A profile saved before it had quests is a player at the first quest.
    if (!source["questsCollectionData"].isObject() && _questsCollectionData->length() == 0) {
        // The default goes through the collection's own read, as a saved one would: a single quest
        // in the start state, which is the shape checkStartQuest looks for.
        _questsCollectionData->readExternal(Value::object(
            {{"userQuests", Value::array({Value::object({{"ident", START_QUEST}, {"state", QuestState::START}})})}}));
    }
    // Once the decor list is trimmed, the decor lookups can call asString on the first two values
    // of a triple without asking for their type.
    cutBrokenTail(_decorChoiceArray, "decorChoiceArray", true);
    cutBrokenTail(_eventIssueCountersUnique, "eventIssueCountersUnique", false);
    cutBrokenTail(_eventIssueCountersShared, "eventIssueCountersShared", false);
}

// Keeps the longest run of good records from the front. For the pairs "a", 1, "b", -1, "c", 2 the
// scan stops at 2 and the last four values go, the good "c" pair among them.
void MapModuleUserData::cutBrokenTail(std::vector<Value>& list, std::string_view key, bool triples) {
    const std::size_t width = triples ? 3 : 2;
    std::size_t whole = 0;
    // A leftover shorter than one record fails this test, so it is never read and falls into the
    // dropped tail.
    while (whole + width <= list.size()) {
        // A count or a decor variant: a whole number from 0 to what a count holds.
        const Value& number = list[whole + width - 1];
        // isNumber stands before asNumber so that other types are not read as numbers. NaN fails
        // the comparison with 0, and 1.5 fails the trunc test.
        bool good = list[whole].isString() && number.isNumber() && number.asNumber() >= 0 &&
                    number.asNumber() <= SerializableFields::MAX_COUNT && std::trunc(number.asNumber()) == number.asNumber();
        if (triples) good = good && list[whole + 1].isString();
        if (!good) break;
        whole += width;
    }
    if (whole == list.size()) return;
    // The log entry copies the tail, so it has to be made before the resize destroys it.
    log(*this, "'" + std::string(key) + "' is broken at entry " + std::to_string(whole) + ", the rest of it is dropped:",
        Value(Value::Array(list.begin() + static_cast<std::ptrdiff_t>(whole), list.end())));
    list.resize(whole);
}

// Exactly one underscore with a whole number behind it is accepted: "chapter_12" gives 12, while
// "chapter", "chapter_" and "chapter_1_2" give 0.
std::int32_t MapModuleUserData::getNumberCurrentChapter() const {
    if (!_currentChapter) return 0;
    const std::string& text = *_currentChapter;
    const std::size_t bar = text.find('_');
    if (bar == std::string::npos || text.find('_', bar + 1) != std::string::npos) return 0;
    const std::string piece = text.substr(bar + 1);
    std::int32_t number = 0;
    // from_chars stops at the first character that does not fit and reports no error, so the end
    // is compared too, which turns "1a" into 0. A number too large for 32 bits comes back as an
    // error.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) return 0;
    return number;
}

// A variant that passed the check on reading is 0 or more, so -1 cannot be mistaken for a loaded
// one.
std::int32_t MapModuleUserData::getDecorVariant(std::string_view map, std::string_view item) const {
    for (std::size_t i = 0; i + 2 < _decorChoiceArray.size(); i += 3) {
        if (_decorChoiceArray[i].asString() == map && _decorChoiceArray[i + 1].asString() == item) {
            return fieldconversion::toInt32(_decorChoiceArray[i + 2]);
        }
    }
    return -1;
}

// Overwrites the first matching triple, which is the one getDecorVariant finds, so the new variant
// is seen at once.
void MapModuleUserData::setDecorVariant(ModelAccessLevel::Key, std::string_view map, std::string_view item,
                                        std::int32_t variant) {
    for (std::size_t i = 0; i + 2 < _decorChoiceArray.size(); i += 3) {
        if (_decorChoiceArray[i].asString() == map && _decorChoiceArray[i + 1].asString() == item) {
            _decorChoiceArray[i + 2] = Value(variant);
            return;
        }
    }
    // All three values are appended together in this order; one missing would shift every later
    // triple.
    _decorChoiceArray.emplace_back(std::string(map));
    _decorChoiceArray.emplace_back(std::string(item));
    _decorChoiceArray.emplace_back(variant);
}

bool MapModuleUserData::checkExistsQuestAndCoin() const { return getCountQuestsOnUser() > 0 && coinValue() > 0; }

// Null entries are passed over, and a quest without a state is judged by the empty string.
std::int32_t MapModuleUserData::getCountQuestsOnUser() const {
    std::int32_t open = 0;
    for (const auto& quest : _questsCollectionData->m_userQuests()) {
        if (quest && QuestState::isOpen(quest->m_state().value_or(std::string()))) ++open;
    }
    return open;
}

// The size includes null entries, so the front one is tested before use. An unset state compares
// unequal to START.
bool MapModuleUserData::checkStartQuest() const {
    const auto& quests = _questsCollectionData->m_userQuests();
    return quests.size() == 1 && quests.front() && quests.front()->m_state() == QuestState::START;
}

std::shared_ptr<EventData> MapModuleUserData::getEvenBySharedIdent(std::string_view sharedIdent) const {
    for (const auto& group : _eventGroupsList) {
        // The conditional yields a shared_ptr of its own, which the reference keeps alive for this
        // pass of the loop.
        const auto& event = group ? group->m_eventData() : nullptr;
        if (event && event->m_proto() && event->m_proto()->m_sharedIdent() == sharedIdent) return event;
    }
    return nullptr;
}

std::shared_ptr<EventData> MapModuleUserData::getEvenByIdent(std::string_view eventIdent) const {
    for (const auto& group : _eventGroupsList) {
        const auto& event = group ? group->m_eventData() : nullptr;
        if (event && event->m_proto() && event->m_proto()->m_ident() == eventIdent) return event;
    }
    return nullptr;
}

std::shared_ptr<EventsGroupData> MapModuleUserData::getEventGroupByType(std::string_view type, bool allowCompleted) const {
    for (const auto& group : _eventGroupsList) {
        const auto& event = group ? group->m_eventData() : nullptr;
        if (!event || !event->m_proto() || event->m_proto()->m_type() != type) continue;
        // A completed event is skipped without ending the search. With a completed A before an
        // open B of the same type, allowCompleted gives A's group, and without it B's.
        if (!allowCompleted && event->m_completed()) continue;
        return group;
    }
    return nullptr;
}

std::shared_ptr<EventData> MapModuleUserData::getEventByType(std::string_view type, bool allowCompleted) const {
    const auto group = getEventGroupByType(type, allowCompleted);
    // A group found by type has an event, so null here means that no group matched.
    return group ? group->m_eventData() : nullptr;
}

// Compares the group's own id, so a group that holds no event can be found as well.
std::shared_ptr<EventsGroupData> MapModuleUserData::getEvenGroupByIdent(std::string_view ident) const {
    for (const auto& group : _eventGroupsList) {
        if (group && group->m_groupId() == ident) return group;
    }
    return nullptr;
}

// These two checks add nothing to the lists, so they can tell an ident never counted from one
// counted once.
bool MapModuleUserData::haveEventUniqId(std::string_view ident) const { return hasIdent(_eventIssueCountersUnique, ident); }
bool MapModuleUserData::haveEventSharedId(std::string_view ident) const {
    return hasIdent(_eventIssueCountersShared, ident);
}

// Not const, because the first read stores the ident. Ask haveEventUniqId before this call, since
// afterwards it answers true.
std::int32_t MapModuleUserData::getEventUniqIssueCount(ModelAccessLevel::Key, std::string_view protoIdent) {
    return readCount(_eventIssueCountersUnique, protoIdent);
}
std::int32_t MapModuleUserData::getEventSharedIssueCount(ModelAccessLevel::Key, std::string_view sharedIdent) {
    return readCount(_eventIssueCountersShared, sharedIdent);
}
void MapModuleUserData::incrementEventUniqIssueCount(ModelAccessLevel::Key, std::string_view protoIdent) {
    increment(_eventIssueCountersUnique, protoIdent);
}
void MapModuleUserData::incrementEventSharedIssueCount(ModelAccessLevel::Key, std::string_view sharedIdent) {
    increment(_eventIssueCountersShared, sharedIdent);
}

} // namespace wsp
