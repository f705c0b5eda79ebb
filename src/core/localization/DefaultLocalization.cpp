/*
 * Looks up a text by key and locale, then fills in the values in two passes. The first pass runs
 * once per value and swaps each plural block of that number for one form, chosen through the
 * number conversion and PluralRules. The second puts the values' own text into the remaining
 * placeholders. Each failed lookup ends in the key itself, so a caller gets something to show in
 * any case. The key list is built on first request and kept.
 */
#include "core/localization/DefaultLocalization.h"

#include <algorithm>
#include <utility>

#include "core/localization/PluralRules.h"
#include "core/model/FieldConversion.h"

namespace wsp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a form from at: up to the next "|" (or "=" when stopAtEquals); a digit or the end of the
// text means there is no block here. Returns the position of the delimiter, or npos.
std::size_t readForm(std::string_view text, std::size_t at, bool stopAtEquals) {
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '|' || (stopAtEquals && c == '=')) return at;
        if (isDigit(c)) return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Offsets into the scanned text, not copies; they hold only as long as that text is unchanged.
struct Block {
    std::size_t begin;
    std::size_t end; // one past the closing "="
    std::size_t forms[3][2]; // begin, end of each form
};

// The block of the given opening ("=N|") at position at, if the text holds a whole one there.
std::optional<Block> blockAt(std::string_view text, std::size_t at, std::size_t openingLength) {
    Block block{};
    block.begin = at;
    std::size_t position = at + openingLength;
    for (int form = 0; form < 3; ++form) {
        const bool last = form == 2;
        const std::size_t delimiter = readForm(text, position, last);
        if (delimiter == std::string_view::npos) return std::nullopt;
        // The third form also stops at "|", which is refused here: "=1|a|b|c|" has a fourth
        // separator where the closing "=" must be and is no block.
        if (last ? text[delimiter] != '=' : text[delimiter] != '|') return std::nullopt;
        block.forms[form][0] = position;
        block.forms[form][1] = delimiter;
        position = delimiter + 1;
    }
    block.end = position;
    return block;
}

} // namespace

DefaultLocalization::DefaultLocalization(Value table, std::string locale)
    : _table(std::move(table)), _locale(std::move(locale)) {}

// Null alone reads "null", but inside an array it leaves an empty place: [1, null, 2] gives
// "1,,2". Nested arrays run into the same comma list.
std::string DefaultLocalization::valueText(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
        return "null";
    case Value::Type::Bool:
    case Value::Type::Number:
    case Value::Type::String:
        // The dereference relies on toText having a result for exactly these three types.
        return *fieldconversion::toText(value);
    case Value::Type::Array: {
        std::string text;
        const Value::Array& items = value.asArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += ',';
            if (!items[i].isNull()) text += valueText(items[i]);
        }
        return text;
    }
    case Value::Type::Object:
        return "[object Object]";
    case Value::Type::Callable:
        return "function Function() {}";
    }
    return {};
}

// The value goes through its decimal text because PluralRules reads digits: 21 in "ru_RU" becomes
// "21", category One, form 1. Null, arrays, objects and callables become "NaN", which is category
// Other and so form 2. Text is parsed as a number first, and an empty one counts as 0.
int DefaultLocalization::formNumber(const Value& value, std::string_view locale) {
    const bool number = value.isNumber() || value.isString() || value.isBool();
    const std::string text = number ? fieldconversion::numberToText(fieldconversion::toNumber(value)) : "NaN";
    return PluralRules::form(locale, PluralRules::category(locale, text)) + 1;
}

std::string DefaultLocalization::replaceDeclension(std::string_view text, const Value& value, int id,
                                                   std::string_view locale) {
    // The closing "|" belongs to the opening, so number 1 does not match "=10|".
    const std::string opening = "=" + std::to_string(id) + "|";
    // Blocks are gathered from the untouched text and replaced afterwards, so the offsets stay
    // valid during the search. For value 1 in English, "=1= =1|day|days|days=" becomes "=1= day".
    std::vector<std::pair<std::string, std::string>> replacements; // block text, chosen form
    const int form = formNumber(value, locale) - 1;
    std::size_t search = 0;
    while ((search = text.find(opening, search)) != std::string_view::npos) {
        if (auto block = blockAt(text, search, opening.size())) {
            replacements.emplace_back(
                std::string(text.substr(block->begin, block->end - block->begin)),
                std::string(text.substr(block->forms[form][0], block->forms[form][1] - block->forms[form][0])));
            search = block->end;
        } else {
            // An opening without a whole block stays in the text as it is; the search resumes one
            // character on, so a proper block further along is still found.
            ++search;
        }
    }
    std::string result(text);
    for (const auto& [block, chosen] : replacements) {
        // Equal blocks choose the same form, so replacing the first one left on each round reaches
        // them all in turn.
        const std::size_t at = result.find(block);
        if (at != std::string::npos) result.replace(at, block.size(), chosen);
    }
    return result;
}

std::string DefaultLocalization::getLocalizedText(std::string_view key, const Value::Array& values) const {
    if (_locale.empty() || !_table.isObject()) return std::string(key);
    const Value& entry = _table[key];
    const Value& localized = entry[_locale];
    if (!localized.isString()) return std::string(key);
    std::string text = localized.asString();
    // The value at index 0 is number 1 in the text, hence n - 1 here and below.
    for (std::size_t n = 1; n <= values.size(); ++n) {
        text = replaceDeclension(text, values[n - 1], static_cast<int>(n), _locale);
    }
    for (std::size_t n = 1; n <= values.size(); ++n) {
        const std::string placeholder = "=" + std::to_string(n) + "=";
        const std::size_t at = text.find(placeholder);
        if (at != std::string::npos) text.replace(at, placeholder.size(), valueText(values[n - 1]));
    }
    return text;
}

// Reads the locales off the first entry that is an object and ignores the rest, so a locale
// present only in other entries is not listed.
std::vector<std::string> DefaultLocalization::getLocales() const {
    std::vector<std::string> locales;
    for (const auto& [key, entry] : _table.asObject()) {
        if (!entry.isObject()) continue;
        for (const auto& [locale, text] : entry.asObject()) locales.push_back(locale);
        break;
    }
    return locales;
}

const std::vector<std::string>& DefaultLocalization::getKeys() const {
    // Sorted once and cached; nothing here changes the table after construction, so the list
    // cannot go stale.
    if (!_keys) {
        std::vector<std::string> keys;
        keys.reserve(_table.size());
        for (const auto& [key, entry] : _table.asObject()) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        _keys = std::move(keys);
    }
    return *_keys;
}

} // namespace wsp
