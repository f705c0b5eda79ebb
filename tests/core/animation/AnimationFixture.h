#pragma once

#include <memory>
#include <string>

#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"

namespace wsp::test {

// Small animation libraries put straight into a loader. The image symbols sit on one 64 x 64
// atlas: "dot" (8 x 8 at 0,0), "bar" (16 x 4 at 8,0).
inline std::string libraryJson(const std::string& movies, const std::string& extra = {}) {
    return R"({"md5":"x","frameRate":24,)" + extra + R"("movies":[)" + movies + R"(],
        "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"lib.png","textures":[
            {"symbol":"dot","rect":[0,0,8,8],"origin":[0,0]},
            {"symbol":"bar","rect":[8,0,16,4],"origin":[2,1]}]}]}]})";
}

// Ten frames: "idle" at 0 (five frames), "jump" at 5, the end marker at 9.
inline const char* kHero = R"({"id":"hero","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":5,"ref":"dot","label":"idle"},
    {"index":5,"duration":5,"ref":"dot","label":"jump","loc":[100,0]}]}]})";

class AnimationFixture {
public:
    explicit AnimationFixture(TexturePtr atlas = Texture::withSize(64, 64)) : loader(scheduler, nullptr), _atlas(std::move(atlas)) {}

    std::unique_ptr<LibraryAssetManager> library(const std::string& json, const std::string& bundle = "lib",
                                                 double scale = 1.0) {
        loader.core().addObject(bundle + "_config", Value::parseJson(json));
        loader.core().addTexture(bundle, _atlas);
        return std::make_unique<LibraryAssetManager>(loader, bundle, scale);
    }

    // The fixture lets go of the atlas it was given, so only the loader and what was made hold it.
    void dropAtlas() { _atlas.reset(); }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) scheduler.advanceTime(1.0 / 60);
    }

    Scheduler scheduler;
    AssetLoader loader;

private:
    TexturePtr _atlas;
};

} // namespace wsp::test
