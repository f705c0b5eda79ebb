/*
 * Chooses a plural form in two steps: the decimal text is broken into digit facts, which the
 * language's rules turn into a category, and the category is then mapped to a form index. Only the
 * part of the locale before "_" matters in both steps.
 */
#include "core/localization/PluralRules.h"

#include <optional>

namespace wsp {

namespace {

// What the rules read of a count: the integer part's last digits (mod 10, 100 and a million),
// whether it is 0 or 1, and the fraction's digit count and whether it is all zeros.
struct Operands {
    int mod10 = 0, mod100 = 0;
    long mod1000000 = 0;
    bool integerZero = true, integerOne = false;
    int fractionDigits = 0;
    bool fractionZero = true;
};

// Gives nothing for text that is not plain decimal, such as "", ".5", "5." or "1e21".
std::optional<Operands> read(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty())) return std::nullopt;
    Operands o;
    long last = 0, scale = 1;
    int nonZero = 0;
    for (std::size_t k = whole.size(); k-- > 0;) {
        const char c = whole[k];
        if (c < '0' || c > '9') return std::nullopt;
        // Only the last six digits are summed, so a count of any length cannot overflow; 21000000
        // leaves 0.
        if (scale < 1000000) {
            last += (c - '0') * scale;
            scale *= 10;
        }
        if (c != '0') ++nonZero;
    }
    for (const char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        if (c != '0') o.fractionZero = false;
    }
    o.mod10 = static_cast<int>(last % 10);
    o.mod100 = static_cast<int>(last % 100);
    o.mod1000000 = last;
    o.integerZero = nonZero == 0;
    // Both tests are needed: 1000001 also leaves 1 in its last six digits but has two nonzero
    // digits.
    o.integerOne = nonZero == 1 && last == 1;
    o.fractionDigits = static_cast<int>(fraction.size());
    return o;
}

std::string_view language(std::string_view locale) { return locale.substr(0, locale.find('_')); }

} // namespace

PluralRules::Category PluralRules::category(std::string_view locale, std::string_view decimal) {
    const std::optional<Operands> operands = read(decimal);
    if (!operands) return Category::Other;
    const Operands& o = *operands;
    const bool whole = o.fractionDigits == 0;
    const std::string_view lang = language(locale);
    if (lang == "ru") {
        if (!whole) return Category::Other;
        // 21 is One but 11 is not; likewise 22 is Few below while 12 falls through to Many.
        if (o.mod10 == 1 && o.mod100 != 11) return Category::One;
        if (o.mod10 >= 2 && o.mod10 <= 4 && (o.mod100 < 12 || o.mod100 > 14)) return Category::Few;
        return Category::Many;
    }
    if (lang == "fr" || lang == "es") {
        // French takes 0, 0.5 and 1.5 as One; Spanish takes 1 and 1.0 but not 1.5.
        const bool one = lang == "fr" ? o.integerZero || o.integerOne : o.integerOne && o.fractionZero;
        if (one) return Category::One;
        if (whole && !o.integerZero && o.mod1000000 == 0) return Category::Many;
        return Category::Other;
    }
    return o.integerOne && whole ? Category::One : Category::Other;
}

int PluralRules::form(std::string_view locale, Category category) {
    switch (category) {
    case Category::One:
        return 0;
    case Category::Few:
        return 1;
    case Category::Many:
        // The other languages have no separate third form, so Many shares index 1 with Other.
        return language(locale) == "ru" || language(locale) == "fr" || language(locale) == "es" ? 2 : 1;
    case Category::Other:
        return 1;
    }
    return 1;
}

} // namespace wsp
