/*
 * Builds a throwaway application and storage folder on disk and drives a StartupRunner over them
 * with a hand-cranked clock. A test constructs the fixture, changes files or the stage if it needs
 * to, passes config() to make(), calls start() on the runner and then advances time with tick() or
 * tickUntil(). The scheduler and the clock both move only through tick(), so a run doesn't depend
 * on real time. The runner points back into the fixture, which therefore has to outlive it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StartupRunner.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"

namespace wsp::test {

namespace fs = std::filesystem;

// Seconds per frame at 60 frames a second, the same rate the clock in config() assumes when it
// turns frames into milliseconds.
constexpr double kFrame = 1.0 / 60.0;

// Creates the parent folders first, so a test can name a file in a folder that doesn't exist yet.
inline void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    Files::writeAtomically(file, std::string_view(text));
}

// Fills an opaque picture with one colour, four bytes per pixel: the default 4 by 4 size takes 64
// bytes.
inline void writePng(const fs::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b, int w = 4, int h = 4) {
    fs::create_directories(file.parent_path());
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    savePng(image, file.string());
}

// The small start-up pack of tests/app/fixtures/startup_pack copied into a fresh application
// folder, with the pictures and a minimal layout for every component, sub-component and control
// of the tables written next to it; an empty storage folder, or one holding a saved state.
class StartupFixture {
public:
    // The process id keeps parallel test processes apart. Within one process two fixtures of the
    // same name share a folder, so the first has to be destroyed before the second is made.
    explicit StartupFixture(bool savedState, std::string name = "startup")
        : root(fs::temp_directory_path() / ("wsp_" + name + "_" + std::to_string(::getpid()))) {
        // Clears what an aborted run with the same name and process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(app());
        fs::create_directories(storage());
        fs::copy(fs::path(WISPENDALE_SOURCE_DIR) / "tests/app/fixtures/startup_pack", app(), fs::copy_options::recursive);
        fs::copy_file(fs::path(WISPENDALE_SOURCE_DIR) / "data/state", app() / "data/state");
        // The presence of this one file is all that separates a later run from a first one.
        if (savedState) fs::copy_file(app() / "data/state", storage() / "state");
        writePng(app() / "pack/textures/board.png", 200, 40, 40);
        writePng(app() / "pack/textures/particles.png", 40, 200, 40);
        writePng(app() / "pack/gui/MagicTime1.png", 40, 40, 200);
        // The game screen's background, which the first map load of a run asks for.
        writePng(app() / "pack/backgrounds/bg_01.png", 60, 90, 60);
        // The generated fonts, which start-up queues from the application's "fonts" folder.
        fs::create_directories(app() / "fonts");
        for (const char* font : SystemController::FONTS) {
            for (const char* ext : {".png", ".json"}) {
                fs::copy_file(fs::path(WISPENDALE_FONT_DIR) / (std::string(font) + ext), app() / "fonts" / (std::string(font) + ext));
            }
        }
    }
    ~StartupFixture() {
        // Members are destroyed only after this body, so without the reset the runner would still
        // be alive while its folders are deleted.
        runner.reset();
        fs::remove_all(root);
    }

    fs::path app() const { return root / "app"; }
    fs::path storage() const { return root / "storage"; }

    // The result holds raw pointers to the fixture's members. The stage is read here, so a test
    // that wants another one must replace it before this call.
    StartupRunner::Config config() {
        StartupRunner::Config c;
        c.scheduler = &scheduler;
        c.activity = &activity;
        c.stage = stage.get();
        c.folders = Folders(app(), storage());
        c.userId = "5526390041718422"; // last digit 2: group "a"
        // Integer milliseconds from the frame count: frame 1 gives 16, frame 30 gives 500.
        c.clock = [this] { return static_cast<std::int64_t>(frames * 1000 / 60); };
        c.texts = Value::parseJson(R"({"play_button": {"en_US": "PLAY"}, "start_video_skippable": {"en_US": "Tap again to skip"},
            "loading_assets": {"en_US": "Loading the game"}, "loading_map": {"en_US": "Loading the map"},
            "loading_expansion_pack": {"en_US": "Downloading files"}, "loading_expansion_unzip": {"en_US": "Installing files"},
            "loading_soft_update": {"en_US": "Updating the game"}})");
        c.tips = Value::parseJson(R"({"phrases": [{"en_US": "Match three chips of one colour."},
            {"en_US": "Special chips come from lines of four and five."}, {"en_US": "Stars open quests on the map."}]})");
        return c;
    }

    // Makes the runner and writes a layout for every resource its tables name.
    StartupRunner& make(StartupRunner::Config c) {
        // The runner comes first because its tables name the layouts to write. It isn't started
        // here, so every layout is on disk before a test calls start().
        runner = std::make_unique<StartupRunner>(std::move(c));
        const std::string layout = R"({"layout":{"type":"sprite","name":"root"}})";
        // A lambda can't refer to itself by name while its type is being deduced, so it receives
        // itself as the second argument to recurse into sub-components.
        auto write = [&](const ComponentRegistryInfo& info, auto& self) -> void {
            // A component that depends on orientation gets two files, with the suffixes
            // "_vertical" and "_horizontal", and no plain one.
            if (info.dependsOnOrientation()) {
                writeFile(app() / ("pack/layouts/" + info.componentName() + "_vertical.json"), layout);
                writeFile(app() / ("pack/layouts/" + info.componentName() + "_horizontal.json"), layout);
            } else {
                writeFile(app() / ("pack/layouts/" + info.componentName() + ".json"), layout);
            }
            for (const auto& sub : info.subComponents()) self(*sub, self);
        };
        for (const auto& [key, info] : runner->components().registeredComponents()) write(*info, write);
        for (const std::string& control : controls()) writeFile(app() / ("pack/layouts/" + control + ".json"), layout);
        return *runner;
    }

    // Needs the runner, so it may be called only after make(). The local struct derives from the
    // access level to reach the key that the registry asks for.
    std::vector<std::string> controls() {
        struct Access : ControllerAccessLevel {
            static Key key() { return controllerKey(); }
        };
        return runner->components().registeredControls(Access::key());
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the scheduler advances, so callbacks run in this frame already read
            // the new time.
            ++frames;
            scheduler.advanceTime(kFrame);
        }
    }
    // Ticks until done() holds, at most limit frames; false when it never did.
    template <class F>
    bool tickUntil(F done, int limit = 3000) {
        // The condition is tested before each tick, so one that already holds uses no frame. The
        // default limit of 3000 frames is 50 seconds of fixture time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }

    fs::path root;
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    long long frames = 0;
    // Empty until make() is called; calling make() again replaces the runner.
    std::unique_ptr<StartupRunner> runner;
};

} // namespace wsp::test
