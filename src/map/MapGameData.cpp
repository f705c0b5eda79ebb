/*
 * Sets up the map's part of the game configuration and flattens it for profile migration. The
 * constructor and the field table both name the same five collections, so a new one has to be
 * added to both. migrationData copies names, numbers and steps into plain records but only points
 * to the level collection.
 */
#include "map/MapGameData.h"

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "map/MapLevelPrototypeCollection.h"

namespace wsp {

MapGameData::MapGameData(const ModelRegistry& registry) : GameData(registry) {
    for (const char* name : {"map", "quests", "events", "scenarios", "characters"}) addSerializableName(modelKey(), name);
}

void MapGameData::registerCollections(ModelRegistry& registry) {
    registry.setModel<MapLevelPrototypeCollection>("proto_level_collection");
    registry.setModel<RewardPrototypeCollection>("proto_reward_collection");
    registry.setModel<BoosterPrototypeCollection>("proto_booster_collection");
    registry.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
}

// The table is built on the first call and shared by all objects; the inherited fields come first.
const SerializableFields& MapGameData::fields() {
    using F = SerializableFields;
    using M = MapGameData;
    static const SerializableFields table{GameData::fields(),
                                          {F::readOnlyField("map", &M::_map), F::readOnlyField("quests", &M::_quests),
                                           F::readOnlyField("events", &M::_events),
                                           F::readOnlyField("scenarios", &M::_scenarios),
                                           F::readOnlyField("characters", &M::_characters)}};
    return table;
}

MigrationGameData MapGameData::migrationData() const {
    MigrationGameData out;
    out.levels = &getLevelPrototypesCollection();
    for (const auto& quest : _quests->m_mapQuests()) {
        if (!quest) continue;
        // A quest without an ident is still listed, under an empty name.
        out.quests.push_back({quest->m_ident().value_or(std::string()), static_cast<std::int32_t>(quest->m_stars()),
                              quest->m_parents(), quest->m_startScenario().value_or(std::string()),
                              quest->m_finishScenario().value_or(std::string())});
    }
    for (const auto& chapter : _quests->m_chapters()) {
        if (chapter && chapter->m_ident()) {
            // emplace keeps the first entry, so a second chapter with the same ident does not
            // change the count.
            out.chapterQuestCounts.emplace(*chapter->m_ident(), static_cast<std::int32_t>(chapter->m_quests().size()));
        }
    }
    for (const auto& scenario : _scenarios->m_mapScenarios()) {
        // The first scenario of an ident wins. Without the contains test, operator[] below would
        // return the existing list and the second scenario's steps would be appended to it.
        if (!scenario || !scenario->m_ident() || out.scenarios.contains(*scenario->m_ident())) continue;
        std::vector<MigrationGameData::ScenarioStep>& steps = out.scenarios[*scenario->m_ident()];
        for (const auto& step : scenario->m_steps()) {
            // Null steps are dropped, so the steps after one move up: the entry at index 2 becomes
            // 1 if index 1 was null.
            if (step) {
                steps.push_back({step->m_type().value_or(std::string()), step->m_data().value_or(std::string()),
                                 step->m_choseVariants()});
            }
        }
    }
    return out;
}

} // namespace wsp
