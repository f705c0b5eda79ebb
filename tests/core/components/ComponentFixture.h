/*
 * Builds a headless component system for tests and records what happens inside it.
 * ComponentFixture owns the stage, scheduler, registry, loader and manager, and time moves on when
 * a test calls tick. Components registered through add get a TestController and a TestViewer from
 * factories held in their registry entry. Controller hooks go to one shared journal, while the
 * manager's show and hide events and its sound requests go to lists of their own, so a test can
 * compare whole sequences. The manager has to be initialised, by initManager or by its own init,
 * before it accepts a show.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ISystemController.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/components/IComponentLogicBrancher.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/ComponentViewerEvent.h"
#include "core/registry/ComponentRegistry.h"
#include "core/support/LogCapture.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/Quad.h"
#include "platform/layout/LayoutClassRegistry.h"

namespace wsp::test {

// Length of one scheduler pass in seconds. Tests turn times into passes with it: 0.5 s is 30
// passes, 0.3 s is 18.
constexpr double kFrame = 1.0 / 60.0;

// Every hook of every test half, in call order, as "key:hook".
using Journal = std::vector<std::string>;

// The smallest system the manager can be initialised with. It names itself as the controller and
// returns null as system data, so no test may rely on that data.
class TestSystemController : public ISystemController {
public:
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
};

class TestViewer : public BaseComponentViewer {
public:
    explicit TestViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    using BaseComponentViewer::componentConfig;
    using BaseComponentViewer::createControl;
    // These getters return references to the viewer's own pointers. A test that compares trees
    // across two shows has to copy the pointer first, as a plain auto does.
    const DisplayObjectPtr& coreView() const { return _coreView; }
    const std::shared_ptr<LayoutGroup>& layoutGroup() const { return _layout; }
    std::int32_t startTweensCount() const { return _startTweensCount; }
};

// A controller that journals its hooks and can be told to veto, to schedule a registered call or
// to run something from inside post_component_show.
class TestController : public BaseComponentController {
public:
    TestController(BaseComponentViewer& viewer, IBaseController* parent, Journal& journal)
        : BaseComponentController(viewer, parent), journal(journal) {}

    // This hook and checkShow answer without calling the base. The others write their note first
    // and then call the base, so the journal keeps the order in which hooks were entered even if
    // the base call leads to more of them.
    void construct() override { note("construct"); }
    void destruct() override {
        note("destruct");
        BaseComponentController::destruct();
    }
    bool checkShow() override {
        note("checkShow");
        return allowShow;
    }
    void pre_component_show(const Value& params) override {
        note("pre");
        BaseComponentController::pre_component_show(params);
    }
    // The delayed call is registered before onPostShow runs, so a hide made from inside onPostShow
    // already finds it pending. With delayOnShow at 0 nothing is scheduled.
    void post_component_show() override {
        note("post");
        BaseComponentController::post_component_show();
        if (delayOnShow > 0) doDelay([this] { ++delayedRuns; }, delayOnShow);
        if (onPostShow) onPostShow();
    }
    void component_hide() override {
        note("hide");
        BaseComponentController::component_hide();
    }

    // Prefixes the hook with the viewer's component name, giving for example "component_a:pre",
    // which keeps several components apart in one journal.
    void note(const std::string& hook) { journal.push_back(_component.componentName() + ":" + hook); }

    // Held by reference, so the list has to outlive the controller.
    Journal& journal;
    bool allowShow = true;
    double delayOnShow = 0;
    int delayedRuns = 0;
    std::function<void()> onPostShow;
};

// Writes to the same journal as the controllers, which makes the order between branching and
// controller hooks testable.
class TestBrancher : public IComponentLogicBrancher {
public:
    TestBrancher(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    void componentShow() override { _journal.push_back(_name + ":branchShow"); }
    void componentHide() override { _journal.push_back(_name + ":branchHide"); }

private:
    std::string _name;
    Journal& _journal;
};

// A sprite that counts how often it is disposed, for layouts that must be disposed once.
class CountingSprite : public Sprite {
public:
    // The counter belongs to the caller because it is read after the sprite itself has been
    // disposed.
    explicit CountingSprite(int& disposals) : _disposals(disposals) {}
    void dispose() override {
        ++_disposals;
        Sprite::dispose();
    }

private:
    int& _disposals;
};

// A layout of one coloured quad inside a "_layout" group; tweens: start tweens on the quad.
inline std::string quadLayout(int x, int y, int w, int h, const std::string& color, const std::string& tweens = {}) {
    // The tween text is pasted in unquoted as params.tweenData and must be valid JSON; when empty,
    // the key is left out. Arguments 10, 20, 30, 40 and "#FF0000" give params
    // {"x":10,"y":20,"width":30,"height":40,"color":"#FF0000"}.
    std::string quad = R"({"type":"quad","name":"box","params":{"x":)" + std::to_string(x) + R"(,"y":)" +
                       std::to_string(y) + R"(,"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
                       R"(,"color":")" + color + "\"" + (tweens.empty() ? "" : ",\"tweenData\":" + tweens) + "}}";
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout",
        "children":[)" + quad + "]}]}}";
}

// A registry, a manager over a headless stage, scheduler and activity gate, and a loader holding
// the layouts; components are registered with the journalling halves.
class ComponentFixture {
public:
    explicit ComponentFixture(double stageWidth = 1024, double stageHeight = 650)
        : stage(std::make_shared<Stage>(stageWidth, stageHeight)), loader(scheduler, nullptr),
          manager(registry, scheduler, activity, *stage, [this](const std::string& id) { sounds.push_back(id); }) {
        // Lets a layout name "CountingSprite" as its class. The manager learns of this registry
        // through the options set in initManager.
        classes.registerClass("CountingSprite", [this](const Value&, const LayoutClassRegistry::Args&) {
            return std::make_shared<CountingSprite>(rootDisposals);
        });
        manager.addEventListener(ComponentManagerEvent::COMPONENT_SHOW,
                                 [this](const Event& e) { events.push_back("show:" + e.data()["name"].asString()); });
        manager.addEventListener(ComponentManagerEvent::COMPONENT_HIDE,
                                 [this](const Event& e) { events.push_back("hide:" + e.data()["name"].asString()); });
    }

    // Kept out of the constructor so that a test can act on a manager that is not ready yet, or
    // pass init options of its own.
    void initManager() {
        ComponentManager::InitOptions options;
        options.layoutClasses = &classes;
        manager.init(loader, nullptr, *stage, &system, options);
    }

    // Registers a component without making it: the factories run later, when the manager needs the
    // pair. The returned entry can still be changed until then, for example to set logic
    // branching.
    std::shared_ptr<ComponentRegistryInfo> add(const std::string& key, std::int32_t depth, bool dim = false,
                                               std::optional<std::vector<std::string>> above = std::nullopt,
                                               double showDelay = 0, std::optional<std::string> sound = std::nullopt) {
        auto info = std::make_shared<ComponentRegistryInfo>(
            key,
            [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                auto controller = std::make_shared<TestController>(viewer, parent, journal);
                // Runs before the controller is handed over, so settings such as allowShow are in
                // place before its first hook.
                if (onMake) onMake(*controller);
                return controller;
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<TestViewer>(args);
            },
            depth, showDelay, dim, false, std::move(above), std::move(sound));
        // Registering a key again replaces its entry.
        registry.registeredComponents().insert_or_assign(key, info);
        return info;
    }

    // A component whose controller is the test's own journalling class C(viewer, parent, journal).
    template <class C>
    void addWith(const std::string& key, std::int32_t depth) {
        auto info = std::make_shared<ComponentRegistryInfo>(
            key,
            [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                // onMake is not called here, since it takes a TestController and C may be another
                // class.
                return std::make_shared<C>(viewer, parent, journal);
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<TestViewer>(args);
            },
            depth, 0, false, false);
        registry.registeredComponents().insert_or_assign(key, info);
    }

    void addLayout(const std::string& name, const std::string& json) {
        loader.core().addObject(name, Value::parseJson(json));
    }

    // Advances in single frames, not one long step, so that work put off to the next pass gets its
    // own pass. tick(60) covers one second.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(kFrame);
    }

    // Null when the manager has no controller for the key, and also when that controller is not a
    // TestController.
    std::shared_ptr<TestController> controller(const std::string& key) {
        return std::dynamic_pointer_cast<TestController>(manager.takeController(key));
    }
    std::shared_ptr<TestViewer> viewer(const std::string& key) {
        return std::dynamic_pointer_cast<TestViewer>(manager.takeComponent(key));
    }

    // Names of the stage's children, bottom first; the dimming layer is "#dim".
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& child : stage->children()) {
            // The layer is recognised by address, so its own name does not matter.
            names.push_back(child.get() == static_cast<const DisplayObject*>(manager.blackScreen().get()) ? "#dim" : child->name());
        }
        return names;
    }

    LogCapture logs;
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    ComponentRegistry registry;
    AssetLoader loader;
    TestSystemController system;
    LayoutClassRegistry classes;
    int rootDisposals = 0;
    Journal journal;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::function<void(TestController&)> onMake;
    // Declared last, so it is built after the registry, scheduler, activity gate and stage it is
    // given, and destroyed before them and before the lists its callbacks write to.
    ComponentManager manager;
};

} // namespace wsp::test
