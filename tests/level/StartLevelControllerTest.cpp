/*
 * Checks how the resource name of a level is put together from the level ident, a segment postfix
 * and an attempt entry, and which parts make the name be refused. A stub segmentation controller
 * and prototypes read from JSON reach the controller through its Services for the naming cases.
 * The refusal cases call the static resourceIdent directly, so they need neither.
 */
#include "level/StartLevelController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/ISegmentationController.h"
#include "data/LevelPrototype.h"
#include "data/LevelPrototypeCollection.h"

namespace wsp {
namespace {

class Segments : public BaseController, public ISegmentationController {
public:
    explicit Segments(std::string result) : BaseController(nullptr), _result(std::move(result)) {}
    void init() override {}
    // Level 025 alone has a postfix here; the empty string means none, which is why 026 comes out
    // as "026b" and 099 as plain "099".
    std::string getLevelPostfix(const std::string& ident) override { return ident == "025" ? _result : std::string(); }
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override { return nullptr; }
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string&) override { return {}; }
    std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() override { return nullptr; }
    bool getVideoADEnabled() override { return true; }
    std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<BankPackProto>> getBankPack() override { return {}; }

private:
    std::string _result;
};


TEST(StartLevelController, TheResourceIdentCyclesThroughTheAttemptEntriesFromTheSecondPlay) {
    Segments segments("_s");
    LevelPrototypeCollection protos;
    protos.readExternal(
        Value::parseJson(R"({"levelPrototypes": [{"ident": "025", "attempts": ["a1", "a2"]}, {"ident": "026", "attempts": ["b"]}]})"));
    StartLevelController::Services s;
    s.segmentation = &segments;
    s.levels = &protos;
    // The services hold plain pointers, so segments and protos are declared first and outlive the
    // controller.
    StartLevelController start(nullptr, s);
    struct Case {
        const char* level;
        int attempts;
        std::optional<std::string> ident;
    };
    // Plays 0 and 1 add no entry. From play 2 on the cases follow index (attempts - 2) modulo the
    // number of entries: for 025 with two entries, play 4 gives (4 - 2) % 2 = 0, so a1 comes round
    // again.
    const std::vector<Case> cases = {
        {"025", 0, "025_s"},   {"025", 1, "025_s"}, {"025", 2, "025_sa1"}, {"025", 3, "025_sa2"},
        {"025", 4, "025_sa1"}, {"025", 5, "025_sa2"},
        // Not listed by the segment: no segment postfix.
        {"026", 2, "026b"},
        // No prototype: no attempt entries.
        {"099", 3, "099"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(start.getLevelIdentForResources(c.level, c.attempts), c.ident) << c.level << " attempt " << c.attempts;
    }
    // The postfix alone is the same tail as in the table: "_s" from the segment, then a2 for play
    // 3.
    EXPECT_EQ(start.getLevelPostfix("025", protos.byIdent("025").get(), 3), std::optional<std::string>("_sa2"));
}

TEST(StartLevelController, APartOutsideTheSafeCharactersRefusesTheName) {
    const std::vector<std::string> attempts = {"a1", "../x"};
    struct Case {
        const char* level;
        const char* segment;
        int count;
        bool refused;
    };
    // The bad entry "../x" is in the list for every row but matters only when picked: count 2
    // takes a1 and passes, count 3 takes "../x" and is refused. An empty level is refused while an
    // empty segment is fine.
    for (const Case& c : std::vector<Case>{{"025", "_s", 2, false},
                                           {"../025", "", 1, true},
                                           {"025", "_s/..", 1, true},
                                           {"025", "", 3, true},
                                           {"", "", 1, true},
                                           {"0 25", "", 1, true},
                                           {"lvl-7_b", "", 1, false}}) {
        EXPECT_EQ(!StartLevelController::resourceIdent(c.level, c.segment, attempts, c.count).has_value(), c.refused)
            << c.level << "|" << c.segment << "|" << c.count;
    }
}

} // namespace
} // namespace wsp
