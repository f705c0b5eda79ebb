#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "services/segmentation/IResultData.h"

namespace wsp {

struct SegmentationContext;

// One segment: its conditions, all of which must hold, and its result. A condition is one
// expression of "conditions" ("cash>=1000"): a variable, an operator and a whole threshold, with
// an optional number in parentheses that is kept and never tested. The four lists run in
// parallel, one entry per expression.
//
// Reading is strict where a slip would put every player into the segment: an expression outside
// the grammar, a variable or operator that is none of the six, or a threshold beyond 32 bits
// throws std::invalid_argument (logged first), which ends the reading of the category. Only the
// empty expression, as in an empty "conditions", holds for everyone.
class SegmentData : public SerializableData {
public:
    using ResultFactory = std::function<std::unique_ptr<IResultData>()>;

    static constexpr std::int32_t TARGET_DATA_TYPE_1 = 1; // "last_online", days
    static constexpr std::int32_t TARGET_DATA_TYPE_2 = 2; // "cash"
    static constexpr std::int32_t TARGET_DATA_TYPE_3 = 3; // "payments", cents
    static constexpr std::int32_t TARGET_DATA_TYPE_4 = 4; // "no_pay", days
    static constexpr std::int32_t TARGET_DATA_TYPE_5 = 5; // "days_after_install"
    static constexpr std::int32_t TARGET_DATA_TYPE_6 = 6; // "hours_after_turns_purchase"
    static constexpr std::int32_t CONDITION_TYPE_1 = 1;   // ">"
    static constexpr std::int32_t CONDITION_TYPE_2 = 2;   // "<"
    static constexpr std::int32_t CONDITION_TYPE_3 = 3;   // ">="
    static constexpr std::int32_t CONDITION_TYPE_4 = 4;   // "<="
    static constexpr std::int32_t CONDITION_TYPE_5 = 5;   // "=="
    static constexpr std::int32_t CONDITION_TYPE_6 = 6;   // "!="

    explicit SegmentData(ResultFactory makeResult);

    std::string_view fullClassName() const override { return "wsp::SegmentData"; }
    void readExternal(const Value& source) override;
    Value& writeExternal(Value& target) const override;

    bool check(const SegmentationContext& context) const;
    void init(SegmentationContext& context);

    IResultData* result() const { return _result.get(); }
    const std::vector<std::int32_t>& targetDataTypes() const { return _targetDataTypes; }
    const std::vector<std::int32_t>& conditions() const { return _conditions; }
    const std::vector<std::int32_t>& targetValues() const { return _targetValues; }
    const std::vector<std::int32_t>& additionalDatas() const { return _additionalDatas; }

    // The codes of a variable name and of an operator text; 0 for anything else.
    static std::int32_t variableCode(std::string_view name);
    static std::int32_t operatorCode(std::string_view text);

private:
    void parse(std::string_view expression);
    static double valueOf(std::int32_t variable, const SegmentationContext& context);

    ResultFactory _makeResult;
    std::vector<std::int32_t> _targetDataTypes;
    std::vector<std::int32_t> _conditions;
    std::vector<std::int32_t> _targetValues;
    std::vector<std::int32_t> _additionalDatas;
    std::unique_ptr<IResultData> _result;
    Value _conditionsText;
};

} // namespace wsp
