/*
 * Builds an in-memory model tree for segmentation tests from JSON text and hands out what the
 * tests need from it. A constructor fills the main configuration and the events document, then
 * root.readExternal() turns the configuration into models. Tests change the profile next, and
 * either take a context directly or pass services() to a controller. Both carry pointers into the
 * world, so it has to stay alive and in place while they are used.
 */
#pragma once

#include <memory>
#include <string>

#include "core/BaseController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/GameData.h"
#include "data/LevelPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/UserData.h"
#include "platform/core/Value.h"
#include "services/segmentation/SegmentationContext.h"
#include "services/segmentation/SegmentationController.h"
#include "services/segmentation/SegmentationData.h"

namespace wsp::test {

// The top of a controller chain that only holds the root model.
class SegmentationSystem : public BaseController, public ISystemController {
public:
    // The object passes itself to its own base, so a lookup that ends here gets this system and,
    // through it, the root model. The root is held by reference and has to outlive the system.
    explicit SegmentationSystem(SystemData& root) : BaseController(this), _root(root) {}
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return &_root; }

private:
    SystemData& _root;
};

// Deriving from the access level makes modelKey() reachable, and key() passes it on publicly.
// Profile setters take this key as their first argument.
struct ProfileWriter : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Milliseconds in a day, 24 * 60 * 60 * 1000. As a double it takes fractions of a day, and 100 *
// DAY, 8,640,000,000, does not overflow as a 32-bit integer would.
constexpr double DAY = 86'400'000;

// A root model read from a small main configuration (two boosters, two start boosters, the
// wheel's two prices, two moves tables, three bank pack sets of which two share an id) plus the
// test's "segmentation" section, an events file of two events, and a profile; `now` is the
// server clock, 100 days after the epoch.
struct SegmentationWorld {
    explicit SegmentationWorld(const std::string& segmentation = "{}") {
        // The entries are uneven on purpose of the lookups: booster "2" has no packsHigh, start
        // booster "2" has no packHigh, and pack "rich_3" names the reward "gone", which no reward
        // prototype defines.
        main = Value::parseJson(R"({
          "game": {
            "rewardPrototypesCollection": {"rewardPrototypes": [{"ident": "cash_500", "type": "cash", "value": 500}]},
            "boosterPrototypesCollection": {"boosterPrototypes": [
              {"ident": "1", "purchasePacks": [{"size": 3, "price": {"type": "money", "subtype": "cash", "value": 1200}}],
                             "packsHigh": [{"size": 3, "price": {"type": "money", "subtype": "cash", "value": 1500}},
                                           {"size": 6, "price": {"type": "money", "subtype": "cash", "value": 2500}}]},
              {"ident": "2", "purchasePacks": [{"size": 3, "price": {"type": "money", "subtype": "cash", "value": 900}}]}]},
            "startBoosterPrototypesCollection": {"startBoosterPrototypes": [
              {"ident": "1", "purchasePack": {"size": 3, "price": {"type": "money", "subtype": "cash", "value": 800}},
                             "packHigh": {"size": 2, "price": {"type": "money", "subtype": "cash", "value": 999}}},
              {"ident": "2", "purchasePack": {"size": 3, "price": {"type": "money", "subtype": "cash", "value": 700}}}]}},
          "balance": {
            "poor_cash_value": 900,
            "wheelOfFortuneProto": {"spinPrice": {"type": "money", "subtype": "cash", "value": 700},
                                    "spinPriceHigh": {"type": "money", "subtype": "cash", "value": 900}},
            "turnsPurchasePrototype": {"basePrice": {"ident": "basePrice"}, "midPrice": {"ident": "midPrice"}}},
          "bankData": {"bankPrototypeCollection": {"packs": [
            {"id": "default", "protos": [{"id": "store_1", "uniqueIdent": "pack_1", "rewardProtoIdents": ["cash_500"]}]},
            {"id": "rich", "protos": [{"uniqueIdent": "rich_1"}, {"uniqueIdent": "rich_2"}]},
            {"id": "rich", "protos": [{"uniqueIdent": "rich_3", "rewardProtoIdents": ["cash_500", "gone"]}]}]}}
        })");
        // The section has to be in place before readExternal(), which reads the whole document
        // once. With the default "{}" no category is given any segments.
        main.set("segmentation", Value::parseJson(segmentation));
        // The stages differ in their low rewards: the first has a list, the second has none and
        // the third has a string in its place. The second event has no stages at all.
        events = Value::parseJson(R"({"events": [
          {"ident": "ruler_event_1", "cashMultiplier": 3, "stages": [
            {"rewards": [{"type": "cash", "subtype": "1", "value": 100}], "rewardsLow": [{"type": "cash", "subtype": "1", "value": 5}]},
            {"rewards": [{"type": "booster", "subtype": "2", "value": 1}]},
            {"rewards": [{"type": "cash", "subtype": "1", "value": 300}], "rewardsLow": "not a list"}]},
          {"ident": "safe_event_1", "cashMultiplier": 2}]})");
        root.readExternal(main);
    }

    // A world over whole documents, such as the shipped pack's.
    SegmentationWorld(Value mainConfig, Value eventsFile) : main(std::move(mainConfig)), events(std::move(eventsFile)) {
        root.readExternal(main);
    }

    UserData& user() { return dynamic_cast<UserData&>(root.god()); }
    SegmentationData& segmentation() { return dynamic_cast<SegmentationData&>(root.segmentation()); }
    // The money model is changed by a difference, so the target is turned into one: going from 200
    // to 60 adds -140. Repeated calls therefore set the amount and do not add up.
    void setCash(std::int32_t cash) {
        UserMoneyData& money = user().getCash();
        money.increase(ProfileWriter::key(), cash - static_cast<std::int32_t>(money.getValue()), false);
    }
    // A context over this world, as the controller builds it at init.
    SegmentationContext context(double lastLoginDate = 100 * DAY) {
        // The default login date equals the initial `now`, which gives zero days away. It is a
        // fixed value, so a test that moves `now` has to pass its own date.
        SegmentationContext c;
        c.systemData = &root;
        c.user = &user();
        c.now = now;
        c.lastLoginDate = lastLoginDate;
        c.mainConfig = &main;
        c.eventsConfig = &events;
        return c;
    }
    SegmentationController::Services services() {
        SegmentationController::Services s;
        s.mainConfig = &main;
        s.eventsConfig = &events;
        // The clock is read at each call, so a later change to `now` reaches a controller that
        // already holds these services.
        s.now = [this] { return now; };
        return s;
    }

    Value main;
    Value events;
    double now = 100 * DAY;
    // Declaration order matters from here on: root takes the address of models and system binds to
    // root, so each has to be declared after what it uses. Destruction then runs the other way
    // round.
    ModelRegistry models{[](ModelRegistry& r) {
        r.setModel<UserData>("user_data");
        r.setModel<SplitData>("split_data");
        r.setModel<BalancePrototype>("proto_balance");
        r.setModel<SegmentationData>("segmentation_data");
        r.setModel<LevelPrototypeCollection>("proto_level_collection");
        r.setModel<RewardPrototypeCollection>("proto_reward_collection");
        r.setModel<BoosterPrototypeCollection>("proto_booster_collection");
        r.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
        // GameData takes the registry in its constructor, so it is registered with a factory of
        // its own. The factory keeps a reference to the registry, not a copy.
        r.setModel("game_data", [&r]() -> std::shared_ptr<IBaseData> { return std::make_shared<GameData>(r); });
        test::fillRootModels(r);
    }};
    SystemData root{&models};
    SegmentationSystem system{root};
};

} // namespace wsp::test
