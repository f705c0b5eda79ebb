// The map's sale item: the picture by story chapter or from the saved record, and no start inside
// an event map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sales/SalePrototype.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/store/SaleItemControllerMap.h"
#include "store/sales/SalesFixture.h"

namespace wsp {
namespace {

using test::sale;
using Fixture = test::SalesFixtureOf<MapModuleUserData, SaleItemControllerMap>;

// With these reward ids the expected picture names end in "_2"; the cases without "reward_ids"
// expect the bare name.
constexpr char kPictures[] = R"("backgroundIndets": ["bg_a", "bg_b", "bg_c", "bg_d"], "reward_ids": ["cash_500", "booster_1_1", "x"])";

// The cases fit an index of draw * min(chapter - 1, pictures - 1), rounded half up. Chapter 9 with
// four pictures and a draw of 0.5 gives 0.5 * 3 = 1.5, so index 2, "bg_c". Chapter 2 reaches only
// the first two pictures, and a missing chapter counts as the first.
TEST(SaleItemControllerMap, PictureByChapterRoundsHalfUpOrComesFromTheSavedRecord) {
    struct Case {
        const char* chapter;
        double draw;
        const char* saved; // backgroundIdent of the kind's record
        const char* fields;
        std::string image;
    };
    const std::vector<Case> cases = {
        {"chapter_1", 0.99, nullptr, kPictures, "bg_a_2"},
        {nullptr, 0.99, nullptr, kPictures, "bg_a_2"},
        {"chapter_2", 0.49, nullptr, kPictures, "bg_a_2"},
        {"chapter_2", 0.5, nullptr, kPictures, "bg_b_2"},
        {"chapter_9", 0.1, nullptr, kPictures, "bg_a_2"},
        {"chapter_9", 0.99, nullptr, kPictures, "bg_d_2"},
        {"chapter_9", 0.5, nullptr, kPictures, "bg_c_2"},
        {"chapter_2", 0.9, "saved_bg", kPictures, "saved_bg"},
        {"chapter_2", 0.9, nullptr, R"("image": "own", "backgroundIndets": ["only"])", "only"},
        {"chapter_2", 0.9, nullptr, R"("image": "own")", "own"},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the record saved by one case from deciding the picture of
        // the next.
        Fixture f;
        if (c.chapter != nullptr) f.user.m_currentChapter(test::SaleWriter::key(), std::string(c.chapter));
        if (c.saved != nullptr) {
            // The record is of the same kind, "real", as the sale launched below. It wins over the
            // draw: 0.9 in chapter 2 would otherwise give "bg_b_2".
            f.user.getSaleCollection().readExternal(Value::parseJson(
                std::string(R"({"userSales": [{"saleType": "real", "backgroundIdent": ")") + c.saved + R"("}]})"));
        }
        f.draws = {c.draw};
        f.launch({sale("pic", "real", c.fields)});
        EXPECT_EQ(f.item("pic")->proto()->getImage(), c.image) << (c.chapter ? c.chapter : "no chapter") << " " << c.draw;
        f.showComponent();
        EXPECT_EQ(f.record("real")->getBackgroundIdent(), c.image) << "the picture is kept for a resumption";
    }
}

TEST(SaleItemControllerMap, NoSaleStartsInsideAnEventMap) {
    Fixture f;
    f.launch({sale("s", "real")});
    // An empty event is enough, since its mere presence holds the sale back. Once it is reset,
    // showing the component again starts the same sale without a new launch.
    f.user.enteredMapEvent = std::make_shared<EventData>();
    f.showComponent();
    EXPECT_EQ(f.running("real"), std::nullopt);
    f.user.enteredMapEvent.reset();
    f.showComponent();
    EXPECT_EQ(f.running("real"), "s");
}

} // namespace
} // namespace wsp
