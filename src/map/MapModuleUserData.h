#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UserData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/events/EventData.h"
#include "map/events/EventsGroupData.h"

namespace wsp {

// The saved profile of the map game: the platform's profile plus the current chapter and map
// part, the issued quests, the chosen decor variants, the timed-event groups and the event issue
// counters. Decor choices and counters are stored flat, as the state file keeps them: triples
// (map part, item, variant) and pairs (ident, count).
//
// Every map key is named at construction, so a profile read from a state without them (one
// saved before the map records existed) writes them back with the start values of a new player
// instead of dropping them. Reading cuts a flat list at its first broken triple or pair, logged,
// so one bad entry never shifts the rest. The entered event map and the live ruler, safe and
// level-cap events are run-time references, never saved.
class MapModuleUserData : public UserData {
public:
    static constexpr char START_CHAPTER[] = "chapter_1";
    static constexpr char START_MAP[] = "map_intro";
    static constexpr char START_QUEST[] = "quest_tree_1";

    explicit MapModuleUserData(CurrentGameData::GuidSource createGuid = {});

    std::string_view fullClassName() const override { return "wsp::MapModuleUserData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    void readExternal(const Value& source) override;

    const std::optional<std::string>& m_currentChapter() const { return _currentChapter; }
    void m_currentChapter(ModelAccessLevel::Key, std::optional<std::string> chapter) { _currentChapter = std::move(chapter); }
    const std::optional<std::string>& m_currentMapIdent() const { return _currentMapIdent; }
    void m_currentMapIdent(ModelAccessLevel::Key, std::optional<std::string> map) { _currentMapIdent = std::move(map); }
    UserQuestsCollectionData& getQuestsCollection() const { return *_questsCollectionData; }
    const std::vector<std::shared_ptr<EventsGroupData>>& m_eventsGroups() const { return _eventGroupsList; }
    std::vector<std::shared_ptr<EventsGroupData>>& m_eventsGroups(ModelAccessLevel::Key) { return _eventGroupsList; }
    const std::vector<Value>& decorChoiceArray() const { return _decorChoiceArray; }
    const std::vector<Value>& eventIssueCountersUnique() const { return _eventIssueCountersUnique; }
    const std::vector<Value>& eventIssueCountersShared() const { return _eventIssueCountersShared; }

    // The number after "chapter_"; 0 for none, for another shape and for a piece that is no number.
    std::int32_t getNumberCurrentChapter() const;

    // The variant of the first triple of (map, item); -1 when there is none.
    std::int32_t getDecorVariant(std::string_view map, std::string_view item) const;
    void setDecorVariant(ModelAccessLevel::Key, std::string_view map, std::string_view item, std::int32_t variant);

    // True when some quest is open and the player has stars.
    bool checkExistsQuestAndCoin() const;
    std::int32_t getCountQuestsOnUser() const;
    // True only for a player before the first quest's start scenario: one quest, in "start".
    bool checkStartQuest() const;

    std::shared_ptr<EventData> getEvenBySharedIdent(std::string_view sharedIdent) const;
    std::shared_ptr<EventData> getEvenByIdent(std::string_view eventIdent) const;
    std::shared_ptr<EventsGroupData> getEventGroupByType(std::string_view type, bool allowCompleted = true) const;
    std::shared_ptr<EventData> getEventByType(std::string_view type, bool allowCompleted = true) const;
    std::shared_ptr<EventsGroupData> getEvenGroupByIdent(std::string_view ident) const;

    bool haveEventUniqId(std::string_view ident) const;
    bool haveEventSharedId(std::string_view ident) const;
    // A read of an ident not counted yet counts it once and answers 1.
    std::int32_t getEventUniqIssueCount(ModelAccessLevel::Key, std::string_view protoIdent);
    std::int32_t getEventSharedIssueCount(ModelAccessLevel::Key, std::string_view sharedIdent);
    void incrementEventUniqIssueCount(ModelAccessLevel::Key, std::string_view protoIdent);
    void incrementEventSharedIssueCount(ModelAccessLevel::Key, std::string_view sharedIdent);

    // Run time only.
    std::shared_ptr<EventData> enteredMapEvent;
    std::shared_ptr<EventData> rulerEvent;
    std::shared_ptr<EventData> safeEvent;
    std::shared_ptr<EventData> levelCapEventEntered;

private:
    void cutBrokenTail(std::vector<Value>& list, std::string_view key, bool triples);

    std::optional<std::string> _currentChapter = std::string(START_CHAPTER);
    std::optional<std::string> _currentMapIdent = std::string(START_MAP);
    std::shared_ptr<UserQuestsCollectionData> _questsCollectionData = std::make_shared<UserQuestsCollectionData>();
    std::vector<Value> _decorChoiceArray;
    std::vector<std::shared_ptr<EventsGroupData>> _eventGroupsList;
    std::vector<Value> _eventIssueCountersUnique;
    std::vector<Value> _eventIssueCountersShared;
    std::int32_t _currentRewardDay = 0;
    std::int32_t _previousLoginDayStamp = 0;
    std::optional<std::string> _notTakenDailyRewardIdent;
};

} // namespace wsp
