/*
 * Checks the path from a key to the shown text: the table gives the text of the current locale,
 * plural blocks are resolved by the value with their number, and plain placeholders are filled.
 * The plural rules are tested twice, through the replaced block and directly on the decimal text
 * of a count. Missing tables, keys and locales fall back to the key itself. The last test covers
 * the step before, where a requested locale is mapped to a supported one and shared between
 * controllers.
 */
#include "core/localization/DefaultLocalization.h"
#include "core/localization/LocalizationController.h"
#include "core/localization/PluralRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace wsp {
namespace {

// In a text, =1= stands for the first value and =1|a|b|c= for a form chosen by it. The entry
// play_button has to stay first, because the list of locales is read from the first entry, and it
// is the only one with all five.
const char* kStrings = R"({
  "play_button": {"en_US": "Play", "ru_RU": "Igrat", "de_DE": "Spielen", "fr_FR": "Jouer", "es_LA": "Jugar"},
  "apples": {"en_US": "=1= =1|apple|apples|=", "de_DE": "=1= =1|A|B|C=", "fr_FR": "=1= =1|A|B|C="},
  "twice": {"en_US": "=1= and =1=", "de_DE": "=1= und =1="},
  "pair": {"en_US": "=1|one|many|= =2|one|many|= =3|one|many|= =1= =2= =3="},
  "empty": {"en_US": "", "de_DE": ""},
  "broken": {"en_US": "=1|only|two= =1|a1|b|c= =1|a|b|c="},
  "english_only": {"en_US": "Only"}
})";

DefaultLocalization lookup(std::string locale) {
    return DefaultLocalization(Value::parseJson(kStrings), std::move(locale));
}

struct PluralCase {
    const char* locale;
    Value value;
    const char* expected;
};

class PluralTest : public ::testing::TestWithParam<PluralCase> {};

// The letters show which position was chosen. The category One takes the first form, Many the
// third, and Few and Other share the second. So Russian 21 gives A, 22 gives B and 25 gives C,
// while 11 and 111 give C although they end in 1.
TEST_P(PluralTest, BlockChoosesTheFormOfTheValue)
{
    const PluralCase& c = GetParam();
    EXPECT_EQ(DefaultLocalization::replaceDeclension("=1|A|B|C=", c.value, 1, c.locale), c.expected)
        << c.locale << " " << c.value.toJson();
}

// Forms by category: English and German one|other, French and Spanish one|other|many (whole
// millions), Russian one|few|many with fractions taking the few form. French counts 0 and every
// number below 2 as one; English and Spanish only 1, and English not "1.5".
INSTANTIATE_TEST_SUITE_P(
    Table, PluralTest,
    ::testing::Values(PluralCase{"en_US", 1, "A"}, PluralCase{"en_US", 2, "B"}, PluralCase{"en_US", 21, "B"},
                      PluralCase{"en_US", 0, "B"}, PluralCase{"en_US", 1.5, "B"}, PluralCase{"en_US", -1, "A"},
                      PluralCase{"en_US", "text", "B"}, PluralCase{"en_US", 1000000, "B"},
                      PluralCase{"de_DE", 1, "A"}, PluralCase{"de_DE", 5, "B"}, PluralCase{"de_DE", 21, "B"},
                      PluralCase{"de_DE", 1.5, "B"},
                      PluralCase{"fr_FR", 0, "A"}, PluralCase{"fr_FR", 1, "A"}, PluralCase{"fr_FR", 1.5, "A"},
                      PluralCase{"fr_FR", 2, "B"}, PluralCase{"fr_FR", 21, "B"}, PluralCase{"fr_FR", 1000000, "C"},
                      PluralCase{"fr_FR", 3000000, "C"}, PluralCase{"fr_FR", 1000001, "B"},
                      PluralCase{"es_LA", 1, "A"}, PluralCase{"es_LA", 0, "B"}, PluralCase{"es_LA", 1.5, "B"},
                      PluralCase{"es_LA", 11, "B"}, PluralCase{"es_LA", 1000000, "C"}, PluralCase{"es_LA", "text", "B"},
                      PluralCase{"ru_RU", 1, "A"}, PluralCase{"ru_RU", 21, "A"}, PluralCase{"ru_RU", 101, "A"},
                      PluralCase{"ru_RU", 3, "B"}, PluralCase{"ru_RU", 22, "B"}, PluralCase{"ru_RU", 34, "B"},
                      PluralCase{"ru_RU", 0, "C"}, PluralCase{"ru_RU", 11, "C"}, PluralCase{"ru_RU", 12, "C"},
                      PluralCase{"ru_RU", 14, "C"}, PluralCase{"ru_RU", 25, "C"}, PluralCase{"ru_RU", 111, "C"},
                      PluralCase{"ru_RU", 112, "C"}, PluralCase{"ru_RU", 1.5, "B"}, PluralCase{"ru_RU", nullptr, "B"},
                      // A language the game does not know counts like English.
                      PluralCase{"pt_BR", 1, "A"}, PluralCase{"pt_BR", 3, "B"}));

// The count as the rules read it from its decimal text.
TEST(PluralRulesTest, TheCountIsReadFromItsDecimalText)
{
    using C = PluralRules::Category;
    // The spelling matters, not just the number: "1.0" is Other in English and Russian because of
    // its written fraction, but One in Spanish, which goes by the value. A sign is ignored, so
    // "-21" counts like 21. Text that is not a plain decimal number, such as "1e+21", "NaN", "2."
    // or nothing, is Other. The Russian 12000001 is One because its last two digits are 01.
    const std::vector<std::tuple<const char*, const char*, C>> cases = {
        {"en_US", "1", C::One},     {"en_US", "1.0", C::Other}, {"en_US", "01", C::One},  {"es_LA", "1.0", C::One},
        {"ru_RU", "1.0", C::Other}, {"ru_RU", "-21", C::One},   {"ru_RU", "4", C::Few},   {"ru_RU", "1e+21", C::Other},
        {"fr_FR", "0.5", C::One},   {"fr_FR", "NaN", C::Other}, {"fr_FR", "", C::Other},  {"fr_FR", "2.", C::Other},
        {"es_LA", "2000000", C::Many}, {"es_LA", "2000000.5", C::Other}, {"ru_RU", "12000001", C::One}};
    for (const auto& [locale, text, expected] : cases) {
        EXPECT_EQ(PluralRules::category(locale, text), expected) << locale << " " << text;
    }
}

// The value at index 0 fills the placeholders numbered 1, the next one those numbered 2, and so
// on.
struct LookupCase {
    const char* locale;
    const char* key;
    Value::Array values;
    const char* expected;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

// For "pair" with the values 1 and 3, the first block becomes "one" and the second "many", then
// =1= and =2= become 1 and 3. Everything numbered 3 has no value and stays. In the English texts
// the third form is left empty, since English never chooses it.
TEST_P(LookupTest, TextOfTheKeyWithItsValuesFilledIn)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(lookup(c.locale).getLocalizedText(c.key, c.values), c.expected) << c.locale << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookupTest,
    ::testing::Values(
        LookupCase{"en_US", "play_button", {}, "Play"}, LookupCase{"es_LA", "play_button", {}, "Jugar"},
        LookupCase{"en_US", "apples", {1}, "1 apple"}, LookupCase{"en_US", "apples", {5}, "5 apples"},
        LookupCase{"de_DE", "apples", {22}, "22 B"}, LookupCase{"fr_FR", "apples", {0}, "0 A"},
        // Only the first placeholder of a number is filled.
        LookupCase{"en_US", "twice", {7}, "7 and =1="},
        // Each block by its own value; a number without a value stays as written.
        LookupCase{"en_US", "pair", {1, 3}, "one many =3|one|many|= 1 3 =3="},
        // Without values nothing is filled.
        LookupCase{"en_US", "apples", {}, "=1= =1|apple|apples|="},
        // Blocks with two forms or a digit in a form are not blocks.
        LookupCase{"en_US", "broken", {1}, "=1|only|two= =1|a1|b|c= a"},
        LookupCase{"en_US", "empty", {}, ""},
        // A missing key, or a key without a text in the locale, shows the key.
        LookupCase{"en_US", "no_such_key", {1}, "no_such_key"}, LookupCase{"de_DE", "english_only", {}, "english_only"},
        LookupCase{"", "play_button", {}, "play_button"},
        // Values written as text.
        LookupCase{"en_US", "twice", {1.5}, "1.5 and =1="}, LookupCase{"en_US", "twice", {true}, "true and =1="},
        LookupCase{"en_US", "twice", {"x"}, "x and =1="}));

TEST(DefaultLocalizationTest, NoTableShowsEveryKey)
{
    // An empty Value in place of the table must be accepted; the lookups then behave as if each
    // key were missing.
    const DefaultLocalization none(Value(), "en_US");
    EXPECT_EQ(none.getLocalizedText("play_button"), "play_button");
    EXPECT_TRUE(none.getKeys().empty());
    EXPECT_TRUE(none.getLocales().empty());
}

TEST(DefaultLocalizationTest, KeysAreSortedOnceAndLocalesComeFromTheFirstEntry)
{
    const DefaultLocalization strings = lookup("en_US");
    const std::vector<std::string>& keys = strings.getKeys();
    EXPECT_EQ(keys, (std::vector<std::string>{"apples", "broken", "empty", "english_only", "pair", "play_button", "twice"}));
    // The same address shows that the second call returns the stored list and does not build a new
    // one. A caller may therefore hold the reference while the object lives.
    EXPECT_EQ(&strings.getKeys(), &keys);
    // The order is that of the entry as written, not sorted. Had the alphabetically first key been
    // used, "apples" would have given only three locales.
    EXPECT_EQ(strings.getLocales(), (std::vector<std::string>{"en_US", "ru_RU", "de_DE", "fr_FR", "es_LA"}));
}

TEST(DefaultLocalizationTest, ChangingTheLocaleChangesTheTexts)
{
    DefaultLocalization strings = lookup("en_US");
    strings.setLocale("fr_FR");
    EXPECT_EQ(strings.locale(), "fr_FR");
    EXPECT_EQ(strings.getLocalizedText("play_button"), "Jouer");
    // An empty locale is stored without a fallback to another language, so no text matches and the
    // key is shown.
    strings.setLocale("");
    EXPECT_EQ(strings.getLocalizedText("play_button"), "play_button");
}

// Only the part before the first underscore counts: "de_AT_x" and the bare "de" both lead to
// de_DE. A language without a supported locale, and an empty string, lead to en_US.
TEST(LocalizationControllerTest, LocaleIsTheSupportedLocaleOfItsLanguage)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"pt_BR", "en_US"}, {"es_ES", "es_LA"}, {"de", "de_DE"},  {"ru_UA", "ru_RU"},
        {"fr_CA", "fr_FR"}, {"en_GB", "en_US"}, {"", "en_US"},    {"de_AT_x", "de_DE"}};
    // Both controllers hold the same Locales object, so a locale validated through one is read
    // back through the other.
    auto locales = std::make_shared<LocalizationController::Locales>();
    LocalizationController controller(nullptr, locales);
    LocalizationController other(nullptr, locales);
    for (const auto& [given, stored] : cases) {
        controller.validateLocale(given);
        EXPECT_EQ(controller.locale(), stored) << given;
        EXPECT_EQ(other.locale(), stored) << "every controller of the application sees it";
    }
}

} // namespace
} // namespace wsp
