/*
 * Checks how filters are made from a name and a JSON settings object, and how wrong input is
 * refused. The shared standard registry supplies the built-in filters, and a cast to the concrete
 * class gives access to the settings that were parsed. Refusals must be FilterErrors whose text
 * names the offending setting. A registry built by hand shows that makers can be added without
 * touching the shared one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/filters/ColorFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/FilterError.h"
#include "platform/filters/FilterRegistry.h"
#include "platform/filters/GlowFilter.h"

namespace wsp {
namespace {

TEST(FilterRegistry, MakesTheGamesFiltersByNameWithTheirSettings) {
    const FilterRegistry& registry = FilterRegistry::standard();
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"color", "colorMatrix", "dropShadow", "glow"}));

    // The cast gives null when the name leads to another class, which the assertion after it
    // catches. Colours are accepted in three forms in this test: "#102030", "0x00FF00" and the
    // plain number 16711680, which is 0xFF0000.
    auto shadow = std::dynamic_pointer_cast<DropShadowFilter>(registry.make(
        "dropShadow", Value::parseJson(R"({"distance": 2, "angle": 0, "color": "#102030", "alpha": 0.5, "blur": 0})")));
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->settings().color, 0x102030u);
    EXPECT_EQ(shadow->settings().strength, 1) << "unset settings keep the defaults";
    ASSERT_EQ(shadow->passes().size(), 2u);
    // Angle 0 points right, so the whole distance of 2 goes into dx. The shadow is pass 0.
    EXPECT_DOUBLE_EQ(shadow->passes()[0].dx, 2);
    EXPECT_TRUE(shadow->passes()[1].color.isIdentity()) << "the object itself is drawn last";

    auto glow = std::dynamic_pointer_cast<GlowFilter>(registry.make("glow", Value::parseJson(R"({"color": "0x00FF00"})")));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->settings().color, 0x00FF00u);
    auto tint = std::dynamic_pointer_cast<ColorFilter>(registry.make("color", Value::parseJson(R"({"color": 16711680})")));
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->color(), 0xFF0000u);
    // Four rows of five numbers; this one is the identity.
    EXPECT_EQ(registry.make("colorMatrix", Value::parseJson(R"({"matrix": [1,0,0,0,0, 0,1,0,0,0, 0,0,1,0,0, 0,0,0,1,0]})"))
                  ->name(),
              "colorMatrix");
}

TEST(FilterRegistry, BadNamesAndSettingsAreClearErrors) {
    struct Case {
        const char* name;
        const char* settings;
        // A part of the message that must appear, so the wording around it may change freely.
        const char* mentions;
    };
    const Case cases[] = {
        {"blur", "{}", "unknown filter \"blur\""},
        {"glow", "5", "must be an object"},
        {"dropShadow", R"({"alpha": 2})", "\"alpha\""},
        {"dropShadow", R"({"blur": -1})", "\"blur\""},
        {"dropShadow", R"({"distance": "far"})", "\"distance\""},
        {"glow", R"({"color": "green"})", "\"color\""},
        {"glow", R"({"strength": 1000})", "\"strength\""},
        {"colorMatrix", "{}", "\"matrix\""},
        {"colorMatrix", R"({"matrix": [1, 2, 3]})", "20 numbers"},
        {"colorMatrix", R"({"matrix": [1,0,0,0,0, 0,1,0,0,0, 0,0,1,0,0, 0,0,0,1,"x"]})", "numbers only"},
        {"colorMatrix", R"({"matrix": [1,0,0,0,0, 0,1,0,0,0, 0,0,1,0,0, 0,0,0,1,1e9]})", "matrix[19]"},
        {"color", R"({"alpha": -0.5})", "\"alpha\""},
    };
    // The last two broken matrices have the right count of 20, so they get past the length check
    // and fail on one entry; matrix[19] counts from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.settings);
        try {
            FilterRegistry::standard().make(c.name, Value::parseJson(c.settings));
            ADD_FAILURE() << "no error";
        } catch (const FilterError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    DropShadowFilter::Settings bad;
    // JSON has no NaN, so it is set directly. NaN compares false with everything, and a test for
    // "too small or too large" alone would let it through.
    bad.distance = std::nan("");
    // The braces matter: with parentheses the statement would declare a default filter named bad,
    // and nothing would throw.
    EXPECT_THROW(DropShadowFilter{bad}, FilterError);
    DropShadowFilter shadow;
    EXPECT_THROW(shadow.setSettings(bad), FilterError);
    EXPECT_DOUBLE_EQ(shadow.settings().distance, 4) << "a refused setting leaves the filter as it was";
}

TEST(FilterRegistry, OwnRegistriesTakeMoreFiltersWithoutChangingTheStandardOne) {
    FilterRegistry registry;
    registry.registerFilter("redTint", [](const Value&) { return std::make_shared<ColorFilter>(0xFF0000); });
    registry.registerFilter("broken", [](const Value&) { return DisplayFilterPtr{}; });
    // The filter answers with its own name, not the one it was registered under.
    EXPECT_EQ(registry.make("redTint")->name(), "color");
    // A maker that returns null is reported as an error instead of passing the null on to the
    // caller.
    EXPECT_THROW(registry.make("broken"), FilterError);
    EXPECT_FALSE(FilterRegistry::standard().has("redTint"));
}

} // namespace
} // namespace wsp
