// The desktop launcher. Until the game's start-up exists it shows the display check scene.
//   wispendale [--headless] [--backend window|offscreen|software|auto] [--frames N]
//              [--screenshot FILE] [--size WIDTHxHEIGHT] [--storage DIR] [--data DIR]
// --storage and --data replace the per-user storage folder and the application folder, for tests.
#include <SDL_keycode.h>

#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "app/DisplayCheckScene.h"
#include "platform/app/Runtime.h"
#include "platform/files/Folders.h"
#include "platform/input/TouchEvent.h"
#include "platform/render/PngIO.h"

namespace {

struct Options {
    wsp::RenderBackendKind backend = wsp::RenderBackendKind::Window;
    int frames = -1; // until the window closes
    std::string screenshot;
    int width = 1024;
    int height = 650;
    std::string storage;
    std::string data;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            o.backend = wsp::RenderBackendKind::Auto;
        } else if (arg == "--backend") {
            const char* v = value();
            const auto kind = v ? wsp::parseRenderBackendKind(v) : std::nullopt;
            if (!kind) return error = "--backend needs window, offscreen, software or auto", false;
            o.backend = *kind;
        } else if (arg == "--frames") {
            const char* v = value();
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || n < 1 || n > 10'000'000) return error = "--frames needs a count of 1 or more", false;
            o.frames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return error = "--screenshot needs a file name", false;
            o.screenshot = v;
        } else if (arg == "--size") {
            const char* v = value();
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                return error = "--size needs WIDTHxHEIGHT, each 64 to 8192", false;
            }
        } else if (arg == "--storage" || arg == "--data") {
            const char* v = value();
            if (!v || *v == '\0') return error = std::string(arg) + " needs a folder", false;
            (arg == "--storage" ? o.storage : o.data) = v;
        } else {
            return error = "unknown option " + std::string(arg), false;
        }
    }
    if (o.backend != wsp::RenderBackendKind::Window && o.frames < 0) o.frames = 1;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
        return 2;
    }
    const wsp::Folders folders =
        wsp::Folders::fromEnvironment(wsp::Folders::processEnvironment(), options.data, options.storage);
    (void)folders; // the game's start-up takes them once it exists
    wsp::AppLoopConfig config;
    config.backend = options.backend;
    config.width = options.width;
    config.height = options.height;
    config.clearRgba = wsp::DisplayCheckScene::kBackground;
    auto runtime = wsp::Runtime::create(config, &error);
    if (!runtime) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
        return 1;
    }

    wsp::Stage& stage = runtime->stage();
    wsp::DisplayCheckScene scene = wsp::DisplayCheckScene::build(stage, runtime->backend());
    if (!scene.atlas) {
        std::fprintf(stderr, "wispendale: could not upload the check texture\n");
        return 1;
    }
    {
        // Something to look at: the image turns, the panel pulses, a tap moves the orange
        // square, Escape quits.
        runtime->scheduler().tween(scene.rotated, 4.0).animate("rotation", scene.rotated->rotation() + 2 * std::numbers::pi)
            .setRepeatCount(0);
        runtime->scheduler().tween(scene.panel, 0.8, "easeInOut").animate("alpha", 1.0).setRepeatCount(0).setReverse(true);
        stage.addEventListener(wsp::TouchEvent::TOUCH, [&](const wsp::Event& e) {
            const wsp::Touch* t = wsp::TouchEvent::from(e)->getTouch(stage, wsp::TouchPhase::Began);
            if (t == nullptr) return;
            runtime->scheduler().removeTweens(scene.tinted);
            runtime->scheduler().tween(scene.tinted, 0.4, "easeOutBack")
                .animate("x", t->globalX - 32).animate("y", t->globalY - 32);
        });
        stage.addEventListener(wsp::Runtime::KEY_DOWN, [&](const wsp::Event& e) {
            if (e.data()["keyCode"].asInt() == SDLK_ESCAPE) runtime->requestQuit();
        });
    }
    if (options.frames < 0) {
        runtime->run();
    } else {
        runtime->runFrames(options.frames);
    }

    if (!options.screenshot.empty()) {
        if (!wsp::savePng(runtime->backend().readPixels(), options.screenshot, &error)) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
