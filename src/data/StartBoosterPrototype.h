#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/BoosterPackPrototype.h"
#include "data/StartBoosterConfigProto.h"

namespace wsp {

// A start booster chosen before a level: its ident (the type of the user's start-booster
// records), texts, the level whose win grants it, its pack and what it places on the board.
class StartBoosterPrototype : public SerializableData {
public:
    StartBoosterPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::StartBoosterPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::optional<std::string>& getRewardAfterLevelIdent() const { return _rewardAfterLevelIdent; }
    const std::optional<std::string>& getName() const { return _name; }
    const std::optional<std::string>& getDescription() const { return _description; }
    std::int32_t getRewardAmount() const { return _rewardAmount; }
    const std::shared_ptr<BoosterPackPrototype>& getBoosterPackPrototype() const { return _purchasePack; }
    const std::vector<std::shared_ptr<StartBoosterConfigProto>>& getConfig() const { return _config; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _rewardAfterLevelIdent;
    std::optional<std::string> _name;
    std::optional<std::string> _description;
    std::int32_t _rewardAmount = 0;
    std::shared_ptr<BoosterPackPrototype> _purchasePack = std::make_shared<BoosterPackPrototype>();
    std::vector<std::shared_ptr<StartBoosterConfigProto>> _config;
};

} // namespace wsp
