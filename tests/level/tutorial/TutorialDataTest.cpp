/*
 * Checks how tutorial JSON becomes step, condition and trigger data, and how the packed flags are
 * taken apart and built again. The data tests read text and look at the resulting objects,
 * defaults included; the mask tests call the static getters and setters on plain integers, with no
 * data loaded.
 */
#include <gtest/gtest.h>

#include "core/support/LogCapture.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/masks/TutorialStepDataMasks.h"
#include "level/tutorial/masks/TutorialTriggerDataMasks.h"

namespace wsp {
namespace {

using SM = TutorialStepDataMasks;
using TM = TutorialTriggerDataMasks;

TEST(TutorialData, ReadsAStepAsTheFilesWriteIt) {
    test::LogCapture logs;
    TutorialData data;
    // "orientation" is a key the step does not know. The rest must still be read, and the log is
    // expected to mention it.
    data.readExternal(Value::parseJson(R"({"steps":[{
        "id":"A1B2C3D4-0000-0000-0000-000000000001","name":"lesson_1_step_1","text":"lesson_1_step_1",
        "textShiftY":120,"startIndexHand":21,"finishIndexHand":22,"illumination_area_i":"0001",
        "conditions":[{"type":1,"value":0,"data":"1","relationValue":"=="}],
        "triggers":[{"flags":49,"value":"component_splash_start"},{"flags":146}],
        "orientation":"horizontal"}]})"));
    ASSERT_EQ(data.length(), 1u);
    const auto step = data.getTutorialStepDataById("A1B2C3D4-0000-0000-0000-000000000001");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name(), "lesson_1_step_1");
    EXPECT_EQ(step->getFlags(), 0u);
    EXPECT_EQ(step->textShiftY(), 120);
    EXPECT_EQ(step->startIndexHand(), 21);
    EXPECT_EQ(step->finishIndexHand(), 22);
    EXPECT_EQ(step->getRotationArrow(), 0);
    ASSERT_EQ(step->conditions().size(), 1u);
    EXPECT_EQ(step->conditions()[0]->value(), "0") << "a number in a text field becomes its decimal text";
    ASSERT_EQ(step->triggers().size(), 2u);
    // 49 splits into 49 / 16 = 3 and 49 % 16 = 1, and 146 into 9 and 2.
    EXPECT_EQ(step->triggers()[0]->kind(), 3u);
    EXPECT_EQ(step->triggers()[0]->type(), 1u);
    EXPECT_EQ(step->triggers()[1]->kind(), 9u);
    EXPECT_EQ(step->triggers()[1]->type(), 2u);
    EXPECT_FALSE(step->triggers()[1]->value());
    // The point of the hand is not part of the text; it stays unset after reading.
    EXPECT_FALSE(step->absoluteHand1Point);
    EXPECT_FALSE(logs.lines().empty()) << "the unknown key is logged";
    EXPECT_EQ(data.getTutorialStepDataById("missing"), nullptr);
}

TEST(TutorialData, DefaultsTheFirstOfTwoIdsAndAppending) {
    TutorialData data;
    data.readExternal(Value::parseJson(R"({"steps":[{"id":"X","name":"first"},{"id":"X","name":"second"}]})"));
    // A second read adds to the list and does not replace it, which gives 2 + 1 = 3 steps. Ids
    // need not be unique, and a lookup returns the earliest.
    data.readExternal(Value::parseJson(R"({"steps":[{"id":"Y"}]})"));
    ASSERT_EQ(data.length(), 3u);
    EXPECT_EQ(data.getTutorialStepDataById("X")->name(), "first");
    const auto y = data.getTutorialStepDataById("Y");
    EXPECT_EQ(y->startIndexHand(), -1);
    EXPECT_EQ(y->finishIndexHand(), -1);
    EXPECT_FALSE(y->text());
    // The valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(data.at(3), nullptr);
}

TEST(TutorialMasks, StepFieldsGetAndSetWithoutSpilling) {
    // In each row flags is the value shifted to its field, and mask covers the whole field. Pivot
    // 2 in bits 8 to 11 gives 0x200, delay 15 in bits 12 to 15 gives 0xF000.
    struct Case {
        const char* name;
        std::uint32_t (*get)(std::uint32_t);
        std::uint32_t (*set)(std::uint32_t, std::uint32_t);
        std::uint32_t value;
        std::uint32_t flags;
        std::uint32_t mask;
    } cases[] = {
        {"unrepeatable", SM::getUnrepeatable, SM::setRepeatable, 1, 0x1, 0x1},
        {"disable", SM::getDisable, SM::setDisable, 1, 0x2, 0x2},
        {"soft", SM::getSoft, SM::setSoft, 1, 0x4, 0x4},
        {"arrow", SM::getUseArrow, SM::setUseArrow, 1, 0x8, 0x8},
        {"rectangle", SM::getRectangle, SM::setRectangle, 1, 0x10, 0x10},
        {"pivot", SM::getPivot, SM::setPivot, 2, 0x200, 0xF00},
        {"delay", SM::getDelay, SM::setDelay, 15, 0xF000, 0xF000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(0, c.value), c.flags);
        EXPECT_EQ(c.get(c.flags | 0xFFFF0000u), c.value) << "bits 16-31 are not read";
        EXPECT_EQ(c.set(0xFFFFFFFFu, 0), 0xFFFFFFFFu & ~c.mask) << "a setter clears only its field";
        EXPECT_EQ(c.set(0, 0xFFFF), c.mask) << "a value wider than the field is cut";
    }
}

TEST(TutorialMasks, TriggerFlagsAreKindTimesSixteenPlusType) {
    // 0xB0 is 11 * 16 + 0 and 0xC1 is 12 * 16 + 1. Kinds 0 and 12 have no name of their own and
    // fall back to "Unknown", yet their numbers still split and join correctly.
    struct Case {
        std::uint32_t flags, kind, type;
        const char* name;
    } cases[] = {{49, 3, 1, "Hide component"}, {146, 9, 2, "Movies change"}, {17, 1, 1, "Wait user action"},
                 {0xB0, 11, 0, "Key down finish"}, {0xC1, 12, 1, "Unknown"}, {0x1, 0, 1, "Unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(TM::getId(c.flags), c.kind);
        EXPECT_EQ(TM::getType(c.flags), c.type);
        // The kind is set on empty flags and the type added to it, so this also shows that setting
        // the type keeps the kind.
        EXPECT_EQ(TM::setType(TM::setId(0, c.kind), c.type), c.flags);
        EXPECT_EQ(TM::getNameById(c.kind), c.name);
    }
}

} // namespace
} // namespace wsp
