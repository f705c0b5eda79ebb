/*
 * Checks the registries that hand out controllers, models, component records and objects of
 * classes named by string. The controller, model and class registries keep factories and make a
 * new object per request, whereas the component registry keeps shared records and returns the same
 * pointer again. Registering under a key already taken replaces the earlier entry. A missing key
 * is an exception in the factory registries but a null pointer in the component registry.
 */
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/BaseController.h"
#include "core/model/SerializableData.h"
#include "core/model/SerializableFields.h"

namespace wsp {
namespace {

// Knows whether construct() was called on it.
class ProbeController : public BaseController {
public:
    using BaseController::BaseController;
    // Leaves a trace when construct() runs, so a test can tell that the registry hands a
    // controller out before that step.
    void construct() override { constructed = true; }
    bool constructed = false;
};

class OtherController : public BaseController {
public:
    using BaseController::BaseController;
};

class ProbeData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::test::ProbeData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        static const SerializableFields table{SerializableFields::field("value", &ProbeData::value)};
        return table;
    }
    std::int32_t value = 0;
};

// Holds the controller level, as the component manager does.
struct ControllerAccess : ControllerAccessLevel {
    static Key key() { return controllerKey(); }
};

using InfoPtr = std::shared_ptr<ComponentRegistryInfo>;

InfoPtr record(std::string key, std::int32_t depth = 10) {
    return std::make_shared<ComponentRegistryInfo>(std::move(key), nullptr, nullptr, depth);
}

TEST(ControllerRegistryTest, EveryRequestMakesANewUnconstructedControllerWithTheGivenParent)
{
    ControllerRegistry registry;
    registry.setController<ProbeController>("user_controller");
    // Declared before the controllers, so it is destroyed after them and their parent pointer
    // stays valid for their whole life.
    BaseController parent(nullptr);

    auto first = registry.getController("user_controller", &parent);
    auto second = registry.getController("user_controller", &parent);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    auto* probe = dynamic_cast<ProbeController*>(first.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->constructed);
    EXPECT_EQ(probe->baseController(), &parent);

    auto root = registry.getController("user_controller", nullptr);
    EXPECT_EQ(dynamic_cast<ProbeController*>(root.get())->baseController(), nullptr);
}

TEST(ControllerRegistryTest, LaterRegistrationReplacesAndUnknownKeyIsAnError)
{
    ControllerRegistry registry([](ControllerRegistry& r) { r.setController<ProbeController>("system_controller"); });
    // The callback given to the constructor supplies the default, and this explicit registration
    // wins over it; a default must not be applied on top of a later call.
    registry.setController<OtherController>("system_controller");
    EXPECT_NE(dynamic_cast<OtherController*>(registry.getController("system_controller", nullptr).get()), nullptr);

    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked for the
    // quoted key.
    try {
        registry.getController("rating_controller", nullptr);
        FAIL() << "an unknown key made a controller";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'rating_controller'"), std::string::npos);
    }
    // A registered factory that yields null is a different error from an unknown key:
    // std::runtime_error here, std::out_of_range above, and neither type derives from the other.
    registry.setController("empty_controller", [](IBaseController*) { return std::unique_ptr<IBaseController>(); });
    EXPECT_THROW(registry.getController("empty_controller", nullptr), std::runtime_error);
}

TEST(ModelRegistryTest, TwoRequestsForOneKeyGiveTwoIndependentModels)
{
    ModelRegistry registry([](ModelRegistry& r) { r.setModel<ProbeData>("game_data"); });
    auto first = std::dynamic_pointer_cast<ProbeData>(registry.getModel("game_data"));
    auto second = std::dynamic_pointer_cast<ProbeData>(registry.getModel("game_data"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Filling first with 5 must leave second at its default 0, which would fail if both requests
    // shared one model.
    first->readExternal(Value::object({{"value", 5}}));
    EXPECT_EQ(second->value, 0);

    EXPECT_THROW(registry.getModel("rating_data"), std::out_of_range);
}

TEST(ComponentRegistryInfoTest, RecordMadeWithFourArgumentsTakesTheDefaults)
{
    const ComponentRegistryInfo info("component_hint", nullptr, nullptr, 10003);
    EXPECT_EQ(info.showDelay(), 0);
    EXPECT_FALSE(info.needBlackScreen());
    EXPECT_FALSE(info.dependsOnOrientation());
    EXPECT_FALSE(info.neededAbove().has_value());
    EXPECT_FALSE(info.soundOnOpen().has_value());
    EXPECT_EQ(info.prefix(), "");
    EXPECT_TRUE(info.subComponents().empty());
    EXPECT_FALSE(info.logicBranching());
    EXPECT_EQ(info.queueConfig, nullptr);
    // With no names needed above, the last part prints as null; the organizer in the next test
    // prints its two names there, joined by a comma without a space.
    EXPECT_EQ(info.toString(), "component_hint, false, 10003, null");
}

TEST(ComponentRegistryInfoTest, SubComponentLookupGivesTheFirstAddedOfAName)
{
    ComponentRegistryInfo organizer("component_organizer", nullptr, nullptr, 102, 0, true, true,
                                    std::vector<std::string>{"component_main_star", "component_main_cash"}, "book_open");
    EXPECT_EQ(organizer.getSubComponentInfo("component_organizer_tab_quests"), nullptr);
    const InfoPtr first = record("component_organizer_tab_quests");
    organizer.addSubComponent(first);
    // A second sub-record of the same name is neither refused nor a replacement; lookup gives the
    // first. setInfo on the registry works the other way and replaces.
    organizer.addSubComponent(record("component_organizer_tab_quests"));
    EXPECT_EQ(organizer.getSubComponentInfo("component_organizer_tab_quests"), first);
    EXPECT_EQ(organizer.toString(), "component_organizer, true, 102, component_main_star,component_main_cash");
}

// Gives each test a new registry with two top-level records, one of which carries quests as a
// sub-record. quests is kept as a member so that tests can compare by pointer.
class ComponentRegistryTest : public ::testing::Test {
protected:
    ComponentRegistryTest() {
        auto organizer = record("component_organizer", 102);
        quests = record("component_organizer_tab_quests");
        organizer->addSubComponent(quests);
        registry.setInfo(key, "component_organizer", organizer);
        registry.setInfo(key, "component_hint", record("component_hint", 10003));
    }
    ControllerAccessLevel::Key key = ControllerAccess::key();
    ComponentRegistry registry;
    InfoPtr quests;
};

// The overload without a key searches sub-records too, while the one taking the key sees top-level
// entries alone. Callers of the keyed one must expect null for quests even though the record
// exists.
TEST_F(ComponentRegistryTest, PublicLookupAlsoFindsSubRecordsTheDirectOneDoesNot)
{
    EXPECT_EQ(registry.getInfo("component_organizer_tab_quests"), quests);
    EXPECT_EQ(registry.getInfo(key, "component_organizer_tab_quests"), nullptr);
    EXPECT_EQ(registry.getInfo("component_nowhere"), nullptr);
    EXPECT_EQ(registry.getInfo(key, "component_nowhere"), nullptr);
    EXPECT_EQ(registry.getInfo("component_hint"), registry.getInfo(key, "component_hint"));
}

TEST_F(ComponentRegistryTest, StoringUnderAKeyReplacesTheWholeRecord)
{
    const InfoPtr old = registry.getInfo(key, "component_hint");
    // old points at the stored record itself, so these settings are live in the registry until
    // setInfo swaps the record; nothing of them is merged into the new one.
    old->queueConfig = std::make_shared<ComponentQueueConfig>(2);
    old->setLogicBranching([](ISystemController*) { return std::shared_ptr<IComponentLogicBrancher>(); });

    registry.setInfo(key, "component_hint", record("component_hint", 10004));
    const InfoPtr now = registry.getInfo(key, "component_hint");
    EXPECT_EQ(now->depth(), 10004);
    EXPECT_EQ(now->queueConfig, nullptr);
    EXPECT_FALSE(now->logicBranching());
}

TEST_F(ComponentRegistryTest, TableIsLiveAndRemovingAnAbsentKeyChangesNothing)
{
    ComponentRegistry::Table& table = registry.getInfoSet(key);
    EXPECT_EQ(&table, &registry.registeredComponents());
    registry.setInfo(key, "component_rating", record("component_rating"));
    // Two records from the fixture and the new one make 3; the sub-record quests isn't counted, as
    // it lives inside its parent.
    EXPECT_EQ(table.size(), 3u);

    registry.removeComponent(key, "component_absent");
    EXPECT_EQ(table.size(), 3u);
    registry.removeComponent(key, "component_rating");
    EXPECT_EQ(registry.getInfo("component_rating"), nullptr);

    // The call returns a reference to the stored list, so the pushed name is seen by the next
    // call.
    registry.registeredControls(key).push_back("control_booster");
    EXPECT_EQ(registry.registeredControls(key), std::vector<std::string>{"control_booster"});
}

TEST(ComponentRegistryDefaultsTest, PlatformDefaultsAreInBeforeFirstUse)
{
    // The callback fills the table directly through registeredComponents(), without a key, and its
    // record must be there once init returns.
    ComponentRegistry registry([](ComponentRegistry& r) {
        r.registeredComponents().insert_or_assign("component_background", record("component_background", 1));
    });
    registry.init(ControllerAccess::key());
    ASSERT_NE(registry.getInfo("component_background"), nullptr);
    EXPECT_EQ(registry.getInfo("component_background")->depth(), 1);
}

// Stand-ins of a class named by string and its services.
struct NamedServices {
    int made = 0;
};
class NamedBase {
public:
    virtual ~NamedBase() = default;
    virtual std::string kind() const = 0;
};
class NamedScene : public NamedBase {
public:
    // Counts on the caller's object; a copied services argument would leave the caller's count at
    // 0.
    explicit NamedScene(NamedServices& services) { ++services.made; }
    std::string kind() const override { return "scene"; }
};
class OtherScene : public NamedBase {
public:
    explicit OtherScene(NamedServices&) {}
    std::string kind() const override { return "other"; }
};

TEST(ClassRegistryTest, NamesMakeNewObjectsOfTheRegisteredClassAndLaterRegistrationsReplace)
{
    ClassRegistry classes;
    NamedServices services;
    // The base and the argument types form the signature, and create has to name the same ones to
    // find the factory.
    classes.setClass<NamedBase, NamedScene, NamedServices&>("GameScene");
    auto first = classes.create<NamedBase, NamedServices&>("GameScene", services);
    auto second = classes.create<NamedBase, NamedServices&>("GameScene", services);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->kind(), "scene");
    EXPECT_EQ(services.made, 2) << "the services object reaches the constructor by reference";

    classes.setClass<NamedBase, OtherScene, NamedServices&>("GameScene");
    EXPECT_EQ((classes.create<NamedBase, NamedServices&>("GameScene", services)->kind()), "other");
}

TEST(ClassRegistryTest, AFactoryAndAClassLevelOperationShareANameAndMismatchesAreRefused)
{
    ClassRegistry classes;
    NamedServices services;
    int prepared = 0;
    classes.setClass<NamedBase, NamedScene, NamedServices&>("GameFieldLogicController");
    // Entries are told apart by signature as well as by name, so this operation sits beside the
    // factory instead of replacing it, as has() shows below.
    classes.set<void(NamedServices&)>("GameFieldLogicController",
                                      std::function<void(NamedServices&)>([&](NamedServices&) { ++prepared; }));
    classes.call<void(NamedServices&)>("GameFieldLogicController", services);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE((classes.has<std::shared_ptr<NamedBase>(NamedServices&)>("GameFieldLogicController")));

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // All three end in ClassNotRegistered: no entry under the name, an entry that takes a
    // NamedServices& when none is passed, and an entry whose factory returns null.
    const Case refused[] = {
        {"unknown name", [&] { classes.create<NamedBase, NamedServices&>("Pools", services); }},
        {"other signature", [&] { classes.create<NamedBase>("GameFieldLogicController"); }},
        {"null factory", [&] {
             classes.set<std::shared_ptr<NamedBase>()>("VirtualQuavlePlayer",
                                                      std::function<std::shared_ptr<NamedBase>()>(
                                                          [] { return std::shared_ptr<NamedBase>(); }));
             classes.create<NamedBase>("VirtualQuavlePlayer");
         }},
    };
    for (const Case& c : refused) {
        // The cases share one EXPECT_THROW line, so the trace tells which one failed.
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), ClassRegistry::ClassNotRegistered);
    }
}

} // namespace
} // namespace wsp
