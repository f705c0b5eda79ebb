/*
 * Sets up a take-reward window that a test can open, advance and tap, with recorders in place of
 * the controllers that would grant rewards and save. The constructor draws plain pictures into a
 * temporary folder, loads them, adds the layouts, registers the window and the map's components,
 * then starts the manager. A test next calls show with a reward list, moves the animations on with
 * tick or pass, and reads the recorders, the counters and the callback count. Anything the
 * window's viewer takes from the fixture, such as the fonts, has to be set before show.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/support/LogCapture.h"
#include "core/utils/ICashCounterViewer.h"
#include "core/utils/ILivesCounterViewer.h"
#include "data/UserData.h"
#include "data/reward/IRewardController.h"
#include "data/reward/TakeRewardComponentControllerMap.h"
#include "data/reward/TakeRewardComponentViewer.h"
#include "data/user/IUserController.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/PngIO.h"
#include "platform/testsupport/Drain.h"

namespace wsp::test {

// Keeps grants as text in the order they came and leaves the profile alone, so a test can compare
// the whole sequence.
struct GrantLog : IRewardController {
    std::vector<std::string> granted; // "type subtype value"
    void takeReward(const SubTypedQuantityData& r) override {
        // A missing type or subtype becomes an empty string but keeps its space: 500 cash without
        // a subtype reads "cash", two spaces, "500". Fractions are dropped from the value.
        granted.push_back(r.getType().value_or("") + " " + r.getSubtype().value_or("") + " " +
                          std::to_string(static_cast<long long>(r.getValue())));
    }
    // Logged exactly like a plain grant and not counted as a save, so SaveCounter shows only
    // direct calls of saveUser.
    void takeRewardAndSaveUser(const SubTypedQuantityData& r) override { takeReward(r); }
    void takeByRewardPrototypeIdent(std::string_view) override {}
};

// Counts saves and answers the other calls with nothing or zeros.
struct SaveCounter : IUserController {
    int saves = 0;
    void saveUser() override { ++saves; }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
};

// The head-up display's cash counter: a plain component viewer that records what it is told.
class CashCounter : public BaseComponentViewer, public ICashCounterViewer {
public:
    using BaseComponentViewer::BaseComponentViewer;
    // Adds up, so two steps of 250 leave 500 in shown.
    void incrementValueFake(std::int32_t amount) override { shown += amount; }
    void setBlockUpdateText(bool block) override { blocked = block; }
    // A fixed point, so the end of a flight does not depend on any layout.
    Point getTweenTargetPosition() const override { return {500, 20}; }
    void addAnimation() override {}
    void removeAnimation() override {}
    // Drops the faked amount and the block together, as the counter returns to the profile's own
    // figure. The separate count tells this reset apart from a counter that was never incremented.
    void updateRealValue() override {
        shown = 0;
        blocked = false;
        ++realValueShown;
    }
    // Sum of the faked increments since the last updateRealValue.
    int shown = 0;
    bool blocked = false;
    int realValueShown = 0;
};

// The lives counter has no amount to record, only whether its text is held back.
class LivesCounter : public BaseComponentViewer, public ILivesCounterViewer {
public:
    using BaseComponentViewer::BaseComponentViewer;
    void setBlockUpdateText(bool block) override { blocked = block; }
    bool blocked = false;
};

// The window's viewer with its resize in reach, as a stage resize would call it.
class OpenTakeRewardViewer : public TakeRewardComponentViewer {
public:
    using TakeRewardComponentViewer::TakeRewardComponentViewer;
    void resizeNow() { resize(); }
};

// Adds no behaviour to the base; it serves the components that only have to be present beside the
// window.
class PlainController : public BaseComponentController {
public:
    using BaseComponentController::BaseComponentController;
};

// Four bytes a pixel, so a 40 x 40 picture takes 6400 bytes, filled one whole pixel at a time.
inline void writeSolidPng(const std::filesystem::path& file, int w, int h, std::array<std::uint8_t, 4> rgba) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    savePng(image, file.string());
}

// The manager with the take-reward window and the map's counters registered, a profile and
// recording reward and user controllers.
class TakeRewardWindow {
public:
    static constexpr double FRAME = 1.0 / 60;

    // The members are initialised in the order they are declared at the end of the class, not in
    // the order written here.
    explicit TakeRewardWindow(IRenderBackend* backend = nullptr, double w = 1024, double h = 650)
        : stage(std::make_shared<Stage>(w, h)), loader(scheduler, backend), touches(*stage),
          manager(registry, scheduler, activity, *stage, {}) {
        // The file name without its extension becomes the texture name. The band is 64 x 30 and
        // the other pictures are 40 x 40.
        for (const auto& [name, color] : std::vector<std::pair<std::string, std::array<std::uint8_t, 4>>>{
                 {"diamond", {40, 200, 255, 255}}, {"life", {230, 40, 60, 255}}, {"booster_1", {250, 200, 30, 255}},
                 {"reward_bg", {250, 240, 200, 255}}, {"black_square", {0, 0, 0, 255}},
                 {"icon_heart_unlim", {230, 40, 200, 255}}}) {
            writeSolidPng(art / (name + ".png"), name == "reward_bg" ? 64 : 40, name == "reward_bg" ? 30 : 40, color);
            loader.addToQueue(false, {(art / (name + ".png")).string()});
        }
        loader.loadQueue();
        // The loader runs on the scheduler, so the queue needs frames to finish before its
        // pictures can be used.
        tick(20);
        // The raw string is broken up to put the container at the stage's centre: (512, 325) for
        // the default 1024 x 650.
        loader.core().addObject("component_take_reward", Value::parseJson(R"({"layout":{"type":"sprite","name":"root",
            "children":[{"type":"layoutGroup","name":"_layout","children":[
              {"type":"sprite","name":"_rewardsContainer","params":{"x":)" + std::to_string(w / 2) + R"(,"y":)" +
                                                                               std::to_string(h / 2) + R"(}}]}]}})"));
        for (const char* empty : {"component_main_cash", "component_main_life", "component_main_play"}) {
            loader.core().addObject(empty, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        }
        // One factory shared by the three components that need no controller logic.
        auto plain = [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<PlainController>(v, p);
        };
        add(std::make_shared<ComponentRegistryInfo>(
            "component_main_cash", plain,
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<CashCounter>(a); },
            100));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_main_life", plain,
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<LivesCounter>(a); },
            100));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_main_play", plain,
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            100));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_take_reward",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                // The cast holds because the viewer factory registered with this one builds an
                // OpenTakeRewardViewer, which derives from the type asked for.
                return std::make_shared<TakeRewardComponentControllerMap>(
                    static_cast<TakeRewardComponentViewer&>(v), p,
                    TakeRewardComponentController::Rewarding{rewards, users, user});
            },
            [this](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                // Fonts are read through this when the viewer is built, so a lookup assigned after
                // the constructor still takes effect. Capturing this also means the fixture must
                // stay at its address.
                return std::make_shared<OpenTakeRewardViewer>(a, RewardView::Services{&loader, {}, fonts});
            },
            30000, 0, true));
        // Comes after the registrations and layouts, so the manager starts with the full set.
        manager.init(loader, nullptr, *stage, nullptr);
    }

    void add(std::shared_ptr<ComponentRegistryInfo> info) {
        // std::move is only a cast here: the pointer is taken inside insert_or_assign, after the
        // name has been read. Registering a name again replaces the earlier entry.
        registry.registeredComponents().insert_or_assign(info->componentName(), std::move(info));
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(FRAME);
    }
    // Runs frames until the time has passed.
    void pass(double seconds) { tick(static_cast<int>(seconds / FRAME + 0.5)); }
    // Press and release share one pointer id and one point, which makes them a single tap. The
    // times are passed in, so no frame runs between them.
    void tap() {
        touches.pointer(1, TouchPhase::Began, 10, 10, 0);
        touches.pointer(1, TouchPhase::Ended, 10, 10, 0.05);
    }
    static Value reward(const std::string& type, double value, const std::string& subtype = {}) {
        Value r = Value::object({{"type", type}, {"value", value}});
        // Without a subtype the key is left out altogether, not set to an empty string.
        if (!subtype.empty()) r.set("subtype", subtype);
        return r;
    }
    void show(Value rewardList, const std::string& mode) {
        manager.show("component_take_reward",
                     Value::object({{"rewards", std::move(rewardList)},
                                    {"callback", Value::Callable([this](const Value::Array&) {
                                         // Counted, not just flagged, so a callback that runs
                                         // twice is noticed.
                                         ++callbacks;
                                         return Value();
                                     })},
                                    {"saveProcessType", mode}}));
    }
    // Null when the manager gives back no viewer of this type, so a test should check it before
    // use.
    std::shared_ptr<OpenTakeRewardViewer> viewer() {
        return std::dynamic_pointer_cast<OpenTakeRewardViewer>(manager.takeComponent("component_take_reward"));
    }
    // Needs the counter to be present, since the result is dereferenced. The reference does not
    // keep it alive.
    CashCounter& cash() { return *std::dynamic_pointer_cast<CashCounter>(manager.takeComponent("component_main_cash")); }
    LivesCounter& lives() { return *std::dynamic_pointer_cast<LivesCounter>(manager.takeComponent("component_main_life")); }
    bool open() const { return manager.isOpened("component_take_reward"); }

    // The order matters: each member comes after those it is built from, and destruction runs the
    // other way. The folder therefore outlives the loader, and the manager, declared last, goes
    // before the registry, scheduler and stage it was given.
    LogCapture logs;
    testing::TempFolder tmp;
    std::filesystem::path art = tmp.path();
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    ComponentRegistry registry;
    AssetLoader loader;
    TouchProcessor touches;
    GrantLog rewards;
    SaveCounter users;
    UserData user;
    // Empty unless a test assigns a lookup from font name to font.
    RewardView::FontLookup fonts;
    int callbacks = 0;
    ComponentManager manager;
};

} // namespace wsp::test
