#pragma once

#include <memory>
#include <string>

#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/text/BitmapFont.h"

namespace wsp::test {

// The character's clip: "Idle_1" (4 frames), the transition "1_to_2" (6 frames), "idle_2"
// (4 frames), on the small test atlas.
inline const char* kFairy = R"({"id":"fairy","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":4,"ref":"dot","label":"Idle_1"},
    {"index":4,"duration":6,"ref":"dot","label":"1_to_2"},
    {"index":10,"duration":4,"ref":"dot","label":"idle_2"}]}]})";

inline std::string fairyLibrary() {
    return R"({"md5":"x","frameRate":24,"movies":[)" + std::string(kFairy) + R"(],
        "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"lib.png","textures":[
            {"symbol":"dot","rect":[0,0,8,8],"origin":[0,0]}]}]}]})";
}

// A component manager over the headless fixture, with the service windows' halves registered by
// the test and an animation library "fairy_lib" holding the character's clip.
struct ServiceWindows {
    explicit ServiceWindows(double width = 1024, double height = 650) : f(width, height) {
        f.loader.core().addObject("fairy_lib_config", Value::parseJson(fairyLibrary()));
        f.loader.core().addTexture("fairy_lib", Texture::withSize(64, 64));
        library = std::make_unique<LibraryAssetManager>(f.loader, "fairy_lib", 1.0);
        // Texts are laid out with a font of no glyphs: their text is what the tests read.
        f.loader.core().addFont("test_font", BitmapFont::fromMetrics(Texture::withSize(16, 16),
                                                                     R"({"face":"t","size":10,"lineHeight":12,"baseline":10,"glyphs":[]})"));
    }

    template <class Controller, class Viewer, class MakeController, class MakeViewer>
    void add(const std::string& key, std::int32_t depth, MakeController makeController, MakeViewer makeViewer,
             bool dim = false) {
        f.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [makeController](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         return makeController(static_cast<Viewer&>(v), p);
                     },
                     [makeViewer](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return makeViewer(a); },
                     depth, 0, dim));
    }

    // The manager with the clip library as its window animations.
    void init() {
        ComponentManager::InitOptions options;
        options.layoutClasses = &f.classes;
        f.manager.init(f.loader, windowLibrary ? library.get() : nullptr, *f.stage, &f.system, options);
    }

    std::shared_ptr<QuavlePlayer> player(const std::string& name) {
        return std::make_shared<QuavlePlayer>(f.scheduler, library->createMovie(name), true);
    }

    ComponentFixture f;
    std::unique_ptr<LibraryAssetManager> library;
    bool windowLibrary = false;
};

// A layout whose "_layout" group lays out its children by anchors, with the given children.
inline std::string anchorLayout(const std::string& children) {
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout",
        "layout":{"type":"anchor"},"children":[)" + children + "]}]}}";
}

} // namespace wsp::test
