/*
 * Fetches the four prototype collections from the registry at construction and ties them, with the
 * plain settings, to the configuration keys. The constructor either ends with all four collections
 * of a usable class or throws, so the getters can dereference them without checks.
 */
#include "data/GameData.h"

#include <stdexcept>

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {

namespace {

template <class T>
std::shared_ptr<T> modelOf(const ModelRegistry& registry, std::string_view key, std::string_view expected) {
    // The cast yields null for a model of the wrong class and also for a null pointer, so both end
    // in the same exception. The key in the message tells which registration to look at.
    auto model = std::dynamic_pointer_cast<T>(registry.getModel(key));
    if (!model) {
        throw std::logic_error("GameData: the model under '" + std::string(key) + "' is not a " +
                               std::string(expected));
    }
    return model;
}

} // namespace

GameData::GameData(const ModelRegistry& registry)
    : _levelPrototypesCollection(
          modelOf<SerializableData>(registry, "proto_level_collection", "serialisable level collection")),
      _rewardPrototypesCollection(
          modelOf<RewardPrototypeCollection>(registry, "proto_reward_collection", "RewardPrototypeCollection")),
      _boosterPrototypesCollection(
          modelOf<BoosterPrototypeCollection>(registry, "proto_booster_collection", "BoosterPrototypeCollection")),
      _startBoosterPrototypesCollection(modelOf<StartBoosterPrototypeCollection>(
          registry, "start_proto_booster_collection", "StartBoosterPrototypeCollection")) {
    // A cast across to another base of the same model, which only the run-time type can settle.
    // _levels owns nothing: it is valid as long as _levelPrototypesCollection keeps that model, so
    // the two must be replaced together.
    _levels = dynamic_cast<const ILevelPrototypeCollection*>(_levelPrototypesCollection.get());
    if (_levels == nullptr) {
        throw std::logic_error("GameData: the model under 'proto_level_collection' is not a level collection");
    }
}

const SerializableFields& GameData::fields() {
    using F = SerializableFields;
    using G = GameData;
    // The levels are listed through the owning pointer, since _levels is just a second view of the
    // same object. A new member has to be added here to take part in serialisation.
    static const SerializableFields table{
        F::field("getMovesWindowVariantTwoGoalsPercent", &G::_getMovesWindowVariantTwoGoalsPercent),
        F::field("preloaderHintsCount", &G::_preloaderHintsCount),
        F::readOnlyField("levelPrototypesCollection", &G::_levelPrototypesCollection),
        F::readOnlyField("rewardPrototypesCollection", &G::_rewardPrototypesCollection),
        F::readOnlyField("boosterPrototypesCollection", &G::_boosterPrototypesCollection),
        F::readOnlyField("startBoosterPrototypesCollection", &G::_startBoosterPrototypesCollection),
        F::readOnlyField("gameHintsPrototype", &G::_gameHintsPrototype),
        F::readOnlyField("seasonThemes", &G::_seasonThemes),
        F::readOnlyField("backgroundsConfig", &G::_backgroundsConfig)};
    return table;
}

} // namespace wsp
