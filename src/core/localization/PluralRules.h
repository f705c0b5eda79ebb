#pragma once

#include <string_view>

namespace wsp {

// The plural categories of the game's five languages, by the usual rules of each (one, few, many
// and other, as far as a language tells them apart), and which of a text's three plural forms
// each category takes.
//
// A count is read from its decimal text: its integer digits and its number of fraction digits
// decide, so "1" is one in English while "1.0" and "1.5" are other. The forms of a block are
// written in a fixed order per language: English and German "one|other|", French and Spanish
// "one|other|many" (many: whole millions, "1000000 de jours"), Russian "one|few|many", where a
// fraction takes the few form ("1,5 дня"). A language the game does not know counts like English.
class PluralRules {
public:
    enum class Category { One, Few, Many, Other };

    // The category of a count written as decimal text ("21", "-3", "1.50"); anything else
    // (an exponent, "NaN", a word) is Other.
    static Category category(std::string_view locale, std::string_view decimal);
    // The form of a block, 0 to 2, that a category takes in the locale.
    static int form(std::string_view locale, Category category);
};

} // namespace wsp
