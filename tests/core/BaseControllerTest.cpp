/*
 * Checks how a controller finds the system controller and its root model by asking up a chain of
 * parents, and how access keys limit who may write a model or reach a registry. The fake system
 * controller counts the questions it gets, which lets a test see whether an answer came from a
 * walk, a short cut or a stored value. The chain ends at the system controller, at a dropped
 * parent or at an application that is its own parent. The key tests need no chain.
 */
#include "core/BaseController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"

#include <gtest/gtest.h>

namespace wsp {
namespace {

// Counts every question the chain puts to it, so a test can tell a walk from a short cut.
class FakeSystemController : public BaseController, public ISystemController {
public:
    explicit FakeSystemController(SystemData* data) : BaseController(nullptr), data(data) {}

    // The qualified call runs the base lookup without coming back to this override, so a question
    // is counted once.
    ISystemController* systemController() override {
        ++systemControllerReads;
        return BaseController::systemController();
    }
    SystemData* systemData() override {
        ++systemDataReads;
        return data;
    }

    SystemData* data;
    int systemControllerReads = 0;
    int systemDataReads = 0;
};

class ControllerChainTest : public ::testing::Test {
protected:
    // Declared before rootModel, which takes its address; the controllers further down are
    // likewise declared parent first.
    const ModelRegistry rootModelModels = test::plainRootModels();
    SystemData rootModel{&rootModelModels};
    FakeSystemController system{&rootModel};
    BaseController multiplex{&system};
    BaseController subComponent{&multiplex};
};

TEST_F(ControllerChainTest, SystemControllerAnswersWithItselfAndItsRootModel)
{
    EXPECT_EQ(system.systemController(), &system);
    EXPECT_EQ(system.systemData(), &rootModel);
}

TEST_F(ControllerChainTest, ChildOfTheSystemControllerDoesNotAskIt)
{
    EXPECT_EQ(multiplex.systemController(), &system);
    // The child recognises its parent as the system controller without calling systemController()
    // on it, hence no read.
    EXPECT_EQ(system.systemControllerReads, 0);
}

TEST_F(ControllerChainTest, TwoLevelsDownBothPropertiesReachTheSystemController)
{
    EXPECT_EQ(subComponent.systemController(), &system);
    EXPECT_EQ(subComponent.systemData(), &rootModel);
}

TEST_F(ControllerChainTest, RootModelIsReadThroughTheChainEveryTime)
{
    EXPECT_EQ(subComponent.systemData(), &rootModel);
    const ModelRegistry replacedModels = test::plainRootModels();
    SystemData replaced{&replacedModels};
    system.data = &replaced;
    EXPECT_EQ(subComponent.systemData(), &replaced);
    // One read for each of the two questions asked from below: nothing on the way keeps the model,
    // so a replaced one is seen at once.
    EXPECT_EQ(system.systemDataReads, 2);
}

TEST_F(ControllerChainTest, AfterDestructTheParentIsNotAskedAnyMore)
{
    subComponent.construct();
    // subComponent keeps multiplex as its parent; only the link from multiplex to system is cut,
    // so both lose the answer.
    multiplex.destruct();
    EXPECT_EQ(multiplex.baseController(), nullptr);
    EXPECT_EQ(multiplex.systemController(), nullptr);
    EXPECT_EQ(multiplex.systemData(), nullptr);
    // The chain below a dropped controller ends there too.
    EXPECT_EQ(subComponent.systemController(), nullptr);
    EXPECT_EQ(subComponent.systemData(), nullptr);
    EXPECT_EQ(system.systemControllerReads, 0);
    EXPECT_EQ(system.systemDataReads, 0);
}

// The application is its own parent and answers the system controller it made.
class FakeApplication : public BaseController {
public:
    // As its own parent it has nobody further up to ask, so its systemController() override is the
    // end of that walk.
    FakeApplication() : BaseController(this) {}
    ISystemController* systemController() override { return made; }
    ISystemController* made = nullptr;
};

TEST(ControllerChain, ChainEndsAtTheApplicationsOverride)
{
    const ModelRegistry rootModelModels = test::plainRootModels();
    SystemData rootModel{&rootModelModels};
    FakeSystemController system{&rootModel};
    FakeApplication application;
    BaseController child{&application};

    EXPECT_EQ(child.systemController(), nullptr);
    application.made = &system;
    EXPECT_EQ(child.systemController(), &system);
    // Asking itself would never end; without an override it has no root model to give.
    EXPECT_EQ(application.systemData(), nullptr);
}

// Who may reach what: a member of a level takes that level's key, and only subclasses of the
// level can make one.
class CounterData : public ModelAccessLevel {
public:
    int count() const { return _count; }
    void m_count(ModelAccessLevel::Key, int value) { _count = value; }

private:
    int _count = 0;
};

class CounterRegistry : public ControllerAccessLevel {
public:
    int lookups(ControllerAccessLevel::Key) const { return 7; }
};

class CounterController : public BaseController {
public:
    using BaseController::BaseController;
    void bump(CounterData& data) { data.m_count(modelKey(), data.count() + 1); }
    int askRegistry(const CounterRegistry& registry) { return registry.lookups(controllerKey()); }
};

// {} would make a Key if an outsider could construct one. The call depends on T, so a refusal
// makes the concept false instead of stopping the build.
template <class T>
concept OutsiderCanWriteModel = requires(T& data) { data.m_count({}, 1); };
template <class T>
concept OutsiderCanReachController = requires(const T& registry) { registry.lookups({}); };

static_assert(!OutsiderCanWriteModel<CounterData>);
static_assert(!OutsiderCanReachController<CounterRegistry>);
static_assert(!std::is_default_constructible_v<ModelAccessLevel::Key>);
static_assert(!std::is_default_constructible_v<ControllerAccessLevel::Key>);

TEST(AccessLevels, ControllersHoldBothKeys)
{
    CounterData data;
    CounterRegistry registry;
    // No parent is needed: the keys come from being a BaseController subclass, not from the chain.
    CounterController controller{nullptr};
    controller.bump(data);
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(controller.askRegistry(registry), 7);
}

} // namespace
} // namespace wsp
