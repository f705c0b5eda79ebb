/*
 * Exercises the quantity records, from the plain quantity up to typed, sub-typed and reward
 * records, and the collection that holds the rewards. Several tests load a record from JSON with
 * readExternal and then check its getters, its text form or what writeExternal gives back.
 * ModelEvents counts what a record announces, but hears only what happens after it is attached, so
 * its place between setup and the tested step matters.
 */
#include "data/QuantityData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/MoneyType.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/SubTypedQuantityData.h"
#include "data/TypedQuantityData.h"
#include "support/ModelEvents.h"

namespace wsp {
namespace {

using test::ModelEvents;
using test::ModelWriter;

// Arithmetic or comparison on the record itself must not even compile.
static_assert(!std::is_convertible_v<QuantityData, double>);
// is_convertible_v looks at implicit conversions alone, so these hold even though
// static_cast<double> on such a record compiles; that explicit path throws at run time instead.
static_assert(!std::is_convertible_v<SubTypedQuantityData, int>);

TEST(QuantityData, ChangeIsAnnouncedOnlyWhenTheValueMoves) {
    struct Case {
        const char* name;
        double start;
        void (*step)(QuantityData&);
        double expected;
        std::size_t changes;
    };
    // A write of the current value or an increase by 0 announces nothing, while increase with -1.5
    // takes 4 to 2.5 and counts as one change.
    const std::vector<Case> cases = {
        {"same value", 4, [](QuantityData& q) { q.m_value(ModelWriter::key(), 4); }, 4, 0},
        {"new value", 4, [](QuantityData& q) { q.m_value(ModelWriter::key(), 7); }, 7, 1},
        {"increase by 0", 4, [](QuantityData& q) { q.increase(ModelWriter::key(), 0); }, 4, 0},
        {"increase", 4, [](QuantityData& q) { q.increase(ModelWriter::key(), -1.5); }, 2.5, 1},
        {"reset", 4, [](QuantityData& q) { q.reset(ModelWriter::key()); }, 0, 1},
        {"reset at 0", 0, [](QuantityData& q) { q.reset(ModelWriter::key()); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuantityData quantity;
        quantity.m_value(ModelWriter::key(), c.start);
        // Attached after the start value is written, since going to 4 would otherwise be heard too
        // and raise the count by one.
        ModelEvents events(quantity, {QuantityData::CHANGE});
        c.step(quantity);
        EXPECT_EQ(quantity.getValue(), c.expected);
        EXPECT_EQ(events.heard().size(), c.changes);
    }
}

TEST(QuantityData, ReadingSetsFieldsSilentlyAndWritesOnlyWhatWasRead) {
    SubTypedQuantityData price;
    // Here the listener comes before readExternal, so an empty list proves that loading 700 into a
    // fresh record sends no CHANGE.
    ModelEvents events(price, {QuantityData::CHANGE});
    price.readExternal(Value::parseJson(R"({"type": "money", "subtype": "cash", "value": 700})"));
    EXPECT_TRUE(events.heard().empty());
    EXPECT_EQ(price.getType(), "money");
    EXPECT_EQ(price.getSubtype(), MoneyType::CASH);
    EXPECT_EQ(price.getValue(), 700);

    Value written = Value::object();
    price.writeExternal(written);
    EXPECT_EQ(written, Value::parseJson(R"({"type": "money", "subtype": "cash", "value": 700})"));

    // A record that has read nothing writes no keys at all, so an absent field stays absent in the
    // saved tree.
    Value untouched = Value::object();
    SubTypedQuantityData().writeExternal(untouched);
    EXPECT_EQ(untouched.size(), 0u);
}

TEST(QuantityData, UsingTheRecordAsANumberIsRefused) {
    const RewardPrototype reward;
    try {
        (void)static_cast<double>(reward);
        // Reached only when the cast does not throw. The expected text names QuantityData although
        // the object is a RewardPrototype, so the refusal is the base record's own.
        FAIL() << "converted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "please use \"value\" field of QuantityData");
    }
}

TEST(QuantityData, UnknownKeysAreSkippedAndTheRestIsRead) {
    test::LogCapture log;
    TypedQuantityData quantity;
    quantity.readExternal(Value::parseJson(R"({"colour": "red", "type": "cash", "value": 3})"));
    EXPECT_EQ(quantity.getValue(), 3);
    EXPECT_EQ(quantity.getType(), "cash");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Property 'colour' not found on wsp::TypedQuantityData"), std::string::npos);
    Value written = Value::object();
    quantity.writeExternal(written);
    EXPECT_FALSE(written.contains("colour"));
}

TEST(TypedQuantityData, MergeAddsOnlySameTypesAndIgnoresTheSubtype) {
    struct Case {
        const char* name;
        const char* into;
        const char* from;
        double expected;
    };
    // The type decides, the subtype does not: booster 1 with 10 and booster 4 with 2 give 12. Two
    // missing types count as equal, so 10 and 5 give 15, but a missing type does not match cash
    // and 10 stays 10.
    const std::vector<Case> cases = {
        {"booster into cash", R"({"type": "cash", "value": 10})", R"({"type": "booster", "subtype": "1", "value": 2})",
         10},
        {"boosters of other sub-types", R"({"type": "booster", "subtype": "1", "value": 10})",
         R"({"type": "booster", "subtype": "4", "value": 2})", 12},
        {"both untyped", R"({"value": 10})", R"({"value": 5})", 15},
        {"untyped into typed", R"({"type": "cash", "value": 10})", R"({"value": 5})", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubTypedQuantityData into;
        SubTypedQuantityData from;
        into.readExternal(Value::parseJson(c.into));
        from.readExternal(Value::parseJson(c.from));
        const auto subtypeBefore = into.getSubtype();
        into.merge(ModelWriter::key(), from);
        EXPECT_EQ(into.getValue(), c.expected);
        EXPECT_EQ(into.getSubtype(), subtypeBefore);
    }
}

TEST(QuantityData, TextFormsNameEveryPartAndPrintMissingTextAsNull) {
    TypedQuantityData typed;
    typed.readExternal(Value::parseJson(R"({"type": "cash", "value": 2.5})"));
    EXPECT_EQ(typed.toString(), "[TypedQuantityData type=cash, value=2.5]");

    // No subtype is read here, so it prints as null instead of being left out, and the whole
    // number 3 prints without a decimal part.
    SubTypedQuantityData sub;
    sub.readExternal(Value::parseJson(R"({"type": "booster", "value": 3})"));
    EXPECT_EQ(sub.toString(), "[SubTypedQuantityData type=booster, value=3, subtype=null]");

    RewardPrototype reward;
    reward.readExternal(Value::parseJson(R"({"ident": "cash_500", "type": "cash", "value": 500})"));
    EXPECT_EQ(reward.toString(), "[RewardPrototype type=cash, value=500, subtype=null, ident=cash_500, comment=null]");
}

TEST(RewardPrototypeCollection, LookupTakesTheFirstAndReadingTwiceAppends) {
    const Value config = Value::parseJson(R"({"rewardPrototypes": [
        {"ident": "booster_1_1", "type": "booster", "subtype": "1", "value": 1},
        {"ident": "cash_500", "type": "cash", "value": 500, "comment": "first"},
        {"ident": "cash_500", "type": "cash", "value": 600, "comment": "second"}]})");
    RewardPrototypeCollection collection;
    collection.readExternal(config);
    ASSERT_EQ(collection.length(), 3u);
    auto cash = collection.getByIdent("cash_500");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->getValue(), 500);
    EXPECT_EQ(cash->getComment(), "first");
    EXPECT_EQ(collection.getByIdent("unlim_life_1_h"), nullptr);
    // Valid indexes are 0 to 2, so 3 is one past the end and gives null instead of throwing.
    EXPECT_EQ(collection.at(3), nullptr);

    // Reading adds to what is there, 3 + 3 = 6. The lookup still returns the same pointer, so the
    // first entries were neither replaced nor moved behind the new ones.
    collection.readExternal(config);
    EXPECT_EQ(collection.length(), 6u);
    EXPECT_EQ(collection.getByIdent("cash_500"), cash);
}

} // namespace
} // namespace wsp
