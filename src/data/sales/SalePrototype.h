#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SaleTriggerPrototype.h"

namespace wsp {

// One configured sale: its kind (one of the TYPE_ constants; at most one sale of a kind runs),
// window and button, prices, times (hours; fixed starts in server milliseconds), audience,
// lucky-draw group, triggers, products and rewards. −1 on a condition means "no such condition".
//
// The record is shared, not copied: the sale item writes the chosen picture into `image` and
// fills the two run-time lists (rewards, products), which are not configuration keys and are
// never read from data. The three values without a default (duration, cool-down, discount)
// start as NaN, so a sale that leaves one out can be told apart and left out by the controller.
class SalePrototype : public SerializableData {
public:
    static constexpr char TYPE_REAL[] = "real";
    static constexpr char TYPE_VIRTUAL[] = "virtual";
    static constexpr char TYPE_THEMATIC[] = "thematic";
    static constexpr char TYPE_PUZZLE[] = "puzzle";

    SalePrototype() = default;

    std::string_view fullClassName() const override { return "wsp::SalePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // The first of saleType, duration, cooldown_hours and amount_of_discount the sale lacks;
    // none when it has them all.
    std::optional<std::string> missingRequiredField() const;

    const std::optional<std::string>& getSaleType() const { return _saleType; }
    const std::optional<std::string>& getComponentName() const { return _componentName; }
    const std::optional<std::string>& getComponentBtnName() const { return _componentBtnName; }
    bool getWaitForNextTry() const { return _waitForNextTry; }
    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::optional<std::string>& getGoodsIdent() const { return _goodsIdent; }
    // The payment statistic in US dollars.
    double getStatisticPrice() const { return _price; }
    const std::optional<std::string>& getImage() const { return _image; }
    void setImage(ModelAccessLevel::Key, std::optional<std::string> image) { _image = std::move(image); }
    const std::optional<std::string>& getBackroundImage() const { return _backgroundImage; }
    const std::optional<std::string>& getControlIdent() const { return _controlIdent; }
    double getStartServerTime() const { return _startServerTime; }
    double getMaxHoursCountWhenCanStart() const { return _maxHoursCountWhenCanStart; }
    double getFinishDuration() const { return _finishDuration; }
    std::int32_t getMinimalLevel() const { return _minimalLevel; }
    std::int32_t getMaximalLevel() const { return _maximalLevel; }
    std::int32_t getCashMin() const { return _cashMin; }
    std::int32_t getCashMax() const { return _cashMax; }
    std::int32_t getCashPrice() const { return _cashPrice; }
    // The cash price as a decimal text.
    std::string getPrice() const { return std::to_string(_cashPrice); }
    std::int32_t getCashValue() const { return _cashValue; }
    bool getNotLives() const { return _notLives; }
    std::int32_t getRewardRandomBoosterCount() const { return _rewardRandomBoosterCount; }
    std::int32_t getTransactionCount() const { return _transactionCount; }
    const std::optional<std::string>& getQualifyingCondition() const { return _qualifyingCondition; }
    std::int32_t getWeight() const { return _weight; }
    double getAmountOfDiscount() const { return _amountOfDiscount; }
    double getCooldownHours() const { return _cooldownHours; }
    double getDuration() const { return _duration; }
    const std::optional<std::string>& getLevelReason() const { return _levelReason; }
    bool getIncludeInRandomChoose() const { return _includeInRandomChoose; }
    std::int32_t getActivateDelayByFrame() const { return _activateDelayByFrame; }
    const std::vector<std::string>& getAtlasesName() const { return _atlasesName; }
    const std::vector<std::string>& getAnimationAtlasesName() const { return _animationAtlasesName; }
    const std::vector<std::string>& getFamily() const { return _family; }
    const std::vector<std::string>& getBlockersType() const { return _blockersType; }
    const std::vector<std::string>& getBackgroundIndets() const { return _backgroundIndets; }
    const std::vector<std::string>& getSalesThatParticipateInRandomized() const { return _salesThatParticipateInRandomized; }
    const std::vector<std::shared_ptr<SaleTriggerPrototype>>& getTriggers() const { return _triggers; }
    const std::vector<std::string>& getSaleProductPrototypeIdents() const { return _saleProductPrototypeIdents; }
    const std::vector<std::string>& getRewardIds() const { return _rewardIds; }

    const std::vector<std::shared_ptr<SaleProductPrototype>>& saleProductPrototype() const { return _saleProductPrototype; }
    std::vector<std::shared_ptr<SaleProductPrototype>>& saleProductPrototype(ModelAccessLevel::Key) { return _saleProductPrototype; }
    const std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes() const { return _rewardPrototypes; }
    std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes(ModelAccessLevel::Key) { return _rewardPrototypes; }

private:
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    std::optional<std::string> _saleType;
    std::optional<std::string> _componentName;
    std::optional<std::string> _componentBtnName;
    bool _waitForNextTry = false;
    std::optional<std::string> _ident;
    std::optional<std::string> _goodsIdent;
    double _price = 0;
    std::optional<std::string> _image;
    std::optional<std::string> _backgroundImage;
    std::optional<std::string> _controlIdent;
    double _startServerTime = -1;
    double _maxHoursCountWhenCanStart = -1;
    double _finishDuration = -1;
    std::int32_t _minimalLevel = -1;
    std::int32_t _maximalLevel = -1;
    std::int32_t _cashMin = -1;
    std::int32_t _cashMax = -1;
    std::int32_t _cashPrice = 0;
    std::int32_t _cashValue = 0;
    bool _notLives = false;
    std::int32_t _rewardRandomBoosterCount = 0;
    std::int32_t _transactionCount = -1;
    std::optional<std::string> _qualifyingCondition;
    std::int32_t _weight = -1;
    double _amountOfDiscount = NONE;
    double _cooldownHours = NONE;
    double _duration = NONE;
    std::optional<std::string> _levelReason;
    bool _includeInRandomChoose = false;
    std::int32_t _activateDelayByFrame = -1;
    std::vector<std::string> _atlasesName;
    std::vector<std::string> _animationAtlasesName;
    std::vector<std::string> _family;
    std::vector<std::string> _blockersType;
    std::vector<std::string> _backgroundIndets;
    std::vector<std::string> _salesThatParticipateInRandomized;
    std::vector<std::shared_ptr<SaleTriggerPrototype>> _triggers;
    std::vector<std::string> _saleProductPrototypeIdents;
    std::vector<std::shared_ptr<SaleProductPrototype>> _saleProductPrototype;
    std::vector<std::string> _rewardIds;
    std::vector<std::shared_ptr<RewardPrototype>> _rewardPrototypes;
};

} // namespace wsp
