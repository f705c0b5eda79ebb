// Display-thread time of one frame of the organizer book over the generated pack: a payment of
// nine stars flying from the counter into the quest's row with their sparkle trails, and the
// chapter gift's sparkle bursts, each a scheduler tick and a frame drawn by a backend that only
// counts. Aim: under 1 ms a frame in a Release build. The book is opened again, outside the
// timing, whenever a payment or a gift has run out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/ModelAccessLevel.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "map/ChapterPrototype.h"
#include "map/MapModuleUserData.h"
#include "map/QuestsData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/windows/organizer/GiftParticleExplosion.h"
#include "map/windows/organizer/OrganaizerQuestsTabController.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "map/windows/organizer/OrganizerItemControl.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"
#include "support/NullRenderBackend.h"

namespace {

namespace fs = std::filesystem;
using namespace wsp;

// Builds a working organizer book without a window, then times single frames of it: one scheduler
// tick followed by one drawing of the stage. BookStage loads the pack, registers the book with its
// quests tab and starts the component manager, in that order. Its pay() resets the player and sets
// a payment going, and both benchmarks call it before they measure. Model, scheduler and stage are
// shared through BookStage, so whatever a tick changes is what the painter draws next.
constexpr const char* BOOK = "component_organizer";
constexpr const char* TAB = "component_organizer_tab_quests";

// Passes modelKey() on as a public static, so that pay() can hand m_proto() the key it takes.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

struct BookStage {
    BookStage() : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(400, 400);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures/gui.png").string(), (pack / "textures/gui.xml").string(),
                                  (pack / "textures/particles.png").string(), (pack / "textures/particles.xml").string(),
                                  (pack / "share/gui/gui_animations.png").string(), (pack / "share/gui/gui_animations_config.json").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        loader.loadQueue();
        // Thirty ticks are half a second of scheduler time for the loader, which was built on this
        // scheduler, before its contents are used below.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        for (const char* layout : {"component_organizer_horizontal", TAB, "control_organizer"}) {
            // Each layout is stored under its file's base name; the tab's is the component name
            // itself, while the book's carries a _horizontal ending.
            loader.core().addObject(layout, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(layout) + ".json"))));
        }
        gui = std::make_shared<LibraryAssetManager>(loader, "gui_animations");
        classes.setClass<BaseControl, OrganizerItemControl, const ControlArgs&>(OrganizerItemControl::CONTROL_NAME);
        auto book = std::make_shared<ComponentRegistryInfo>(
            BOOK,
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                OrganizerComponentController::Services s;
                // The controller gets pointers to this object's own members, and the factory
                // captures this, so a BookStage has to stay where it was built.
                s.user = &user;
                s.quests = &quests;
                // A constant in place of chance makes every run follow the same course.
                s.random = [] { return 0.5; };
                // The unchecked cast relies on the viewer factory just below making an
                // OrganizerComponentViewer; change the two together.
                return std::make_shared<OrganizerComponentController>(static_cast<OrganizerComponentViewer&>(v), p, std::move(s));
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerComponentViewer>(a); },
            102, 0, false, true);
        // The tab hangs under the book and is not registered by itself, which is why tab() goes
        // through the book to reach it.
        book->addSubComponent(std::make_shared<ComponentRegistryInfo>(
            TAB,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<OrganaizerQuestsTabController>(static_cast<OrganizerQuestsTabViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerQuestsTabViewer>(a); },
            102));
        registry.registeredComponents().insert_or_assign(BOOK, book);
        // The quest's ident q1 and its price of nine stars must agree with the player state that
        // pay() reads.
        quests.readExternal(Value::parseJson(R"({"mapQuests": [{"ident": "q1", "stars": 9, "picture": "quest_pic_tree"}],
            "chapters": [{"ident": "chapter_1", "description": "chapter_1_description", "quests": ["q1"], "rewards": []}]})"));
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        services.classes = &classes;
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        // Only the address is passed on, so services is a member that outlives this constructor,
        // unlike options.
        options.services = &services;
        manager.init(loader, gui.get(), *stage, nullptr, options);
    }

    // Meant for use once the book is shown: the result is dereferenced unchecked, and a controller
    // of another type throws std::bad_cast.
    OrganizerComponentController& book() { return dynamic_cast<OrganizerComponentController&>(*manager.takeController(BOOK)); }
    OrganizerQuestsTabViewer& tab() { return dynamic_cast<OrganizerQuestsTabViewer&>(*book().getSubViewer(TAB)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.advanceTime(1.0 / 60);
    }

    // A fresh player with nine stars and the quest of nine open, the book open and its stars flying.
    void pay() {
        if (manager.isOpened(BOOK)) manager.hide(BOOK);
        // 200 ticks, about 3.3 s, let the closing book and anything still moving run on before the
        // model beneath is replaced. On the first call there is nothing to hide, but the ticks
        // still pass.
        frames(200);
        user.readExternal(Value::parseJson(R"({"currentChapter": "chapter_1", "coin": {"type": "coin", "value": 9},
            "questsCollectionData": {"userQuests": [{"ident": "q1", "state": "uncompleted"}]}})"));
        // Has to follow readExternal(), which creates the quest entry, and ties that entry to the
        // definition with the same ident before the book is shown.
        user.getQuestsCollection().questAt(0)->m_proto(Writer::key(), quests.getByIdent("q1"));
        manager.show(BOOK);
        // Half a second for the book to open before its rows are looked up.
        frames(30);
        // Dispatching the button's event stands in for a tap. With no rows, nothing is pressed and
        // no payment starts.
        if (!tab().rows().empty()) tab().rows().front()->getStarsButton()->dispatchEventWith(Button::TRIGGERED, true);
    }

    // Members are built in this order whatever the constructor's list says: scheduler and backend
    // must precede loader, and registry, activity and stage must precede manager. The gui pointer
    // is filled later, as it needs loaded assets.
    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach};
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    AssetLoader loader;
    std::shared_ptr<LibraryAssetManager> gui;
    ClassRegistry classes;
    ComponentRegistry registry;
    ApplicationServices services;
    ComponentManager manager;
    MapModuleUserData user;
    QuestsData quests;
};

void BM_NineStarPaymentFrame(benchmark::State& state) {
    BookStage s;
    s.pay();
    Painter painter(s.backend);
    int frame = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        // The flight lasts about 4 s: 240 frames, then the book is paid for again.
        if (++frame > 240) {
            // Paying again runs 230 ticks and parses the player state, which would swamp the frame
            // time. The counter restarts at 0 and this pass still draws, so later rounds last 241
            // frames against 240 in the first.
            state.PauseTiming();
            s.pay();
            frame = 0;
            state.ResumeTiming();
        }
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
        // Keeps the worst frame, as the count changes while stars and trails come and go.
        drawCalls = std::max<double>(drawCalls, s.backend.lastFrameStats().drawCalls);
    }
    state.counters["draw calls (max)"] = drawCalls;
}
BENCHMARK(BM_NineStarPaymentFrame)->Unit(benchmark::kMicrosecond);

// Four bursts of the gift every 0.8 s over the open book, as a shaking gift makes them.
void BM_GiftBurstsFrame(benchmark::State& state) {
    BookStage s;
    s.pay();
    // 300 ticks are 5 s, longer than the flight of about 4 s, so the payment is over before the
    // bursts are timed.
    s.frames(300);
    s.manager.show(BOOK);
    s.frames(30);
    GiftParticleExplosion* bursts = s.book().giftBursts();
    Painter painter(s.backend);
    int frame = 0;
    for (auto _ : state) {
        // A cycle is 48 frames, 0.8 s at 60 Hz. Bursts fall on phases 18, 24, 30 and 36, a tenth
        // of a second apart, then 30 frames pass before the next. Without a burst object the loop
        // times the open book alone.
        const int phase = frame++ % 48;
        if (bursts != nullptr && phase >= 18 && phase <= 36 && phase % 6 == 0) bursts->create(*s.stage, 500, 300);
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
    }
}
BENCHMARK(BM_GiftBurstsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
