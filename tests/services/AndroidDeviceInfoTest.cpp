/*
 * Parses a property file and sends the outcome through the statistics preprocessor, then checks
 * the one record that reaches the recording sender. The helper report() listens for the parsed
 * event and picks the device record if it came, or the failure record if not. One test feeds it a
 * file with awkward lines, the other a path that does not exist.
 */
#include <gtest/gtest.h>

#include "StatisticsFixture.h"
#include "services/statistics/AndroidDeviceInfo.h"
#include "services/statistics/AndroidStatisticsPreprocessor.h"

namespace wsp {
namespace {

// The property report through the preprocessor's extra path, over a fixture file or none.
std::vector<test::RecordingSender::Sent> report(const std::string& file) {
    test::PreprocessorWorld w("android");
    w.make().init();
    // init() may already have sent records of its own, and clearing them lets the tests expect
    // exactly one.
    w.sender.sent.clear();
    AndroidDeviceInfo reader(file);
    bool parsed = false;
    // The listener has to be in place before parse(), and the flag is read as soon as parse()
    // returns, so the event must come during that call.
    reader.addEventListener("propertiesParsed", [&](const Event&) { parsed = true; });
    reader.parse();
    if (parsed) {
        w.preprocessor->extra(AndroidStatisticsPreprocessor::deviceRecord(reader));
    } else {
        w.preprocessor->extra(AndroidStatisticsPreprocessor::failureRecord());
    }
    return w.sender.sent;
}

TEST(AndroidDeviceInfo, TheBuildPropertiesAsOneRecord) {
    const auto sent = report(std::string(WISPENDALE_SOURCE_DIR) + "/tests/services/data/build.prop");
    ASSERT_EQ(sent.size(), 1u);
    const Value& r = sent[0].record;
    EXPECT_EQ(r["event_type"].asString(), "android_device_info");
    // Only the slots named here are compared; str3 and str8 to str12 are left unchecked.
    const std::pair<const char*, const char*> slots[] = {
        {"str1", "OS_NAME - Android"},
        {"str2", "OS_VERSION - 11"},             // a CR LF line
        {"str4", "OS_SDK_VERSION - 30"},
        {"str5", "OS_SDK_DESCRIPTION - a"},      // cut at the value's own "="
        {"str6", "PRODUCT_MODEL - null"},        // a line without "="
        {"str7", "PRODUCT_BRAND - Later"},       // the later line wins
        {"str13", "OPENGLES_VERSION - 196610"},
        {"str14", "LCD_DENSITY - null"},         // the line with a "#" is skipped whole
        {"str15", "DALVIK_HEAPSIZE - 512m"},
    };
    for (const auto& [slot, text] : slots) EXPECT_EQ(r[slot].asString(), text) << slot;
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(r["int" + std::to_string(i)], Value(0)) << i;
    EXPECT_EQ(r["sale_status"].asInt(), 0);
    EXPECT_FALSE(r["session_key"].asString().empty()) << "the first session has started";
}

TEST(AndroidDeviceInfo, AMissingFileSendsOneErrorRecord) {
    // No parsed event comes for a missing file, so report() takes the failure branch.
    const auto sent = report("/nonexistent/build.prop");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record["event_type"].asString(), "error");
    EXPECT_EQ(sent[0].record["str15"].asString(), "Parse build.prop fail");
    EXPECT_EQ(sent[0].record["str1"].asString(), "");
    EXPECT_FALSE(AndroidDeviceInfo::isSupported()) << "this build never reads a phone's file on its own";
}

} // namespace
} // namespace wsp
