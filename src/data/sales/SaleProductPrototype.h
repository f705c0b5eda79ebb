#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"

namespace wsp {

// One product of a thematic or puzzle sale: how it is taken (SaleProductType), its pictures and
// controls, its cash value and its rewards. The rewards are named by ident in the configuration;
// the sale item resolves them into the run-time list, which is not configuration and is never
// read from data.
class SaleProductPrototype : public SerializableData {
public:
    SaleProductPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::SaleProductPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::optional<std::string>& getGoodsIdent() const { return _goodsIdent; }
    double getPrice() const { return _price; }
    const std::optional<std::string>& getProductType() const { return _productType; }
    const std::optional<std::string>& getAnimationName() const { return _animationName; }
    const std::optional<std::string>& getAmountOfDiscount() const { return _amountOfDiscount; }
    const std::optional<std::string>& getImage() const { return _image; }
    const std::optional<std::string>& getBackgroundImage() const { return _backgroundImage; }
    const std::optional<std::string>& getControlIdent() const { return _controlIdent; }
    const std::optional<std::string>& getControlClass() const { return _controlClass; }
    const std::optional<std::string>& getRewardControlIdent() const { return _rewardControlIdent; }
    const std::optional<std::string>& getRewardControlClass() const { return _rewardControlClass; }
    std::int32_t getCashValue() const { return _cashValue; }
    const std::vector<std::string>& getRewardIds() const { return _rewardIds; }
    const std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes() const { return _rewardPrototypes; }
    std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes(ModelAccessLevel::Key) { return _rewardPrototypes; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _goodsIdent;
    double _price = 0;
    std::optional<std::string> _productType;
    std::optional<std::string> _animationName;
    std::optional<std::string> _amountOfDiscount;
    std::optional<std::string> _image;
    std::optional<std::string> _backgroundImage;
    std::optional<std::string> _controlIdent;
    std::optional<std::string> _controlClass;
    std::optional<std::string> _rewardControlIdent;
    std::optional<std::string> _rewardControlClass;
    std::int32_t _cashValue = 0;
    std::vector<std::string> _rewardIds;
    std::vector<std::shared_ptr<RewardPrototype>> _rewardPrototypes;
};

} // namespace wsp
