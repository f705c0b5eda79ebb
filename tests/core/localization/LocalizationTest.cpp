#include "core/localization/DefaultLocalization.h"
#include "core/localization/LocalizationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wsp {
namespace {

const char* kStrings = R"({
  "play_button": {"en_US": "Play", "ru_RU": "Igrat", "de_DE": "Spielen", "fr_FR": "Jouer", "es_LA": "Jugar"},
  "apples": {"en_US": "=1= =1|apple|apples|=", "de_DE": "=1= =1|A|B|C="},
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

TEST_P(PluralTest, BlockChoosesTheFormOfTheValue)
{
    const PluralCase& c = GetParam();
    EXPECT_EQ(DefaultLocalization::replaceDeclension("=1|A|B|C=", c.value, 1, c.locale), c.expected)
        << c.locale << " " << c.value.toJson();
}

// English: the first form for 1 only. The other four locales: the rule on the last two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PluralTest,
    ::testing::Values(PluralCase{"en_US", 1, "A"}, PluralCase{"en_US", 2, "B"}, PluralCase{"en_US", 21, "B"},
                      PluralCase{"en_US", 0, "B"}, PluralCase{"en_US", "text", "B"},
                      PluralCase{"de_DE", 1, "A"}, PluralCase{"de_DE", 2, "B"}, PluralCase{"de_DE", 5, "C"},
                      PluralCase{"de_DE", 11, "C"}, PluralCase{"de_DE", 21, "A"}, PluralCase{"de_DE", 22, "B"},
                      PluralCase{"de_DE", 1.5, "C"}, PluralCase{"ru_RU", 101, "A"}, PluralCase{"ru_RU", 3, "B"},
                      PluralCase{"ru_RU", 34, "B"}, PluralCase{"ru_RU", 0, "C"}, PluralCase{"ru_RU", 12, "C"},
                      PluralCase{"ru_RU", 14, "C"}, PluralCase{"ru_RU", 25, "C"}, PluralCase{"ru_RU", 112, "C"},
                      PluralCase{"fr_FR", 4, "B"}, PluralCase{"es_LA", 1, "A"}, PluralCase{"es_LA", "text", "C"},
                      PluralCase{"ru_RU", nullptr, "C"}));

struct LookupCase {
    const char* locale;
    const char* key;
    Value::Array values;
    const char* expected;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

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
        LookupCase{"de_DE", "apples", {22}, "22 B"},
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
    EXPECT_EQ(&strings.getKeys(), &keys);
    EXPECT_EQ(strings.getLocales(), (std::vector<std::string>{"en_US", "ru_RU", "de_DE", "fr_FR", "es_LA"}));
}

TEST(DefaultLocalizationTest, ChangingTheLocaleChangesTheTexts)
{
    DefaultLocalization strings = lookup("en_US");
    strings.setLocale("fr_FR");
    EXPECT_EQ(strings.locale(), "fr_FR");
    EXPECT_EQ(strings.getLocalizedText("play_button"), "Jouer");
    strings.setLocale("");
    EXPECT_EQ(strings.getLocalizedText("play_button"), "play_button");
}

TEST(LocalizationControllerTest, LocaleIsTheSupportedLocaleOfItsLanguage)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"pt_BR", "en_US"}, {"es_ES", "es_LA"}, {"de", "de_DE"},  {"ru_UA", "ru_RU"},
        {"fr_CA", "fr_FR"}, {"en_GB", "en_US"}, {"", "en_US"},    {"de_AT_x", "de_DE"}};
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
