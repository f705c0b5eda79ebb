/*
 * Checks which components, controllers and models end up registered, and with what values. One
 * test runs the RegistrationTables installers on bare registries; the others build a Tables and
 * read the registries of its StartupRunner, where further entries and replaced values appear. Some
 * component lookups pass the key from Access and others do not, and the two forms can give
 * different answers for the same name. Expected counts and records are written out literally, so
 * adding, removing or changing a registration means updating them here.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "service_windows/RatingData.h"
#include "app/RegistrationTables.h"
#include "app/StartupContext.h"
#include "app/StartupRunner.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/startup/SystemController.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

using Strings = std::vector<std::string>;

// Inherits controllerKey() and hands it out through a public static, so the tests can call the
// registry overloads that take a key.
class Access : public ControllerAccessLevel {
public:
    static ControllerAccessLevel::Key key() { return controllerKey(); }
};

// A runner over a stage nothing draws: its registries hold the effective tables.
struct Tables {
    // The runner's config holds plain pointers to the scheduler, activity gate and stage. Members
    // are destroyed in reverse order, so runner must stay declared last: it then goes away while
    // those three still exist.
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<StartupRunner> runner;
    explicit Tables(bool debug = false) {
        StartupRunner::Config config;
        config.debugEnabled = debug;
        config.scheduler = &scheduler;
        config.activity = &activity;
        config.stage = stage.get();
        runner = std::make_unique<StartupRunner>(std::move(config));
    }
};

// Sorts the caller's list in place and returns how many distinct keys it has, not its size. For
// {b, a, b} the result is 2 while the vector still has three elements, the last one unspecified,
// so callers must use the returned count. An empty list gives 0.
std::size_t sorted(Strings& keys) {
    std::sort(keys.begin(), keys.end());
    return static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

TEST(RegistrationTables, ThePlatformDefaultsHoldTheirCountsAlone) {
    Scheduler scheduler;
    // The installer lambdas capture this context by reference, so it is declared before the
    // registries and outlives them. Only its scheduler is set.
    StartupContext context;
    context.scheduler = &scheduler;
    ComponentRegistry components([&](ComponentRegistry& r) { RegistrationTables::installPlatformComponents(r, context); });
    ControllerRegistry controllers([&](ControllerRegistry& r) { RegistrationTables::installPlatformControllers(r, context); });
    ModelRegistry models([&](ModelRegistry& r) { RegistrationTables::installPlatformModels(r, context); });
    // The defaults are a subset in size: the effective tables tested below have 88 components, 19
    // controls and 25 controllers, but the same 14 models.
    EXPECT_EQ(components.registeredComponents().size(), 49u);
    EXPECT_EQ(components.registeredControls(Access::key()).size(), 11u);
    EXPECT_EQ(controllers.keys().size(), 19u);
    EXPECT_EQ(models.keys().size(), 14u);
    // The platform's replaced values.
    EXPECT_EQ(components.getInfo("component_coming_soon")->depth(), 20004);
    // These values differ from the effective ones checked further down. This record has depth
    // 20004 here and 15000 there, component_get_moves_2 gains component_main_cash as its
    // neededAbove list, and component_sales_type_real gains a queue config of priority 2.
    EXPECT_EQ(components.getInfo("component_main_life")->depth(), 20004);
    EXPECT_FALSE(components.getInfo("component_get_moves_2")->neededAbove());
    EXPECT_FALSE(components.getInfo("component_sales_type_real")->queueConfig);
    // An unregistered name gives an empty result rather than a throw, which is also how the other
    // absence checks work.
    EXPECT_FALSE(components.getInfo("component_sales_type_thematic_winter"));
}

TEST(RegistrationTables, TheEffectiveTablesHoldTheCountsAndControlOrder) {
    Tables t;
    ComponentRegistry& components = t.runner->components();
    EXPECT_EQ(components.registeredComponents().size(), 88u);
    const Strings& controls = components.registeredControls(Access::key());
    // Vector equality compares positions too, so registering the same controls in another order
    // fails here.
    EXPECT_EQ(controls, (Strings{"control_game_goals", "control_splash_start_goals", "control_game_booster",
                                 "control_start_booster", "control_tutorial_text_view", "control_game_booster_tutorial",
                                 "control_cash_bank", "control_bank_reward_item", "control_booster_bank",
                                 "control_get_booster", "control_lost_item", "control_organizer",
                                 "control_organizer_character", "control_reward", "component_organizer_popup",
                                 "control_event_button", "control_event_ruler", "control_event_ruler_mark",
                                 "control_getmoves_goals"}));
    // Despite its prefix, this name is registered as a control only, so the component lookup must
    // not find it.
    EXPECT_FALSE(components.getInfo("component_organizer_popup"));
    Strings controllerKeys = t.runner->controllers().keys();
    EXPECT_EQ(sorted(controllerKeys), 25u);
    Strings modelKeys = t.runner->models().keys();
    EXPECT_EQ(sorted(modelKeys), 14u);

    std::size_t queued = 0;
    std::size_t withPrefix = 0;
    for (const auto& [key, info] : components.registeredComponents()) {
        EXPECT_EQ(info->componentName(), key);
        if (info->queueConfig) ++queued;
        if (!info->prefix().empty()) ++withPrefix;
        // Comparing two truth values checks both directions: component_game must have a
        // logicBranching, and a record under another key must not. The streamed key names the
        // offender.
        EXPECT_EQ(static_cast<bool>(info->logicBranching()), key == "component_game") << key;
    }
    // The queue test below spells out ten records; this total also notices a config gained or lost
    // on one it does not list.
    EXPECT_EQ(queued, 22u);
    EXPECT_EQ(withPrefix, 0u);
}

struct RecordCase {
    const char* key;
    // The two preloaders use 2147483647, the largest value this type holds, so no record can have
    // a greater depth.
    std::int32_t depth;
    double delay;
    bool dim;
    bool orient;
    // No value means the record has no such list at all. That is different from an empty list, and
    // the optional comparison in the test tells them apart. The sound works the same way.
    std::optional<Strings> above;
    std::optional<std::string> sound;
};

TEST(RegistrationTables, RecordsCarryTheirStackingValues) {
    const std::vector<RecordCase> cases = {
        {"component_new_start_boosters", 20000, 0, true, false, std::nullopt, "window"},
        {"component_coming_soon", 20003, 0, true, false, std::nullopt, "window"},
        {"component_main_life", 15000, 0, false, false, std::nullopt, std::nullopt},
        {"component_main_cash", 15000, 0, false, false, std::nullopt, std::nullopt},
        {"component_get_lives", 20005, 0, true, false, Strings{"component_main_life"}, "window"},
        {"component_get_moves_2", 9000, 0, true, false, Strings{"component_main_cash"}, "window"},
        {"component_get_booster", 10004, 0, true, false, std::nullopt, "window"},
        {"component_character_above_window", 21000, 0, false, false, std::nullopt, std::nullopt},
        {"component_new_bank", 20009, 0, true, false, Strings{"component_main_cash"}, "window"},
        {"component_more_stars", 19000, 0, true, false, Strings{"component_main_star"}, "window"},
        {"component_event_get_lives", 20005, 0, true, false, Strings{"component_event_lives"}, "window"},
        {"component_map_travel", 100, 0.01, false, false, std::nullopt, std::nullopt},
        {"component_game", 1000, 0.001, false, false, std::nullopt, std::nullopt},
        {"component_organizer", 102, 0, false, true, std::nullopt, "book_open"},
        {"component_game_goals", 999, 0, false, true, std::nullopt, std::nullopt},
        {"component_take_reward", 30000, 0, true, false, std::nullopt, std::nullopt},
        {"component_sale_button_type_puzzle_patrick", 104, 0, false, false, std::nullopt, std::nullopt},
        {"component_sales_type_thematic_family", 20003, 0, true, false, std::nullopt, "window"},
        {"component_personal_data_delete_success", 40001, 0, true, false, std::nullopt, "window"},
        {"component_preloader", 2147483647, 0, false, false, std::nullopt, std::nullopt},
        {"component_bank_preloader", 2147483647, 0, true, false, std::nullopt, std::nullopt},
    };
    Tables t;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.key);
        const auto info = t.runner->components().getInfo(Access::key(), c.key);
        // The lines below dereference info, so a missing record has to stop here. ASSERT leaves
        // the whole test, which means the rows after a missing key are not checked in that run.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->depth(), c.depth);
        EXPECT_DOUBLE_EQ(info->showDelay(), c.delay);
        EXPECT_EQ(info->needBlackScreen(), c.dim);
        EXPECT_EQ(info->dependsOnOrientation(), c.orient);
        EXPECT_EQ(info->neededAbove(), c.above);
        EXPECT_EQ(info->soundOnOpen(), c.sound);
    }
}

struct QueueCase {
    const char* key;
    std::int32_t priority;
    // The lockers expected in removingLockers, in order; no value means the config has none.
    // pausingLockers has no column because each row expects the same single entry, "scenario".
    std::optional<Strings> removing;
};

TEST(RegistrationTables, QueueSettingsSitOnTheirRecordsEachWithItsOwnLists) {
    const std::optional<Strings> mapAndGame = Strings{"eventMap", "gamescene"};
    const std::vector<QueueCase> cases = {
        {"component_prize_for_hard_update", 1, std::nullopt}, {"component_start_boosters", 1, std::nullopt},
        {"component_sales_type_real", 2, mapAndGame},         {"component_sales_type_puzzle_valentin", 2, mapAndGame},
        {"component_new_start_boosters", 3, std::nullopt},    {"component_event_start", 3, mapAndGame},
        {"component_event_safe_window", 3, mapAndGame},       {"component_event_levelcap_window", 3, mapAndGame},
        {"component_event_ruler_window", 3, mapAndGame},      {"component_event_end", 4, mapAndGame},
    };
    Tables t;
    // Holds addresses, not contents. Two configs with equal values still count as distinct, while
    // one config shared by two records makes the second insert return false, so changing one
    // record's lists cannot alter another's.
    std::set<const ComponentQueueConfig*> distinct;
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.key);
        const auto info = t.runner->components().getInfo(Access::key(), c.key);
        ASSERT_TRUE(info && info->queueConfig);
        EXPECT_EQ(info->queueConfig->priority, c.priority);
        EXPECT_EQ(info->queueConfig->removingLockers, c.removing);
        EXPECT_EQ(info->queueConfig->pausingLockers, (std::optional<Strings>{Strings{"scenario"}}));
        EXPECT_TRUE(distinct.insert(info->queueConfig.get()).second);
    }
    EXPECT_FALSE(t.runner->components().getInfo("component_get_lives")->queueConfig);
}

TEST(RegistrationTables, TheOrganizerTabsAreFoundOnlyByThePublicLookup) {
    Tables t;
    ComponentRegistry& components = t.runner->components();
    const auto organizer = components.getInfo(Access::key(), "component_organizer");
    ASSERT_TRUE(organizer);
    // Must hold before the two elements are indexed below.
    ASSERT_EQ(organizer->subComponents().size(), 2u);
    EXPECT_EQ(organizer->subComponents()[0]->componentName(), "component_organizer_tab_quests");
    EXPECT_EQ(organizer->subComponents()[1]->componentName(), "component_organizer_tab_characters");
    // The lookup without a key also reaches into subComponents and returns the very record the
    // organizer holds. The lookup with a key does not find the tab, so code using that form has to
    // go through the organizer.
    EXPECT_EQ(components.getInfo("component_organizer_tab_quests"), organizer->subComponents()[0]);
    EXPECT_FALSE(components.getInfo(Access::key(), "component_organizer_tab_quests"));
    EXPECT_FALSE(components.getInfo("component_cheat_panel"));
    EXPECT_FALSE(components.getInfo(Access::key(), "component_cheat_panel"));
}

// Only a debug run has the developer panel; it draws its own controls, so no layout is queued for it.
TEST(RegistrationTables, OnlyADebugRunRegistersTheDeveloperPanelWithoutALayout) {
    Tables debug(true);
    const auto panel = debug.runner->components().getInfo(Access::key(), "component_cheat_panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->hasLayout);
    const Strings paths = SystemController::layoutPaths(debug.runner->components(), "layouts/");
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("cheat_panel") != std::string::npos; }), 0);
    Tables shipped;
    // Equal totals show that the debug run adds no layout path under another name either, which
    // the substring search above would miss.
    EXPECT_EQ(SystemController::layoutPaths(shipped.runner->components(), "layouts/").size(), paths.size());
}

// Every key makes a fresh object; the processors asked for once per sale are distinct siblings.
TEST(RegistrationTables, EveryControllerAndModelKeyMakesAFreshObject) {
    Tables t;
    // A bare parent for the controllers made below, with nothing above it and no profile. Each
    // pair is released at the end of its loop pass, before this object goes away.
    struct Parent : BaseController {
        Parent() : BaseController(nullptr) {}
    } parent;
    for (const std::string& key : t.runner->controllers().keys()) {
        if (key == "system_controller") continue; // made from the loaded configuration
        SCOPED_TRACE(key);
        if (key == "reward_controller") {
            // Rewards go into the chain's profile; a chain without one is refused, not given a stand-in.
            EXPECT_THROW(t.runner->controllers().getController(key, &parent), std::logic_error);
            continue;
        }
        auto first = t.runner->controllers().getController(key, &parent);
        auto second = t.runner->controllers().getController(key, &parent);
        ASSERT_TRUE(first && second);
        // Both objects are still held here, so different addresses prove two objects. Had the
        // first been released before the second was made, its address could have been reused.
        EXPECT_NE(first.get(), second.get());
    }
    for (const std::string& key : t.runner->models().keys()) {
        SCOPED_TRACE(key);
        auto first = t.runner->models().getModel(key);
        auto second = t.runner->models().getModel(key);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
    }
    // The cast gives null unless the key produces a RatingData or a type derived from it, so this
    // checks the type behind the key, which the loop does not.
    EXPECT_NE(std::dynamic_pointer_cast<RatingData>(t.runner->models().getModel("rating_data")), nullptr);
}

} // namespace
} // namespace wsp
