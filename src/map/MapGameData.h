#pragma once

#include <memory>
#include <string_view>

#include "data/GameData.h"
#include "data/state/MigrationGameData.h"
#include "map/CharactersProtoCollection.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/QuestsData.h"
#include "map/ScenariosProtoCollection.h"
#include "map/events/EventsPrototypeCollection.h"

namespace wsp {

// The configuration root of the map game: the platform's game data and the map's own files (map
// parts, quests and chapters, timed events, scenarios, characters). Each collection is made with
// the object and filled once at start-up by the map's system controller; the five are named for
// writing, so the developer's configuration dump holds them.
class MapGameData : public GameData {
public:
    explicit MapGameData(const ModelRegistry& registry);
    // Puts the map's level chain and the platform's reward, booster and start-booster collections
    // under their keys, for a registry that makes game data outside the application.
    static void registerCollections(ModelRegistry& registry);

    std::string_view fullClassName() const override { return "wsp::MapGameData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const MapPartPrototypeCollection& map() const { return *_map; }
    const QuestsData& quests() const { return *_quests; }
    const EventsPrototypeCollection& events() const { return *_events; }
    const ScenariosProtoCollection& scenarios() const { return *_scenarios; }
    const CharactersProtoCollection& characters() const { return *_characters; }

    // What the migration of an older profile needs: the level chain, the quests with their stars,
    // parents and scenarios, the chapters' sizes and the scenarios' steps. It points into this
    // object, which must outlive it.
    MigrationGameData migrationData() const;

    // For the start-up reading only.
    MapPartPrototypeCollection& map(ModelAccessLevel::Key) { return *_map; }
    QuestsData& quests(ModelAccessLevel::Key) { return *_quests; }
    EventsPrototypeCollection& events(ModelAccessLevel::Key) { return *_events; }
    ScenariosProtoCollection& scenarios(ModelAccessLevel::Key) { return *_scenarios; }
    CharactersProtoCollection& characters(ModelAccessLevel::Key) { return *_characters; }

private:
    std::shared_ptr<MapPartPrototypeCollection> _map = std::make_shared<MapPartPrototypeCollection>();
    std::shared_ptr<QuestsData> _quests = std::make_shared<QuestsData>();
    std::shared_ptr<EventsPrototypeCollection> _events = std::make_shared<EventsPrototypeCollection>();
    std::shared_ptr<ScenariosProtoCollection> _scenarios = std::make_shared<ScenariosProtoCollection>();
    std::shared_ptr<CharactersProtoCollection> _characters = std::make_shared<CharactersProtoCollection>();
};

} // namespace wsp
