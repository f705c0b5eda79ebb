/*
 * Carries an older profile over to the current base state when the saved version is behind. The
 * base resolver does the loading and saving and calls back into needDropState and doMerge. merge
 * starts from the new state, takes over the player's values through two UserData models, and keeps
 * the map's records, which the models do not hold, in a separate output tree. Levels are replayed
 * along the current level chain, and quests are rebuilt from the number of stars the player had
 * spent. The models are written into the output last, after the quest step may have returned stars
 * as coins.
 */
#include "data/state/WispendaleStateResolver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/Logger.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/UserData.h"
#include "data/UserLevelData.h"
#include "data/UserSaleData.h"

namespace wsp {

namespace {

constexpr const char* COMPLETED = "completed";

// Keys of the map's records, which the profile model does not hold: carried as saved.
constexpr const char* MAP_KEYS[] = {"currentRewardDay",  "previousLoginDayStamp", "notTakenDailyRewardIdent",
                                    "currentMapIdent",   "currentChapter",        "decorChoiceArray",
                                    "questsCollectionData", "eventGroupsList",    "eventIssueCountersShared",
                                    "eventIssueCountersUnique"};

// The state without the map's keys, for the platform's profile, which would warn about each.
Value withoutMapKeys(const Value& state) {
    Value copy = state;
    // A value that is not an object has no keys to erase and is handed on as it is.
    if (!copy.isObject()) return copy;
    for (const char* name : MAP_KEYS) copy.objectRef().erase(name);
    // This key is hidden from the model as well, but it is not in MAP_KEYS, so merge does not copy
    // it into the output with the others.
    copy.objectRef().erase("eventsList");
    return copy;
}

const Value& userQuests(const Value& state) { return state["questsCollectionData"]["userQuests"]; }

// The decor choice of (map, item): the variant of its first triple, -1 when none.
double decorChoice(const Value& triples, const std::string& map, const std::string& item) {
    const auto& a = triples.asArray();
    // The array is flat, three entries to a choice: map, item, variant. Testing i + 2 ignores an
    // incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        if (a[i].asString() == map && a[i + 1].asString() == item) return a[i + 2].asNumber(-1);
    }
    return -1;
}

// Overwrites the first matching triple or appends a new one, so setting the same pair twice adds
// no second triple. Anything but an array is replaced by an empty array first.
void setDecorChoice(Value& triples, const std::string& map, const std::string& item, double variant) {
    if (!triples.isArray()) triples = Value::array();
    auto& a = triples.arrayRef();
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        if (a[i].asString() == map && a[i + 1].asString() == item) {
            a[i + 2] = variant;
            return;
        }
    }
    a.push_back(map);
    a.push_back(item);
    a.push_back(variant);
}

// Casting a double outside the int range is undefined, so the value is limited first: 3e9 gives
// 2147483647. NaN and the infinities give 0.
std::int32_t clampToInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

// The quest records of the new profile, in list order; a lookup takes the first of an ident.
struct WispendaleStateResolver::Quests {
    Value::Array records;

    // The pointer goes into records, so it must not be kept across add or an erase.
    Value* find(const std::string& ident) {
        for (Value& r : records) {
            if (r["ident"].asString() == ident) return &r;
        }
        return nullptr;
    }
    bool has(const std::string& ident) { return find(ident) != nullptr; }
    // A quest without a record counts as not completed.
    bool completed(const std::string& ident) {
        const Value* r = find(ident);
        return r != nullptr && (*r)["state"].asString() == COMPLETED;
    }
    void set(const std::string& ident, const std::string& state) {
        if (Value* r = find(ident)) {
            r->set("state", state);
        } else {
            add(ident, state);
        }
    }
    // Does not look for an existing record; callers check with has or find first, or a later
    // lookup would not see the second one.
    void add(const std::string& ident, const std::string& state) {
        records.push_back(Value::object({{"ident", ident}, {"state", state}}));
    }
};

WispendaleStateResolver::WispendaleStateResolver(IStateResolver& baseStateResolver, const MigrationGameData& gameData)
    : _baseStateResolver(baseStateResolver), _gameData(gameData) {}

// The drop and merge policies passed in by the caller are ignored; this class supplies its own.
// The lambda holds this, so the resolver has to live until the base resolver has finished with it.
void WispendaleStateResolver::resolveState(ISystemController* systemController, std::function<void()> callback,
                                           NeedDropState, DoMerge) {
    _baseStateResolver.resolveState(systemController, std::move(callback), &WispendaleStateResolver::needDropState,
                                    [this](const Value& base, const Value& old) { doMerge(base, old); });
}

void WispendaleStateResolver::saveMergedState(const Value& state) { _baseStateResolver.saveMergedState(state); }

SystemData* WispendaleStateResolver::systemData() { return _baseStateResolver.systemData(); }

// True asks for a migration: 187 against a base of 188 does, 188 against 188 or a newer save does
// not. A save without a numeric version counts as old.
bool WispendaleStateResolver::needDropState(const Value& state, const Value& baseState) {
    const Value& version = state["version"];
    if (!version.isNumber()) return true;
    return version.asNumber() < baseState["version"].asNumber();
}

// Either result is saved. merge returns a separate tree, so when it throws half way nothing partly
// migrated reaches the save.
void WispendaleStateResolver::doMerge(const Value& newState, const Value& oldState) {
    Value merged;
    try {
        merged = merge(newState, oldState);
    } catch (const std::exception& e) {
        // Never lose the player's profile to a state the migration cannot read.
        log(LOG_NAME, "migration failed, the old state is kept:", e.what());
        merged = oldState;
    }
    saveMergedState(merged);
}

Value WispendaleStateResolver::merge(const Value& newState, const Value& oldState) {
    // Thrown for doMerge to catch.
    if (!oldState.isObject()) throw std::runtime_error("the old state is not an object");
    const ModelAccessLevel::Key key = modelKey();
    UserData old;
    UserData neu;
    old.readExternal(withoutMapKeys(oldState));
    neu.readExternal(withoutMapKeys(newState));

    // Balances the old profile lacks stay at the base state's values. The coins have to be in
    // place before rebuildQuests, which works out the spent stars from them.
    if (oldState["cash"].isObject()) neu.getCash().readExternal(oldState["cash"]);
    if (oldState["coin"].isObject()) neu.getCoin().readExternal(oldState["coin"]);
    neu.m_hintBtnWasClicked(key, oldState["hintBtnWasClicked"].asBool(false));

    const Value& oldLives = oldState["lives"];
    // The presence of lastLifeTimer inside "lives" tells the newer layout from the older one.
    if (oldLives.contains("lastLifeTimer")) {
        neu.getLives().readExternal(oldLives);
    } else {
        // The older layout kept the timers at the top level.
        const Value unlim = oldState["unlimLifeTimer"].isObject() ? oldState["unlimLifeTimer"]
                                                                  : Value::object({{"value", 0}});
        // Builds the newer layout from the scattered fields so that one reader serves both;
        // missing values become 0.
        neu.getLives().readExternal(Value::object({{"value", oldLives["value"].isNumber() ? oldLives["value"] : Value(0)},
                                                   {"lastLifeTimer", oldState["lastLifeTimer"].asNumber(0)},
                                                   {"unlimLifeTimer", unlim}}));
    }
    neu.setOpenedLevelTime(key, oldState["openedLevelTime"].asNumber(0));
    neu.m_hasOpenLevel(key, false);

    const Value& oldStatistic = oldState["statistic"];
    if (oldStatistic.isObject()) {
        UserStatisticData& statistic = neu.getStatisticData();
        statistic.readExternal(oldStatistic);
        // The older flag becomes one more in the counter. This comes after readExternal so that it
        // adds to the count just read.
        if (oldStatistic["attributionHasBeenSent"].isBool() && oldStatistic["attributionHasBeenSent"].asBool()) {
            statistic.m_attributionSentCount(key, statistic.m_attributionSentCount() + 1);
        }
        const double paid = oldStatistic["paymentQuantity"]["value"].asNumber(0);
        if (paid > 0) {
            // Rounds to the nearest whole cent, then passes only the difference to the quantity
            // already present. With 300 there and 499 computed, 199 is added.
            const double cents = std::floor(paid * UserStatisticData::CASH_TO_CENT_COEFFICIENT + 0.5);
            statistic.addPaymentQuantityInCent(key, cents - statistic.getPaymentQuantity());
        }
    }

    if (oldState["countOfPaidSpins"].isNumber()) {
        neu.setCountOfPaidSpins(key, clampToInt(oldState["countOfPaidSpins"].asNumber()));
    }
    // The map's records start from the new state. The three event records below are then replaced
    // by the player's where those are arrays, and rebuildQuests settles the quest, chapter, map
    // and decor ones.
    Value out = Value::object();
    for (const char* name : MAP_KEYS) {
        if (newState.contains(name)) out.set(name, newState[name]);
    }
    for (const char* name : {"eventGroupsList", "eventIssueCountersShared", "eventIssueCountersUnique"}) {
        if (oldState[name].isArray()) out.set(name, oldState[name]);
    }
    // Applies to saves up to version 188 and to those without a numeric version; groups other than
    // "levelcap" keep their start time.
    if ((!oldState["version"].isNumber() || oldState["version"].asNumber() <= 188) && out["eventGroupsList"].isArray()) {
        for (Value& group : out.objectRef()["eventGroupsList"].arrayRef()) {
            if (group["groupId"].asString() == "levelcap" && group["eventData"].isObject()) {
                group.objectRef()["eventData"].set("startTime", -1);
            }
        }
    }

    neu.getBoostersCollection().merge(key, old.getBoostersCollection());
    neu.getStartBoostersCollection().merge(key, old.getStartBoostersCollection());
    neu.setMusicMuted(key, old.getMusicMuted());
    neu.setSoundMuted(key, old.getSoundMuted());

    for (const auto& sale : old.getSaleCollection().userSales()) neu.getSaleCollection().push(key, sale);
    for (const std::string& ident : old.getPurchasedSaleIdents()) neu.getPurchasedSaleIdents().push_back(ident);
    for (const std::string& ident : old.getIssuedSaleIdents()) neu.getIssuedSaleIdents().push_back(ident);

    mergeLevels(neu, old);
    // Needs the old coins read above and may add to them, so it has to run before writeExternal.
    rebuildQuests(out, neu, old, newState, oldState);

    // Without the tutorial's step list there is nothing to drop a step against: keep them all.
    for (const std::string& step : old.getCompleteUnrepeatableTutorialKeys()) {
        if (_gameData.tutorialStepIds.empty() || _gameData.tutorialStepIds.contains(step)) {
            neu.getCompleteUnrepeatableTutorialKeys().push_back(step);
        }
    }
    // Adds the models' fields to the tree that already holds the map's records.
    neu.writeExternal(out);
    return out;
}

// Replays the player's progress on the current level chain instead of copying the records, so a
// level that has left the chain is not brought back. The walk starts at the base state's next
// level and moves on once for each level completed in the old profile. Attempts are taken over by
// ident.
void WispendaleStateResolver::mergeLevels(UserData& neu, const UserData& old) {
    const UserLevelCollectionData& oldLevels = old.getLevelsCollection();
    UserLevelCollectionData& levels = neu.getLevelsCollection();
    const auto oldCount = static_cast<std::int32_t>(oldLevels.userLevels().size());
    // While a next level exists, the last old record is the one still being played: five records
    // then mean four completed levels.
    const std::int32_t completed = oldLevels.nextUserLevelIdent() ? oldCount - 1 : oldCount;
    if (!levels.userLevels().empty() && !oldLevels.userLevels().empty() && oldLevels.userLevels().front()) {
        // The loop below makes records for following levels only, so the attempts of the first one
        // are copied here.
        levels.userLevels().front()->m_attempts(modelKey(), oldLevels.userLevels().front()->getAttempts());
    }
    if (_gameData.levels == nullptr) return;
    for (std::int32_t i = 0; i < completed; ++i) {
        const std::optional<std::string> current = levels.nextUserLevelIdent();
        if (!current) break;
        const std::optional<std::string> next = _gameData.levels->getNextIdent(*current);
        // The chain has ended or names a level without a prototype; progress stops at the last
        // level that could be entered.
        if (!next || !_gameData.levels->byIdent(*next)) break;
        const std::shared_ptr<UserLevelData> oldRecord = oldLevels.getByIdent(*next);
        auto record = std::make_shared<UserLevelData>();
        // A level the old profile has no record of, such as one added to the chain since, starts
        // with 0 attempts.
        record->readExternal(Value::object({{"ident", *next}, {"attempts", oldRecord ? oldRecord->getAttempts() : 0}}));
        levels.push(record);
        levels.dropUncompletedUserLevels();
        // The next round reads its current level from nextUserLevelIdent, so the new level has to
        // be entered after the old entries are dropped, or the walk would not advance.
        levels.pushUncompletedLevelIdent(*next);
    }
    // With the whole chain completed there is no level left to play, so none stays pending.
    if (completed == static_cast<std::int32_t>(_gameData.levels->length())) levels.dropUncompletedUserLevels();
}

// Spends the player's old star total again on the current quest graph. Quests are completed in
// order of depth while the stars last, parallel lines are corrected from the old records, the
// quests now open are issued, and unspent stars go back as coins. Map and decor are then replayed
// from the completed quests' scenarios.
void WispendaleStateResolver::rebuildQuests(Value& out, UserData& neu, const UserData& old, const Value& newState,
                                            const Value& oldState) {
    // A game without quest data cannot rebuild the quest graph: the player's quests, chapter, map
    // and decor stay as saved, and no stars are refunded.
    if (_gameData.quests.empty()) {
        for (const char* name : {"questsCollectionData", "currentChapter", "currentMapIdent", "decorChoiceArray"}) {
            if (oldState.contains(name)) out.set(name, oldState[name]);
        }
        return;
    }
    // Both lists are copies, so edits to the new records show in the output only after
    // writeQuests.
    Quests quests{userQuests(newState).asArray()};
    Quests oldQuests{userQuests(oldState).asArray()};
    auto writeQuests = [&] {
        // Other members of the collection are kept; only the quest list is replaced.
        Value collection = out["questsCollectionData"].isObject() ? out["questsCollectionData"] : Value::object();
        collection.set("userQuests", Value(quests.records));
        out.set("questsCollectionData", collection);
    };

    // One star is counted for each completed level, and what is no longer held as coins was spent.
    // Twelve records with one level pending and 3 coins give 12 - 3 - 1 = 8; with no level pending
    // the 1 is added back, giving 9.
    const auto oldLevelCount = static_cast<std::int32_t>(old.getLevelsCollection().userLevels().size());
    const bool oldHasNext = old.getLevelsCollection().nextUserLevelIdent().has_value();
    // Only a positive count is spent, and it is below the level count: a huge coin total gives none.
    const std::int64_t spentBefore = oldLevelCount - neu.coinValue() - 1 + (!oldHasNext && oldLevelCount >= 1 ? 1 : 0);
    _spentStarsBefore = static_cast<std::int32_t>(std::max<std::int64_t>(spentBefore, 0));
    _spentStars = 0;
    if (_spentStarsBefore <= 0 || quests.records.empty()) {
        // No stars were spent, so the base state's quest list stands. Once the player is past the
        // first level record, the first quest takes its old state.
        if (oldLevelCount > 1 && !quests.records.empty() && !oldQuests.records.empty()) {
            quests.records.front().set("state", oldQuests.records.front()["state"]);
        }
        writeQuests();
        return;
    }

    _questUtils.init(&_gameData.quests);
    // The graph is rooted at the first quest record of the new state, which fixes the depths used
    // below.
    _questsTempDatas = _questUtils.createQuestDatas(quests.records.front()["ident"].asString());
    auto remaining = [&] { return _spentStarsBefore - _spentStars; };

    std::int32_t chapter = 1;
    auto chapterSize = [&](std::int32_t n) -> std::optional<std::int32_t> {
        const auto it = _gameData.chapterQuestCounts.find("chapter_" + std::to_string(n));
        if (it == _gameData.chapterQuestCounts.end()) return std::nullopt;
        return it->second;
    };
    // Counts the quests left in the current chapter. Without a size for chapter 1 it starts at 0,
    // drops to -1 and never meets 0 again, so the chapter stays at 1.
    std::int32_t budget = chapterSize(1).value_or(0);
    QuestTempData* last = nullptr;
    std::size_t walked = 0;
    // Stops at the first quest that costs too much instead of looking for a cheaper one further
    // on. With 8 stars and prices 3, 2 and 4, two quests are completed and 3 stars remain.
    while (_spentStars < _spentStarsBefore && walked < _questsTempDatas.size() &&
           remaining() >= _questsTempDatas[walked]->stars) {
        QuestTempData* node = _questsTempDatas[walked++];
        quests.set(node->ident, COMPLETED);
        _spentStars += node->stars;
        // The next chapter begins as soon as the last quest of this one is completed. If it has no
        // size in the data, the current chapter is kept.
        if (--budget == 0) {
            if (auto size = chapterSize(chapter + 1)) {
                ++chapter;
                budget = *size;
            }
        }
        last = node;
    }
    out.set("currentChapter", "chapter_" + std::to_string(chapter));

    if (last != nullptr) {
        // Branching above 1 means that other quest lines run beside the last completed quest. With
        // branching 1 the depth order needs no correction.
        if (last->branching > 1) {
            // Walking by depth may have completed quests of side lines the player never finished.
            // A last quest without children is rebuilt too: its side lines are all above it.
            const QuestTempData* child = last->childs.empty() ? nullptr : last->childs.front();
            bool rebuild = last->childs.size() != 1;
            if (child != nullptr && last->childs.size() == 1) {
                // A single child still needs the rebuild when lines go on side by side at it, or
                // when it joins several lines and one of them is not completed yet.
                rebuild = child->branching > 1 ||
                          (child->parents.size() > 1 &&
                           std::any_of(child->parents.begin(), child->parents.end(),
                                       [&](const QuestTempData* p) { return !quests.completed(p->ident); }));
            }
            if (rebuild) {
                auto at = std::find(_questsTempDatas.begin(), _questsTempDatas.end(), last);
                QuestTempData* anchor = _questsTempDatas.front();
                // Searches back from the last quest for the nearest one where a single line runs.
                // Quests up to there need no choice between lines, so they stay completed.
                for (auto it = std::make_reverse_iterator(at + 1); it != _questsTempDatas.rend(); ++it) {
                    if ((*it)->branching <= 1) {
                        anchor = *it;
                        break;
                    }
                }
                // Takes back the records deeper than the anchor and returns their stars to the
                // budget. Records of quests outside the graph stay; find is used because
                // getQuestTempData would add a node for them.
                std::erase_if(quests.records, [&](const Value& r) {
                    const QuestTempData* node = _questUtils.find(r["ident"].asString());
                    if (node == nullptr || node->depth <= anchor->depth) return false;
                    _spentStars -= node->stars;
                    return true;
                });
                std::vector<const QuestTempData*> path;
                // Spends the returned stars again, this time on quests the old profile had
                // completed along with all their parents. Children of a node are bought first and
                // descended into afterwards, so one line cannot use up the stars before its
                // siblings are considered.
                std::function<void(QuestTempData*)> completeBelow = [&](QuestTempData* node) {
                    // The path holds just the nodes of the current descent. It stops a loop in the
                    // links, yet lets a quest where lines join be reached from more than one side.
                    if (std::find(path.begin(), path.end(), node) != path.end()) return;
                    path.push_back(node);
                    for (QuestTempData* c : node->childs) {
                        if (remaining() <= 0) break;
                        const bool parentsDone =
                            std::all_of(c->parents.begin(), c->parents.end(),
                                        [&](const QuestTempData* p) { return oldQuests.completed(p->ident); });
                        if (!quests.has(c->ident) && oldQuests.completed(c->ident) && parentsDone &&
                            remaining() >= c->stars) {
                            quests.add(c->ident, COMPLETED);
                            _spentStars += c->stars;
                        }
                    }
                    for (QuestTempData* c : node->childs) {
                        if (remaining() <= 0) break;
                        if (quests.completed(c->ident)) completeBelow(c);
                    }
                    path.pop_back();
                };
                completeBelow(anchor);
                // Issuing has to begin at the anchor, because open quests may now lie on any of
                // the lines below it.
                last = anchor;
            }
        }

        std::vector<const QuestTempData*> path;
        // Walks down through quests that have a record and adds records for those that have none
        // but whose parents are all completed in the new list. Among the children of one node the
        // first new one with a start scenario gets "start" and the rest "new": if B and C both
        // have one, B starts and C is new.
        std::function<void(QuestTempData*)> issue = [&](QuestTempData* node) {
            if (std::find(path.begin(), path.end(), node) != path.end()) return;
            path.push_back(node);
            bool startGiven = false;
            for (QuestTempData* c : node->childs) {
                // Going into a quest that is open but not completed adds nothing, since its
                // children fail the parent test.
                if (quests.has(c->ident)) {
                    issue(c);
                    continue;
                }
                const bool parentsDone = std::all_of(c->parents.begin(), c->parents.end(),
                                                     [&](const QuestTempData* p) { return quests.completed(p->ident); });
                if (!parentsDone) continue;
                const MigrationGameData::Quest* proto = _gameData.quest(c->ident);
                const bool starts = !startGiven && proto != nullptr && !proto->startScenario.empty();
                startGiven = startGiven || starts;
                quests.add(c->ident, starts ? "start" : "new");
            }
            path.pop_back();
        };
        issue(last);
    }

    // With 8 stars spent before and 5 spent now, 3 coins are returned, so the rebuild costs the
    // player nothing.
    if (_spentStars < _spentStarsBefore) neu.increaseCoin(modelKey(), _spentStarsBefore - _spentStars, false);

    // Map and decor follow the scenarios of the completed quests.
    std::string map = newState["currentMapIdent"].asString();
    const Value& oldDecor = oldState["decorChoiceArray"];
    Value decor = out["decorChoiceArray"].isArray() ? out["decorChoiceArray"] : Value::array();
    std::vector<std::string> scenarios;
    // The order of the records is kept, and a quest's start scenario comes before its finish
    // scenario. The replay depends on it, because a change of map decides which map the following
    // items belong to.
    for (const Value& r : quests.records) {
        if (r["state"].asString() != COMPLETED) continue;
        if (const MigrationGameData::Quest* proto = _gameData.quest(r["ident"].asString())) {
            for (const std::string* s : {&proto->startScenario, &proto->finishScenario}) {
                // Unknown scenarios are left out here, so the at call below cannot throw.
                if (!s->empty() && _gameData.scenarios.contains(*s)) scenarios.push_back(*s);
            }
        }
    }
    for (const std::string& s : scenarios) {
        for (const MigrationGameData::ScenarioStep& step : _gameData.scenarios.at(s)) {
            if (step.type == "change_map") {
                map = step.data;
            } else if (step.type == "repair_map_item" && step.choseVariants) {
                // The old choice is looked up under the map reached so far in the replay. A stored
                // variant 2 is kept; an item without a choice gives -1 and is set to variant 1.
                const double variant = decorChoice(oldDecor, map, step.data);
                setDecorChoice(decor, map, step.data, variant < 0 ? 1 : variant);
            }
        }
    }
    out.set("currentMapIdent", map);
    out.set("decorChoiceArray", decor);
    // Has to come after the last change to the records, since it stores a copy of them.
    writeQuests();
}

} // namespace wsp
