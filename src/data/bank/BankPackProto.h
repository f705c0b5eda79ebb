#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

class RewardPrototype;
class SystemData;

// One real-money pack of the bank: the store product it buys, the bank unique ident the game
// names it by, its place in the short bank list, its marks and picture, its list price in dollars
// and the idents of the rewards it gives. The rewards are resolved only by init(), against the
// game's reward prototypes, so a pack read but never initialised holds none.
class BankPackProto : public SerializableData {
public:
    BankPackProto() = default;

    std::string_view fullClassName() const override { return "wsp::BankPackProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Replaces the rewards by those of rewardProtoIdents; an ident no prototype has is logged and
    // skipped. An empty ident list leaves the rewards as they are.
    void init(const SystemData* systemData);
    void addRewardPrototype(std::shared_ptr<RewardPrototype> reward);
    const std::vector<std::shared_ptr<RewardPrototype>>& rewardsCollection() const { return _rewards; }

    const std::string& getId() const { return *_id; }
    const std::string& getUniqueIdent() const { return *_uniqueIdent; }
    std::int32_t getOrderInMiniBank() const { return _orderInMiniBank; }
    const std::optional<std::string>& getTitle() const { return _title; }
    bool getIsNovice() const { return _isNovice; }
    bool getIsHit() const { return _isHit; }
    // The list price in US dollars; none when the configuration gives none.
    std::optional<double> getPrice() const;
    const std::string& getImageName() const { return *_imageName; }
    const std::vector<std::string>& getRewardProtoIdents() const { return _rewardProtoIdents; }

    std::string toString() const;

    void setId(ModelAccessLevel::Key, std::string id) { _id = std::move(id); }
    void setUniqueIdent(ModelAccessLevel::Key, std::string ident) { _uniqueIdent = std::move(ident); }
    void setPrice(ModelAccessLevel::Key, double dollars) { _price = dollars; }

private:
    // Never empty: the texts keep "" as their default.
    std::optional<std::string> _id = std::string();
    std::optional<std::string> _uniqueIdent = std::string();
    std::int32_t _orderInMiniBank = -1;
    std::optional<std::string> _title;
    bool _isNovice = false;
    bool _isHit = false;
    // NaN stands for no price: a number field holds no empty value.
    double _price = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> _imageName = std::string();
    std::vector<std::string> _rewardProtoIdents;
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
};

} // namespace wsp
