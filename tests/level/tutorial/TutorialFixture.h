/*
 * Gives the tutorial tests a small world to run the real controller in: real tutorial and profile
 * models, a component manager without layouts, a stub game scene and a recorder of statistics.
 * TutorialWorld ties them together; a test loads steps, calls start() and then acts through show,
 * hide, pass and the setters, which change the models or advance frames. The JSON helpers at the
 * end build the text that load() reads. The stubs also serve tests that bring their own component
 * manager.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/SplitData.h"
#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ModelRegistry.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "level/IGameScene.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp::test {

class RecordingStatistics : public BaseController, public IStatisticController {
public:
    RecordingStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    // The one call that is kept; the others are dropped. Records stay in the order they were sent,
    // so a test can tell an opening from a closing by index.
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<Value> records;
};

// A board of `width` cells at scale 1 whose top-left corner stands at (x0, y0).
class BoardScene : public BaseController, public IGameScene {
public:
    BoardScene(int32_t width, double x0, double y0) : BaseController(nullptr), _width(width), _x0(x0), _y0(y0) {}
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value&, IAssetLoader*, int32_t,
               const StartBoostersConfig&) override {
        return true;
    }
    void changeMoves(int32_t) override {}
    void setViewerPoint(const std::string&, Point) override {}
    void setMagicTimePoint(Point) override {}
    void setCashPoint(Point) override {}
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    void activateBooster(std::optional<std::string>) override {}
    // Gives the top-left corner of a cell, 70 to a side. On a board 8 wide, cell 28 is column 28 %
    // 8 = 4 and row 28 / 8 = 3, so it stands at (x0 + 280, y0 + 210). The row needs the integer
    // division before the multiplication.
    Point getCellCoordinates(int32_t cell) const override {
        return {_x0 + (cell % _width) * 70.0, _y0 + (cell / _width) * 70.0};
    }
    void dispose() override {}
    void setAvailableSwapIndexes(int32_t first, int32_t second) override { swap = {first, second}; }
    bool canActivateBooster() const override { return true; }
    void forceEndGame(bool) override {}
    void createRandomSpecChip(uint32_t, int32_t) override {}
    // The board laid out anew, as a turn of the screen does.
    void moveTo(double x0, double y0) {
        _x0 = x0;
        _y0 = y0;
    }
    // The last pair allowed by setAvailableSwapIndexes; -1, -1 until the first call.
    std::pair<int32_t, int32_t> swap{-1, -1};

private:
    int32_t _width;
    double _x0, _y0;
};

// The top of the chain over a root model whose tutorial and profile are the real models.
class TutorialSystem : public BaseController, public ISystemController {
public:
    // Passes itself as its own parent and answers systemController() with itself, which ends the
    // chain here. The root is held by reference and must outlive this object.
    explicit TutorialSystem(SystemData& root) : BaseController(this), _root(root) {}
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return &_root; }
    IStatisticController* statisticController() override { return &statistics; }
    RecordingStatistics statistics;

private:
    SystemData& _root;
};

// A component manager with the level's components (journalling test halves, no layouts), the
// root model with a tutorial read from text, and the controller made on demand.
class TutorialWorld {
public:
    // The components are added before initManager().
    explicit TutorialWorld(double w = 1024, double h = 650) : ui(w, h) {
        for (const char* key : {"component_game", "component_splash_start", "component_hint", "component_get_booster",
                                "component_end_level_message", "component_tutorial", "component_map_travel"}) {
            ui.add(key, 1000);
        }
        ui.initManager();
    }
    // Drops the controller while every member it points into is still alive.
    ~TutorialWorld() { controller.reset(); }

    // These casts are unchecked. They hold because the registry below sets TutorialData and
    // UserData as the models under these names; changing a registration means changing the cast.
    TutorialData& tutorial() { return static_cast<TutorialData&>(root.tutorial()); }
    UserData& user() { return static_cast<UserData&>(root.god()); }
    CurrentGameData& game() { return user().m_currentGame(); }

    void load(const std::string& json) { tutorial().readExternal(Value::parseJson(json)); }
    // Makes a new controller over the current models, so steps and profile belong before this
    // call. Calling it again acts as a restart: the models and the count of saves stay, the state
    // of the old controller goes.
    void start() {
        TutorialController::Services s;
        s.componentManager = &ui.manager;
        s.scheduler = &ui.scheduler;
        s.stage = ui.stage.get();
        s.displayRoot = ui.stage.get();
        // Saving is replaced by a count, so tests can tell one save from two.
        s.saveUser = [this] { ++saves; };
        controller = std::make_unique<TutorialController>(&system, std::move(s));
    }
    void show(const std::string& key) {
        ui.manager.show(key);
        ui.tick();
    }
    void hide(const std::string& key) {
        ui.manager.hide(key);
        ui.tick();
    }
    // The id of the open step, or "".
    std::string open() const {
        // Works before start() too: with no controller the answer is "", as it is for a step
        // without an id.
        auto* step = controller ? controller->currentStep() : nullptr;
        return step != nullptr ? step->stepData()->id().value_or("") : "";
    }
    // Adds 0.5 to round to the nearest whole frame; a plain cast would lose a frame whenever the
    // division lands just under a whole number.
    void pass(double seconds) { ui.tick(static_cast<int>(seconds / kFrame + 0.5)); }
    void setMoves(int moves) { game().m_movies(modelKey(), moves); }
    void setLevelIdent(std::optional<std::string> ident) { game().m_levelIdent(modelKey(), std::move(ident)); }
    // A profile with `boosters` of booster "1" and `levels` completed main levels.
    void setProfile(int boosters, int levels) {
        std::string done;
        // Idents run from 1 without leading zeros, so 2 levels give {"ident":"1"},{"ident":"2"}
        // and 0 levels an empty list. The booster record is written even for a count of 0, which
        // differs from having no record.
        for (int i = 0; i < levels; ++i) done += std::string(i ? "," : "") + R"({"ident":")" + std::to_string(i + 1) + R"("})";
        user().readExternal(Value::parseJson(R"({"boostersCollection":{"userBoosters":[{"subtype":"1","value":)" +
                                             std::to_string(boosters) + R"(}]},"levelsCollection":{"userLevels":[)" + done +
                                             "]}}"));
    }
    // The moves are set before the event, because triggers of this kind name a number of moves. If
    // a step that closes on the moves is open, this change may close it first.
    void waitForInput(int moves) {
        setMoves(moves);
        game().dispatchEventWith("waitUserAction");
    }

    ComponentFixture ui;
    // The order of these members matters: root is built from models, system from root, and the
    // controller points to system and ui.
    ModelRegistry models{[](ModelRegistry& r) {
        r.setModel<TutorialData>("tutorial_data");
        r.setModel<UserData>("user_data");
        r.setModel<SplitData>("split_data");
        test::fillRootModels(r);
    }};
    SystemData root{&models};
    TutorialSystem system{root};
    std::unique_ptr<TutorialController> controller;
    int saves = 0;

private:
    // Opens the key of the model setters to this class by deriving from ModelAccessLevel. Inside
    // the struct, modelKey is the inherited function, found before the outer one of the same name,
    // so the two do not call each other in a circle.
    struct KeyMaker : ModelAccessLevel {
        static Key key() { return modelKey(); }
    };
    static ModelAccessLevel::Key modelKey() { return KeyMaker::key(); }
};

// One step as the tutorial files write it.
inline std::string stepJson(const std::string& id, const std::string& triggers, const std::string& extra = "") {
    return R"({"id":")" + id + R"(","name":")" + id + R"(","triggers":[)" + triggers + "]" +
           (extra.empty() ? "" : "," + extra) + "}";
}
inline std::string tutorialJson(const std::vector<std::string>& steps) {
    std::string list;
    for (const auto& s : steps) list += (list.empty() ? "" : ",") + s;
    return R"({"steps":[)" + list + "]}";
}
// Without a value the key is left out altogether, and the trigger reads back with its value unset.
inline std::string trigger(int flags, const std::string& value = "") {
    return value.empty() ? R"({"flags":)" + std::to_string(flags) + "}"
                         : R"({"flags":)" + std::to_string(flags) + R"(,"value":")" + value + R"("})";
}

} // namespace wsp::test
