#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/HintPrototype.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/SeasonThemePrototype.h"
#include "data/StartBoosterPrototypeCollection.h"

namespace wsp {

class ModelRegistry;

// The "game" object of the main configuration: levels, rewards, boosters, start boosters, hints,
// season themes and background choices; and the dialogs, read from their own file.
//
// The four collections come from the model registry, so the map can put its own classes under
// the same keys; the level collection is therefore held as a model and seen through its
// interface. A registry entry of the wrong class is a fault of the registration and throws
// std::logic_error here, at start-up, instead of failing later on a lookup.
class GameData : public SerializableData {
public:
    explicit GameData(const ModelRegistry& registry);

    std::string_view fullClassName() const override { return "wsp::GameData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getMovesWindowVariantTwoGoalsPercent() const { return _getMovesWindowVariantTwoGoalsPercent; }
    std::int32_t getPreloaderHintsCount() const { return _preloaderHintsCount; }
    const ILevelPrototypeCollection& getLevelPrototypesCollection() const { return *_levels; }
    const RewardPrototypeCollection& getRewardPrototypesCollection() const { return *_rewardPrototypesCollection; }
    const IBoosterPrototypeCollection& getBoosterPrototypesCollection() const { return *_boosterPrototypesCollection; }
    const IStartBoosterPrototypeCollection& getStartBoosterPrototypesCollection() const {
        return *_startBoosterPrototypesCollection;
    }
    const std::vector<std::shared_ptr<HintPrototype>>& getGameHintsPrototype() const { return _gameHintsPrototype; }
    const std::vector<std::shared_ptr<SeasonThemePrototype>>& getSeasonThemes() const { return _seasonThemes; }
    // Flat pairs: a quest ident, then the background that applies once it is completed.
    const std::vector<std::string>& getBackgroundsConfig() const { return _backgroundsConfig; }
    // Not part of the "game" object: filled from the loaded "dialogs" at start-up.
    const DialogPrototypesCollection& getDialogPrototypesCollection() const { return *_dialogPrototypesCollection; }
    DialogPrototypesCollection& dialogPrototypesCollection(ModelAccessLevel::Key) { return *_dialogPrototypesCollection; }

private:
    std::int32_t _getMovesWindowVariantTwoGoalsPercent = 0;
    std::int32_t _preloaderHintsCount = 10;
    std::shared_ptr<SerializableData> _levelPrototypesCollection;
    const ILevelPrototypeCollection* _levels = nullptr;
    std::shared_ptr<RewardPrototypeCollection> _rewardPrototypesCollection;
    std::shared_ptr<BoosterPrototypeCollection> _boosterPrototypesCollection;
    std::shared_ptr<StartBoosterPrototypeCollection> _startBoosterPrototypesCollection;
    std::vector<std::shared_ptr<HintPrototype>> _gameHintsPrototype;
    std::vector<std::shared_ptr<SeasonThemePrototype>> _seasonThemes;
    std::vector<std::string> _backgroundsConfig;
    std::shared_ptr<DialogPrototypesCollection> _dialogPrototypesCollection =
        std::make_shared<DialogPrototypesCollection>();
};

} // namespace wsp
