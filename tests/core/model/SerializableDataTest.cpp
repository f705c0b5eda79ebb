/*
 * Feeds Value objects into small models and compares what the models then hold, log and write
 * back. A model pairs its members with names in a static field table; readExternal looks keys up
 * there, converts the values and remembers the names, and writeExternal later emits the remembered
 * names. updateExternal takes the same path but replaces list contents where readExternal appends.
 * Unknown keys and refused values become log lines while the remaining keys are still read, so a
 * LogCapture has to exist before the read.
 */
#include "core/model/SerializableData.h"
#include "core/model/SerializableFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"

namespace wsp {
namespace {

using test::LogCapture;

class ElementData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::test::ElementData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        static const SerializableFields table{SerializableFields::field("name", &ElementData::name),
                                              SerializableFields::field("count", &ElementData::count)};
        return table;
    }

    std::optional<std::string> name;
    std::int32_t count = 0;
};

// An element whose own readExternal refuses the name "bad" after reading it.
class PickyElementData : public ElementData {
public:
    std::string_view fullClassName() const override { return "wsp::test::PickyElementData"; }
    // The base read runs first, so when the exception leaves, this element already holds the name
    // it refused. The outer model treats the exception as a refusal, yet the element named "bad"
    // stays in its list and is written back.
    void readExternal(const Value& source) override {
        ElementData::readExternal(source);
        if (source["name"] == Value("bad")) throw std::runtime_error("refused");
    }
};

// One field of every kind.
class SampleData : public SerializableData {
public:
    // Puts fixed on the saved names before anything is read, which is why a fresh SampleData
    // writes {"fixed": 7} and why that name comes first in the order. The name must exist in the
    // field table, as an unknown one throws std::logic_error.
    SampleData() { addSerializableName(modelKey(), "fixed"); }

    std::string_view fullClassName() const override { return "wsp::test::SampleData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        using F = SerializableFields;
        // child and fixed are read-only, which bars replacing the member but not reading into what
        // it points at: an object given for child fills the existing element, while null for child
        // or 3 for fixed is refused.
        static const SerializableFields table{
            F::field("level", &SampleData::level),
            F::field("count", &SampleData::count),
            F::field("ratio", &SampleData::ratio),
            F::field("flag", &SampleData::flag),
            F::field("title", &SampleData::title),
            F::field("extra", &SampleData::extra),
            F::field("position", &SampleData::position),
            F::field("anchor", &SampleData::anchor),
            F::readOnlyField("child", &SampleData::child),
            F::field("spare", &SampleData::spare),
            F::field("tags", &SampleData::tags),
            F::field("ids", &SampleData::ids),
            F::field("weights", &SampleData::weights),
            F::field("raw", &SampleData::raw),
            F::field("items", &SampleData::items),
            F::field("picky", &SampleData::picky),
            F::field("maybe", &SampleData::maybe),
            F::readOnlyField("fixed", &SampleData::fixed),
        };
        return table;
    }

    std::int32_t level = 0;
    std::uint32_t count = 0;
    double ratio = 0;
    bool flag = false;
    std::optional<std::string> title;
    Value extra;
    Point position;
    // Starts filled, unlike the other optionals here, so that a null read has a value to clear.
    std::optional<Point> anchor = Point{};
    // Exists from construction on, because the read-only field can't be given a model later; a
    // nested record is read into this object.
    std::shared_ptr<ElementData> child = std::make_shared<ElementData>();
    // Stays null unless a test sets it. An object read for it is then refused, as there is no
    // model to read into, whereas null is accepted.
    std::shared_ptr<ElementData> spare;
    std::vector<std::string> tags;
    std::vector<std::int32_t> ids;
    std::vector<double> weights;
    std::vector<Value> raw;
    std::vector<std::shared_ptr<ElementData>> items;
    std::vector<std::shared_ptr<PickyElementData>> picky;
    std::optional<std::vector<std::int32_t>> maybe;
    std::int32_t fixed = 7;
};

// A derived model extends its base's table.
class DerivedSampleData : public SampleData {
public:
    std::string_view fullClassName() const override { return "wsp::test::DerivedSampleData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        // Starts from the whole base table and adds bonus, so a lookup by name covers the fields
        // of both classes.
        static const SerializableFields table{SampleData::fields(),
                                              {SerializableFields::field("bonus", &DerivedSampleData::bonus)}};
        return table;
    }
    std::int32_t bonus = 0;
};

struct ModelAccess : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Writes into an empty object, so the keys in the result are exactly the model's saved names and
// comparing the whole object also catches extra keys.
Value written(const SerializableData& model) {
    Value target = Value::object();
    model.writeExternal(target);
    return target;
}

std::string warningFor(std::string_view key, std::string_view className, std::string_view owner) {
    return "[" + std::string(owner) + "] ***WARNING :: MODEL :: Property '" + std::string(key) + "' not found on " +
           std::string(className) + " and there is no default value.";
}

// NaN compares unequal to itself, so a plain == would report two NaN values as different; when a
// is NaN the answer is whether b is NaN too.
bool sameValue(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber() && std::isnan(a.asNumber())) return std::isnan(b.asNumber());
    return a == b;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ConversionCase {
    const char* field;
    Value source;
    Value stored; // as written back
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.field << " <- " << c.source.toJson(); }

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, PlainValueIsConvertedToTheFieldType)
{
    const ConversionCase& c = GetParam();
    SampleData model;
    model.readExternal(Value::object({{c.field, c.source}}));
    const Value out = written(model);
    EXPECT_TRUE(sameValue(out[c.field], c.stored)) << c.field << " <- " << c.source.toJson() << " gave "
                                                   << out[c.field].toJson();
}

// Numbers are truncated first and then wrap modulo 2^32: -2.9 gives -2, 4294967298 is 2^32 + 2 and
// gives 2, 2147483648 is 2^31 and gives -2147483648, and -1 as unsigned gives 4294967295. Text for
// a number field is parsed before that, so "12.7" becomes 12.7 and then 12. For a boolean the text
// isn't parsed: "0" is non-empty and so true.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    ::testing::Values(
        // 32-bit signed: truncated toward zero, wrapped, infinities 0.
        ConversionCase{"level", 2.9, 2}, ConversionCase{"level", -2.9, -2},
        ConversionCase{"level", 2147483648.0, -2147483648.0}, ConversionCase{"level", 4294967298.0, 2},
        ConversionCase{"level", kInf, 0}, ConversionCase{"level", -kInf, 0},
        ConversionCase{"level", "12.7", 12}, ConversionCase{"level", " -3 ", -3}, ConversionCase{"level", "", 0},
        ConversionCase{"level", "0x10", 16}, ConversionCase{"level", true, 1}, ConversionCase{"level", false, 0},
        ConversionCase{"level", nullptr, 0},
        // 32-bit unsigned wraps into its range.
        ConversionCase{"count", -1, 4294967295.0}, ConversionCase{"count", 4294967296.5, 0},
        ConversionCase{"count", "7.9", 7},
        // 64-bit float: empty text and null 0 (NaN and non-numeric text are refused, see below).
        ConversionCase{"ratio", 0.25, 0.25}, ConversionCase{"ratio", "1e3", 1000}, ConversionCase{"ratio", "", 0},
        ConversionCase{"ratio", "-Infinity", -kInf}, ConversionCase{"ratio", true, 1},
        ConversionCase{"ratio", nullptr, 0},
        // Boolean: 0, NaN, the empty text and null are false.
        ConversionCase{"flag", 0, false}, ConversionCase{"flag", kNaN, false}, ConversionCase{"flag", -0.5, true},
        ConversionCase{"flag", "", false}, ConversionCase{"flag", "0", true}, ConversionCase{"flag", nullptr, false},
        // String: shortest decimal text, "true"/"false", null is no string.
        ConversionCase{"title", 1.5, "1.5"}, ConversionCase{"title", 100, "100"}, ConversionCase{"title", 0.1, "0.1"},
        ConversionCase{"title", true, "true"}, ConversionCase{"title", nullptr, nullptr},
        ConversionCase{"title", "", ""},
        // Untyped: unchanged.
        ConversionCase{"extra", "x", "x"}, ConversionCase{"extra", 3, 3}, ConversionCase{"extra", nullptr, nullptr}));

// Reading appends to a list and updating replaces it, so the choice of call decides whether
// loading the same data twice doubles the entries.
TEST(SerializableDataTest, ListReadTwiceHoldsBothReadsAndAnUpdateReplacesIt)
{
    SampleData model;
    const Value source = Value::object({{"tags", Value::array({"a", "b"})}});
    model.readExternal(source);
    model.readExternal(source);
    EXPECT_EQ(model.tags, (std::vector<std::string>{"a", "b", "a", "b"}));

    model.updateExternal(Value::object({{"tags", Value::array({"c"})}}));
    EXPECT_EQ(model.tags, (std::vector<std::string>{"c"}));
}

// Elements follow the conversions of single fields: 1.9 is cut to 1, "4" is parsed, true counts as
// 1 and null as 0. A null element is thus accepted, although null for a whole list such as tags is
// refused.
TEST(SerializableDataTest, TypedListElementsAreConverted)
{
    SampleData model;
    model.readExternal(Value::object({{"ids", Value::array({1.9, "4", true, nullptr})},
                                      {"weights", Value::array({"0.5", 2})},
                                      {"raw", Value::array({Value::object({{"k", 1}}), "s"})}}));
    EXPECT_EQ(model.ids, (std::vector<std::int32_t>{1, 4, 1, 0}));
    EXPECT_EQ(model.weights, (std::vector<double>{0.5, 2}));
    EXPECT_EQ(model.raw, (std::vector<Value>{Value::object({{"k", 1}}), "s"}));
    EXPECT_EQ(written(model)["ids"], Value::array({1, 4, 1, 0}));
}

// Elements are matched by position on an update. A model whose slot remains is read into again, so
// pointers held elsewhere still point at the list's element.
TEST(SerializableDataTest, UpdateOfModelListKeepsTheElementsThatStay)
{
    SampleData model;
    model.readExternal(Value::object(
        {{"items", Value::array({Value::object({{"count", 1}}), Value::object({{"count", 2}})})}}));
    ASSERT_EQ(model.items.size(), 2u);
    // Holding this pointer keeps the element alive, so an equal pointer later means the same
    // object and not a new one at a reused address.
    const std::shared_ptr<ElementData> first = model.items[0];

    model.updateExternal(Value::object({{"items", Value::array({Value::object({{"count", 5}})})}}));
    ASSERT_EQ(model.items.size(), 1u);
    EXPECT_EQ(model.items[0], first);
    EXPECT_EQ(model.items[0]->count, 5);

    // Growing makes new element models for the new slots only.
    model.updateExternal(Value::object({{"items", Value::array({Value::object(), Value::object({{"count", 9}})})}}));
    ASSERT_EQ(model.items.size(), 2u);
    EXPECT_EQ(model.items[0], first);
    EXPECT_EQ(model.items[1]->count, 9);
}

TEST(SerializableDataTest, ReadingAModelListMakesNewElementsAfterTheOldOnes)
{
    SampleData model;
    const Value source =
        Value::object({{"items", Value::array({Value::object({{"name", "a"}}), Value::object({{"name", "b"}})})}});
    model.readExternal(source);
    const std::shared_ptr<ElementData> first = model.items[0];
    model.readExternal(source);
    ASSERT_EQ(model.items.size(), 4u);
    EXPECT_EQ(model.items[0], first);
    EXPECT_NE(model.items[2], first);
    // count is absent because this element never read it; nested models, too, write just their
    // saved names.
    EXPECT_EQ(written(model)["items"][3], Value::object({{"name", "b"}}));
}

TEST(SerializableDataTest, PointsNestedModelsAndUntypedObjectsRoundTrip)
{
    SampleData model;
    Value source = Value::object({{"position", Value::object({{"x", 3}, {"y", 4}})},
                                  {"child", Value::object({{"name", "inner"}, {"count", "2"}})},
                                  {"extra", Value::object({{"deep", Value::object({{"n", 1}})}})}});
    model.readExternal(source);
    // Changes the source at depth after the read. The model must still write n as 1, so extra
    // can't share the nested object with its source.
    source.objectRef()["extra"].objectRef()["deep"].set("n", 2);

    const Value out = written(model);
    EXPECT_EQ(out["position"], Value::object({{"x", 3}, {"y", 4}}));
    EXPECT_EQ(out["child"], Value::object({{"name", "inner"}, {"count", 2}}));
    EXPECT_EQ(out["extra"], Value::object({{"deep", Value::object({{"n", 1}})}}));
}

TEST(SerializableDataTest, WritingKeepsOtherKeysOfTheTargetAndFollowsTheNameOrder)
{
    SampleData model;
    model.readExternal(Value::object({{"level", 3}, {"flag", true}}));
    model.readExternal(Value::object({{"ratio", 0.5}, {"level", 4}}));
    // fixed comes from the constructor, level and flag from the first read, ratio from the second.
    // Reading level again changes its value to 4 but leaves it in its place and adds no second
    // entry.
    EXPECT_EQ(model.getSerializableNames(ModelAccess::key()),
              (std::vector<std::string>{"fixed", "level", "flag", "ratio"}));

    Value target = Value::object({{"other", "kept"}, {"level", "replaced"}});
    EXPECT_EQ(&model.writeExternal(target), &target);
    EXPECT_EQ(target, Value::object({{"other", "kept"}, {"level", 4}, {"fixed", 7}, {"flag", true}, {"ratio", 0.5}}));
}

// ElementData adds no name in its constructor, so unread it writes nothing, not even its defaults;
// SampleData still writes fixed.
TEST(SerializableDataTest, ModelThatReadNothingWritesOnlyItsConstructorNames)
{
    ElementData bare;
    Value target = Value::object({{"k", 1}});
    bare.writeExternal(target);
    EXPECT_EQ(target, Value::object({{"k", 1}}));

    EXPECT_EQ(written(SampleData()), Value::object({{"fixed", 7}}));
}

TEST(SerializableDataTest, NullEmptiesWritableHoldersAndIsWrittenAsNull)
{
    SampleData model;
    model.spare = std::make_shared<ElementData>();
    model.maybe = std::vector<std::int32_t>{1};
    model.readExternal(Value::object({{"spare", nullptr}, {"maybe", nullptr}, {"anchor", nullptr}, {"title", nullptr}}));
    EXPECT_EQ(model.spare, nullptr);
    EXPECT_FALSE(model.maybe.has_value());
    EXPECT_FALSE(model.anchor.has_value());
    // An accepted null puts the name on the saved list like other values, so it is written as null
    // rather than left out.
    EXPECT_EQ(written(model), Value::object({{"fixed", 7},
                                             {"spare", nullptr},
                                             {"maybe", nullptr},
                                             {"anchor", nullptr},
                                             {"title", nullptr}}));
}

std::string refusalFor(std::string_view key, const Value& value) {
    return "[SampleData] ***WARNING :: MODEL :: Property '" + std::string(key) +
           "' of wsp::test::SampleData refused the value " + value.toJson() + "; its default is kept.";
}

// An unknown key has no member to write from, so it is logged and dropped, unlike a refused value,
// whose key stays on the saved names.
TEST(SerializableDataTest, KeyThatNamesNoFieldIsLoggedAndNotWritten)
{
    LogCapture logs;
    SampleData model;
    model.readExternal(Value::object({{"unknown", 1}, {"level", 1}}));

    EXPECT_EQ(logs.lines(), std::vector<std::string>{warningFor("unknown", "wsp::test::SampleData", "SampleData")});
    const Value out = written(model);
    EXPECT_FALSE(out.contains("unknown"));
    EXPECT_EQ(out["level"], Value(1)) << "the next key is still read";
}

struct RefusalCase {
    const char* key;
    Value source;
    Value kept; // what the field writes afterwards
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.key << " <- " << c.source.toJson(); }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A value its field cannot take is logged once; the field keeps its default and stays on the
// saved names, so the next save still writes it (a profile must not lose a record to one bad value).
TEST_P(RefusalTest, RefusedValueKeepsTheDefaultAndTheKeyIsWrittenAgain)
{
    const RefusalCase& c = GetParam();
    LogCapture logs;
    SampleData model;
    model.readExternal(Value::object({{c.key, c.source}, {"level", 1}}));

    EXPECT_EQ(logs.lines(), std::vector<std::string>{refusalFor(c.key, c.source)});
    const Value out = written(model);
    // Some cases keep null, so presence is asserted on its own instead of being inferred from the
    // value.
    ASSERT_TRUE(out.contains(c.key)) << c.key;
    EXPECT_EQ(out[c.key], c.kept) << c.key;
    EXPECT_EQ(out["level"], Value(1)) << "the next key is still read";
}

const Value kOrigin = Value::object({{"x", 0}, {"y", 0}});
// The unset name gives null and count gives 0. A bare ElementData written by itself, by contrast,
// emits no keys.
const Value kBlankElement = Value::object({{"count", 0}, {"name", nullptr}});

// For ids the 1 is stored before the object after it is refused, so [1] remains. For picky the
// element is in the list although its own read throws, so one record named "bad" remains. spare
// refuses an object for want of a model to fill, and maybe, empty at the start, refuses an array.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusalTest,
    ::testing::Values(RefusalCase{"fixed", 3, 7},
                      RefusalCase{"tags", "a", Value::array()}, RefusalCase{"tags", nullptr, Value::array()},
                      RefusalCase{"tags", Value::object(), Value::array()}, RefusalCase{"items", 2, Value::array()},
                      // A nested record kept at its default is written whole.
                      RefusalCase{"child", 1, kBlankElement}, RefusalCase{"child", nullptr, kBlankElement},
                      RefusalCase{"child", Value::array({1}), kBlankElement},
                      RefusalCase{"spare", Value::object({{"count", 1}}), nullptr},
                      RefusalCase{"position", 5, kOrigin}, RefusalCase{"position", nullptr, kOrigin},
                      RefusalCase{"maybe", Value::array({1}), nullptr}, RefusalCase{"extra", Value::array({1}), nullptr},
                      RefusalCase{"count", Value::array({1}), 0}, RefusalCase{"count", Value::object(), 0},
                      RefusalCase{"ratio", "1.5x", 0}, RefusalCase{"count", kNaN, 0},
                      // What was stored before the refusal stays.
                      RefusalCase{"ids", Value::array({1, Value::object()}), Value::array({1})},
                      RefusalCase{"picky", Value::array({Value::object({{"name", "bad"}})}),
                                  Value::array({Value::object({{"name", "bad"}})})}));

TEST(SerializableDataTest, NumberFieldKeepsItsDefaultForNaNAndTextThatIsNoNumber)
{
    for (const Value& source : {Value(kNaN), Value("abc"), Value("1.5x"), Value("inf"), Value("NaN")}) {
        SampleData model;
        // Non-zero defaults tell a kept value from a converted one: had "abc" been turned into 0,
        // level would no longer be -1.
        model.level = -1;
        model.ratio = 2.5;
        model.readExternal(Value::object({{"level", source}, {"ratio", source}}));
        EXPECT_EQ(model.level, -1) << source.toJson();
        EXPECT_EQ(model.ratio, 2.5) << source.toJson();
        EXPECT_EQ(written(model)["level"], Value(-1)) << source.toJson();
    }
}

// The first failing element ends the list. ids keeps 1 and 2 and never reaches 4; picky keeps the
// good element and the one that threw, which makes 2, and the third record adds nothing.
TEST(SerializableDataTest, FailingElementKeepsWhatWasStoredBeforeIt)
{
    SampleData model;
    model.readExternal(Value::object(
        {{"ids", Value::array({1, 2, Value::array(), 4})},
         {"picky", Value::array({Value::object({{"count", 1}}), Value::object({{"name", "bad"}}), Value::object()})}}));
    EXPECT_EQ(model.ids, (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(model.picky.size(), 2u);
    EXPECT_EQ(model.picky[0]->count, 1);
}

// The nested model logs the unknown key under its own class names and doesn't throw, so the outer
// read succeeds and child is saved with the key that did fit.
TEST(SerializableDataTest, NestedModelLogsItsOwnClassAndTheOuterKeyStays)
{
    LogCapture logs;
    SampleData model;
    model.readExternal(Value::object({{"child", Value::object({{"name", "n"}, {"colour", "red"}})}}));

    EXPECT_EQ(logs.lines(), std::vector<std::string>{warningFor("colour", "wsp::test::ElementData", "ElementData")});
    EXPECT_EQ(written(model)["child"], Value::object({{"name", "n"}}));
}

TEST(SerializableDataTest, DerivedModelReadsItsOwnAndItsBasesFields)
{
    LogCapture logs;
    DerivedSampleData model;
    model.readExternal(Value::object({{"bonus", 2}, {"level", 3}, {"nope", 1}}));
    EXPECT_EQ(model.bonus, 2);
    EXPECT_EQ(model.level, 3);
    EXPECT_EQ(logs.lines(),
              std::vector<std::string>{warningFor("nope", "wsp::test::DerivedSampleData", "DerivedSampleData")});
}

// A source that isn't an object has no keys to report, so both calls return without logging and
// leave the saved names alone.
TEST(SerializableDataTest, ModelsAreSkippedSilentlyForSourcesThatAreNotObjects)
{
    LogCapture logs;
    SampleData model;
    model.readExternal(Value::array({1, 2}));
    model.updateExternal("text");
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(written(model), Value::object({{"fixed", 7}}));
}

// Adding a name from code is stricter than reading one from data: an unknown key in data is
// logged, here it throws.
TEST(SerializableDataTest, NamingAFieldThatDoesNotExistIsAnError)
{
    SampleData model;
    EXPECT_THROW(model.addSerializableName(ModelAccess::key(), "missing"), std::logic_error);
}

TEST(SerializableFieldsTest, OneNameTwiceInADeclarationIsAnError)
{
    // The names clash although the members differ in type. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_THROW((SerializableFields{SerializableFields::field("a", &ElementData::count),
                                     SerializableFields::field("a", &ElementData::name)}),
                 std::logic_error);
}

} // namespace
} // namespace wsp
