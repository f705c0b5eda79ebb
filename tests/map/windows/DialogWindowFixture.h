/*
 * Sets up a whole story-window environment in one constructor and lets a test step through it by
 * hand: assets are queued and loaded, layouts and texts are added, window records are registered,
 * and then the component manager is initialised over them. A test opens a dialog by ident,
 * advances time in whole frames, taps through the touch processor, and reads the outcome from the
 * viewers or from the recorded lists. Loader and manager share one scheduler, which moves only in
 * tick, so timing is the same on every run. The touch clock is advanced beside it, and a tap also
 * moves that clock on by itself.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "map/QuestsData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "map/windows/DialogComponentControllerWPD.h"
#include "map/windows/DialogComponentViewerWPD.h"
#include "map/windows/DialogNotificationControl.h"
#include "map/windows/LetterComponentController.h"
#include "map/windows/LetterComponentViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"
#include "platform/display/Stage.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"
#include "platform/text/TextField.h"

namespace wsp::test {

// The step of the test clock, in seconds: run(0.3) becomes 18 of these.
constexpr double kStoryFrame = 1.0 / 60.0;

// The analytics records the dialog sends, as "str1 str2".
class DialogStatistics : public IStatisticController {
public:
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendBoosterUsageEvent(const Value&) override {}
    // Joins event_type, str1 and str2 with spaces, which gives lines such as "dialog one_step_
    // show" in sending order. The other kinds of event are dropped, so an empty list means that no
    // extra event was sent.
    void sendExtraEvent(Value record) override {
        records.push_back(record["event_type"].asString() + " " + record["str1"].asString() + " " + record["str2"].asString());
    }
    std::vector<std::string> records;
};

// The story windows over the generated pack: its font, GUI atlas, texts, the three story layouts
// and the fairy's and wizard's bundles, on a software-drawn 1024 x 650 stage; the dialog and the
// letter registered as the game registers them, with a dialogs file and texts of the test's own,
// and a plain window ("component_hud_piece") to hide meanwhile.
class DialogStage {
public:
    static constexpr const char* HUD = "component_hud_piece";

    // The texts are pairs of string key and English text, laid over the pack's own strings.
    explicit DialogStage(const std::string& dialogsJson, std::vector<std::pair<std::string, std::string>> texts = {})
        : backend(createRenderBackend(RenderBackendKind::Software, 1024, 650, "story", nullptr)),
          loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        for (const char* file : {"textures/gui.png", "textures/gui.xml", "data/strings.json"}) {
            loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
        }
        for (const char* who : {"fairy", "wizard"}) {
            const std::string bundle = std::string("dialogchar_") + who;
            loader.addToQueue(false, {(pack / "share/map/animations" / (bundle + ".png")).string(),
                                      (pack / "share/map/animations" / (bundle + "_config.json")).string()});
        }
        // Everything queued above is loaded here. The loader works on the stepped scheduler, so 30
        // frames, half a second, are run before the code below asks for results.
        loader.loadQueue();
        tick(30);
        for (const char* who : {"fairy", "wizard"}) {
            const std::string bundle = std::string("dialogchar_") + who;
            // Only these two characters get a bundle. A test that needs another one adds it to the
            // storage under its "dialogchar_" key before opening the dialog.
            storage.dialogueCharactersLibraryAssets[bundle] = std::make_shared<LibraryAssetManager>(loader, bundle);
        }
        for (const char* name : {"component_dialog", "component_organizer_popup", "component_letter"}) {
            // Layouts are added under the component's own name, so a test can replace one with a
            // broken layout before the first open.
            loader.core().addObject(name, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(name) + ".json"))));
        }
        // Starts from the pack's strings, or from an empty object if they did not load. A text
        // with the same key replaces the pack's, and its "en_US" entry matches the locale given to
        // the manager below.
        Value strings = loader.getObject("strings") != nullptr ? *loader.getObject("strings") : Value::object();
        for (const auto& [key, text] : texts) strings.set(key, Value::object({{"en_US", text}}));
        loader.core().addObject("strings", strings);
        loader.core().addObject(HUD, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));

        dialogs.readExternal(Value::parseJson(dialogsJson));
        quests.readExternal(Value::parseJson(
            R"({"mapQuests":[{"ident":"quest_tree_1","stars":1,"picture":"quest_pic_tree"}],"chapters":[]})"));
        classes.setClass<BaseControl, DialogNotificationControl, const ControlArgs&>(DialogNotificationControl::CONTROL_NAME);
        // The services hold plain pointers to members of this object, and the factories below
        // capture it, so it has to stay at one address while the manager is in use.
        services.classes = &classes;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        // The controller factory casts the viewer without a check. That holds because the viewer
        // factory of the same record builds exactly that type; change both together.
        add("component_dialog",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                DialogComponentController::Services s;
                s.dialogs = &dialogs;
                s.quests = &quests;
                s.statistics = &statistics;
                // Handed over as a function that returns the member itself, so bundles a test adds
                // later are found too.
                s.resources = [this] { return &storage; };
                return std::make_shared<DialogComponentControllerWPD>(static_cast<DialogComponentViewerWPD&>(v), p, std::move(s));
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<DialogComponentViewerWPD>(a); },
            30000);
        // Its depth is 30001, one above the dialog's 30000, since the letter opens while the
        // dialog is still up.
        add("component_letter",
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<LetterComponentController>(static_cast<LetterComponentViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<LetterComponentViewer>(a); },
            30001);
        add(HUD,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<BaseComponentController>(v, p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            100);
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
        // Keeps the name of each hidden window in order, repeats included, so a test can count how
        // often one went down.
        manager.addEventListener("componentHide", [this](const Event& e) { hidden.push_back(e.data()["name"].asString()); });
    }

    void add(const std::string& key, ComponentRegistryInfo::ControllerFactory controller, ComponentRegistryInfo::ViewerFactory viewer,
             std::int32_t depth) {
        // A key that is registered again replaces the earlier record.
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(key, std::move(controller), std::move(viewer), depth, 0, false, false));
    }

    // Shows the dialog and counts its "dialogCloseEvent"s, noting whether the window was down.
    void open(const std::string& ident) {
        manager.show("component_dialog", Value(ident));
        // The listener is added at the first open that yields a controller and not again. Without
        // the zero check, two opens on one controller would record each close twice.
        if (auto controller = manager.takeController("component_dialog"); controller && closeListener == 0) {
            closeListener = controller->addEventListener(DialogComponentController::DIALOG_CLOSE_EVENT, [this](const Event&) {
                // The state is read while the event is being sent, so "down" proves that the
                // window had gone before the event came. onClose runs after the entry is stored
                // and may open the next dialog.
                closes.push_back(manager.isOpened("component_dialog") ? "open" : "down");
                if (onClose) onClose();
            });
        }
    }
    // Dereferences the component at once, so call it only after open. letter() gives null instead
    // when there is no letter viewer.
    DialogComponentViewerWPD& dialog() { return static_cast<DialogComponentViewerWPD&>(*manager.takeComponent("component_dialog")); }
    LetterComponentViewer* letter() { return dynamic_cast<LetterComponentViewer*>(manager.takeComponent("component_letter").get()); }
    std::string shown() { return dialog().replicaText() ? dialog().replicaText()->text() : ""; }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scheduler.advanceTime(kStoryFrame);
            now += kStoryFrame;
        }
    }
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20. Plain truncation could lose
    // a frame to floating-point error.
    void run(double seconds) { tick(static_cast<int>(std::lround(seconds / kStoryFrame))); }
    // Frames until the typing is done.
    void typeOut(int limit = 600) {
        // Stops quietly at the limit, 600 frames or ten seconds, so a replica that never finishes
        // shows up in the test's next check and not as a hang.
        for (int i = 0; i < limit && dialog().typedCount() < static_cast<int>(dialog().fullReplicaText().size()); ++i) tick();
    }
    void tap(Point at = {512, 325}) {
        // Press and release are 0.01 s apart and the clock then moves 0.02 s, so the next tap has
        // later times. The scheduler does not move here; a test ticks to see what the tap led to.
        touches.pointer(0, TouchPhase::Began, at.x, at.y, now);
        touches.pointer(0, TouchPhase::Ended, at.x, at.y, now + 0.01);
        now += 0.02;
    }
    PixelImage shoot(const std::string& name) { return test::shootStage(*backend, *stage, name); }

    // Members are initialised in the order declared here. Scheduler, activity, stage, backend and
    // registry must stay above the loader and the manager, whose constructors take them.
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<IRenderBackend> backend;
    AssetLoader loader;
    ComponentRegistry registry;
    ClassRegistry classes;
    ApplicationServices services;
    ComponentManager manager;
    TouchProcessor touches{*stage};
    DialogPrototypesCollection dialogs;
    QuestsData quests;
    ScenarioResourcesStorage storage{""};
    DialogStatistics statistics;
    std::vector<std::string> closes;
    std::vector<std::string> hidden;
    std::function<void()> onClose;
    ListenerId closeListener = 0;
    double now = 0;
};

} // namespace wsp::test
