/*
 * Decides whether a player matches a segment and holds the result the segment yields. readExternal
 * splits the "conditions" text at commas, parse turns each expression into one entry in each of
 * four parallel lists, and a result object from the factory reads the same record. check then
 * measures the player through valueOf and requires each condition to hold. init passes the context
 * on to the result, so it has an effect only after a successful read.
 */
#include "services/segmentation/SegmentData.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/Logger.h"
#include "data/UserData.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

namespace {

// Dates are in milliseconds, so dividing a difference by these keeps fractions: 129,600,000 ms is
// 1.5 days.
constexpr double DAY_MS = 86'400'000;
constexpr double HOUR_MS = 3'600'000;

// The cast matters: std::isalpha is undefined for a negative char.
bool isNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isOperatorChar(char c) { return c == '=' || c == '!' || c == '<' || c == '>'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The run of characters from `at` that `keep` accepts; `at` moves past it.
template <class Pred>
std::string_view run(std::string_view text, std::size_t& at, Pred keep) {
    const std::size_t start = at;
    while (at < text.size() && keep(text[at])) ++at;
    // Empty when no character was accepted, which is how parse sees an absent part.
    return text.substr(start, at - start);
}

// The leading real number of a run of digits and points ("1.5.2" reads 1.5, "" and "." read 0).
double leadingNumber(std::string_view digits) {
    std::size_t end = 0;
    bool point = false;
    while (end < digits.size() && (isDigit(digits[end]) || (digits[end] == '.' && !point))) {
        if (digits[end] == '.') point = true;
        ++end;
    }
    // Copied because strtod needs a terminating null, which a view does not guarantee.
    const std::string number(digits.substr(0, end));
    if (number.empty() || number == ".") return 0;
    return std::strtod(number.c_str(), nullptr);
}

// Does not return, so the code after a failed test in parse can rely on that test having passed.
[[noreturn]] void fail(std::string_view expression, const std::string& why) {
    log("SegmentData", "***WARNING :: SEGMENTATION :: condition '" + std::string(expression) + "' " + why);
    throw std::invalid_argument("segment condition '" + std::string(expression) + "' " + why);
}

} // namespace

SegmentData::SegmentData(ResultFactory makeResult) : _makeResult(std::move(makeResult)) {}

std::int32_t SegmentData::variableCode(std::string_view name) {
    if (name == "last_online") return TARGET_DATA_TYPE_1;
    if (name == "cash") return TARGET_DATA_TYPE_2;
    if (name == "payments") return TARGET_DATA_TYPE_3;
    if (name == "no_pay") return TARGET_DATA_TYPE_4;
    if (name == "days_after_install") return TARGET_DATA_TYPE_5;
    if (name == "hours_after_turns_purchase") return TARGET_DATA_TYPE_6;
    return 0;
}

// Compared as a whole: the run of operator characters in "a=>5" is "=>", which matches nothing and
// gives 0.
std::int32_t SegmentData::operatorCode(std::string_view text) {
    if (text == ">") return CONDITION_TYPE_1;
    if (text == "<") return CONDITION_TYPE_2;
    if (text == ">=") return CONDITION_TYPE_3;
    if (text == "<=") return CONDITION_TYPE_4;
    if (text == "==") return CONDITION_TYPE_5;
    if (text == "!=") return CONDITION_TYPE_6;
    return 0;
}

void SegmentData::parse(std::string_view expression) {
    // The grammar: letters and underscores, operator characters, digits and points, then any
    // "(", digits, any ")". The character sets of neighbouring parts do not overlap, so one
    // greedy pass reads exactly what the pattern would.
    std::size_t at = 0;
    // For example, "cash>=100(7)" splits into "cash", ">=", "100" and "7".
    const std::string_view name = run(expression, at, isNameChar);
    const std::string_view op = run(expression, at, isOperatorChar);
    const std::string_view threshold = run(expression, at, [](char c) { return isDigit(c) || c == '.'; });
    run(expression, at, [](char c) { return c == '('; });
    const std::string_view extra = run(expression, at, isDigit);
    run(expression, at, [](char c) { return c == ')'; });
    if (at != expression.size()) fail(expression, "does not match the grammar");

    const std::int32_t variable = variableCode(name);
    const std::int32_t condition = operatorCode(op);
    // Only the empty expression may name nothing: it is the catch-all of an empty "conditions".
    if (!expression.empty() && variable == 0) fail(expression, "names no known variable");
    if (!expression.empty() && condition == 0) fail(expression, "has no known operator");
    // Fractions are cut off, so "cash>1.9" tests against 1; a missing threshold counts as 0.
    const double value = std::trunc(leadingNumber(threshold));
    if (value > std::numeric_limits<std::int32_t>::max()) fail(expression, "has a threshold beyond 2147483647");
    // Stays -1 when the expression has no digits after the threshold part.
    std::int32_t additional = -1;
    if (!extra.empty()) {
        const double number = std::trunc(leadingNumber(extra));
        // Kept, never tested: wrapped as a 32-bit integer like the file's other numbers would be.
        additional = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::fmod(number, 4294967296.0)));
    }
    // Appended together and only after every test, so the four lists keep equal lengths and one
    // index means the same condition in each.
    _targetDataTypes.push_back(variable);
    _conditions.push_back(condition);
    _targetValues.push_back(static_cast<std::int32_t>(value));
    _additionalDatas.push_back(additional);
}

void SegmentData::readExternal(const Value& source) {
    _targetDataTypes.clear();
    _conditions.clear();
    _targetValues.clear();
    _additionalDatas.clear();
    // Dropped before anything can throw, so a failed read leaves no result from an earlier one.
    _result.reset();
    const Value& conditions = source["conditions"];
    if (!conditions.isString()) {
        log(*this, "***WARNING :: SEGMENTATION :: a segment without \"conditions\":", source.toJson());
        throw std::invalid_argument("a segment without \"conditions\"");
    }
    // The original text is kept because writeExternal writes it back, not the parsed lists.
    _conditionsText = conditions;
    const std::string_view text = conditions.asString();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // The body runs at least once, so an empty text still yields one entry, the catch-all.
        // "cash>5,payments==0" yields two, and both must hold.
        parse(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::unique_ptr<IResultData> made = _makeResult ? _makeResult() : nullptr;
    // A missing factory or a null product throws plain std::logic_error, which a handler for
    // std::invalid_argument does not catch.
    if (!made) throw std::logic_error("SegmentData: no result class");
    made->readExternal(source);
    // Stored only once the result has read its own keys without throwing.
    _result = std::move(made);
}

Value& SegmentData::writeExternal(Value& target) const {
    target.set("conditions", _conditionsText);
    // Both write into one record, just as readExternal reads both from one.
    if (_result) _result->writeExternal(target);
    return target;
}

double SegmentData::valueOf(std::int32_t variable, const SegmentationContext& context) {
    const UserData* user = context.user;
    const double now = context.now;
    switch (variable) {
    case TARGET_DATA_TYPE_1:
        return (now - context.lastLoginDate) / DAY_MS;
    case TARGET_DATA_TYPE_2:
        return user != nullptr ? user->getCash().getValue() : 0;
    case TARGET_DATA_TYPE_3:
        return user != nullptr ? user->getStatisticData().getPaymentQuantity() : 0;
    case TARGET_DATA_TYPE_4:
        // Without a positive timer the value is 0, not the time since 1970.
        return user != nullptr && user->getLastPoorTimer() > 0 ? (now - user->getLastPoorTimer()) / DAY_MS : 0;
    case TARGET_DATA_TYPE_5:
        return user != nullptr ? (now - user->getInstallDate()) / DAY_MS : 0;
    case TARGET_DATA_TYPE_6:
        if (user != nullptr && user->getLastTurnsPurchaseDate() > 0) return (now - user->getLastTurnsPurchaseDate()) / HOUR_MS;
        // Having no recorded purchase counts as an endlessly long time ago, so
        // "hours_after_turns_purchase>24" holds and "<24" does not.
        return std::numeric_limits<double>::max();
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool SegmentData::check(const SegmentationContext& context) const {
    bool outcome = true;
    double value = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < _conditions.size(); ++i) {
        // The catch-all entry has variable 0 and operator 0, so it measures nothing and cannot
        // fail.
        if (_targetDataTypes[i] != 0) value = valueOf(_targetDataTypes[i], context);
        // Only the threshold is whole. At 1.5 days after install, "days_after_install>1" holds but
        // "days_after_install==1" does not.
        const double threshold = _targetValues[i];
        bool fails = false;
        // Each case tests for failure, the opposite of the operator it stands for: ">" fails on
        // value <= threshold, so an equal value does not pass.
        switch (_conditions[i]) {
        case CONDITION_TYPE_1: fails = value <= threshold; break;
        case CONDITION_TYPE_2: fails = value >= threshold; break;
        case CONDITION_TYPE_3: fails = value < threshold; break;
        case CONDITION_TYPE_4: fails = value > threshold; break;
        case CONDITION_TYPE_5: fails = value != threshold; break;
        case CONDITION_TYPE_6: fails = value == threshold; break;
        default: break;
        }
        if (fails) outcome = false;
    }
    return outcome;
}

void SegmentData::init(SegmentationContext& context) {
    if (_result) _result->init(context);
}

} // namespace wsp
