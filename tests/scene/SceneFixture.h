#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "scene/Pools.h"

namespace wsp::test {

// A movie of one layer: each (label, frames) is one keyframe of the image "dot" moved 10 px
// further right, then a one-frame still without a label, so the end marker takes a frame of its
// own and every listed sequence keeps its length.
inline std::string sceneMovie(const std::string& id, std::initializer_list<std::pair<const char*, int>> sequences) {
    std::string keys;
    int index = 0;
    for (const auto& [label, frames] : sequences) {
        keys += R"({"index":)" + std::to_string(index) + R"(,"duration":)" + std::to_string(frames) +
                R"(,"ref":"dot","tweened":false,"loc":[)" + std::to_string(index * 10) + R"(,0],"label":")" + label + R"("},)";
        index += frames;
    }
    keys += R"({"index":)" + std::to_string(index) + R"(,"duration":1,"ref":"dot","tweened":false})";
    return R"({"id":")" + id + R"(","layers":[{"name":"l","keyframes":[)" + keys + "]}]}";
}

// The board library of the scene tests: the looks the tables name, with short sequences, and the
// shared images on one 256 x 64 atlas.
inline std::string sceneLibraryJson() {
    const std::vector<std::string> movies = {
        sceneMovie("color1", {{"Rest", 1}, {"Idle_1", 4}, {"Land", 3}, {"Rope_Idle_2", 2}, {"FlyOut", 2},
                              {"Land_Bomb", 2}, {"Bomb", 2}, {"Land_Horizon", 2}, {"Horizon", 2}, {"Land_Vertical", 2},
                              {"Vertical", 2}, {"Cross", 2}, {"Out_Idle_Cross", 2}}),
        sceneMovie("color2", {{"Rest", 1}, {"Idle_1", 4}, {"Land", 3}}),
        sceneMovie("color31", {{"Rest", 1}, {"Idle", 3}}),
        sceneMovie("bomb", {{"Rest", 1}, {"Stop_2", 2}, {"Stop_6", 2}, {"Out", 2}}),
        sceneMovie("bomb3", {{"Rest", 1}, {"Stop_2", 2}, {"Stop_6", 2}, {"Out", 2}}),
        sceneMovie("candy1", {{"Rest", 1}, {"Transform", 3}, {"Idle_1", 2}}),
        sceneMovie("owl1", {{"Rest", 1}, {"Sleep", 2}}),
        sceneMovie("light frog", {{"Rest", 1}, {"Idle", 2}, {"Turtle_charge", 2}}),
        sceneMovie("2stages", {{"Rest", 1}, {"Idle_2", 2}, {"Idle_1", 2}}),
        sceneMovie("glass", {{"Rest", 1}, {"Idle_1", 2}, {"Idle_2", 2}, {"Idle_3", 2}, {"Out_1", 2}, {"Out_2", 2}, {"Out", 2}}),
        sceneMovie("wall", {{"Rest", 1}, {"Idle_1", 2}, {"Idle_2", 2}, {"Idle_3", 2}, {"3_to_2", 2}, {"2_to_1", 2}, {"1_to_0", 2}}),
        sceneMovie("water", {{"Rest", 1}, {"In_1", 2}, {"Idle_11", 2}}),
        sceneMovie("fluff", {{"Rest", 1}, {"In_1", 2}, {"Idle_11", 2}, {"Idle_1", 2}}),
        sceneMovie("obstacle", {{"Rest", 1}, {"Idle", 2}}),
        sceneMovie("color_wall_4", {{"Rest", 1}, {"Idle", 2}}),
        sceneMovie("grass", {{"Rest", 1}, {"Idle", 2}}),
        sceneMovie("grass_flower", {{"Rest", 1}, {"Idle", 2}}),
        sceneMovie("dMAN", {{"Rest", 1}, {"In_1", 2}, {"Idle", 2}}),
        sceneMovie("dPOT", {{"Rest", 1}, {"Idle", 2}}),
        sceneMovie("loader", {{"Rest", 1}}),
    };
    std::string list;
    for (const std::string& m : movies) list += (list.empty() ? "" : ",") + m;
    return R"({"md5":"x","frameRate":30,"movies":[)" + list + R"(],
        "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"field.png","textures":[
            {"symbol":"dot","rect":[0,0,8,8],"origin":[4,4]},
            {"symbol":"Sprite_obvodka_1","rect":[8,0,16,16],"origin":[8,8]},
            {"symbol":"label_png","rect":[24,0,8,8],"origin":[4,4]},
            {"symbol":"waterlily","rect":[32,0,32,32],"origin":[16,16]},
            {"symbol":"02","rect":[64,0,70,70],"origin":[35,35]},
            {"symbol":"22","rect":[134,0,70,70],"origin":[35,35]},
            {"symbol":"25","rect":[0,80,70,70],"origin":[35,35]}]}]}]})";
}

// Pools over that library on a stepped scheduler, with a fixed random source.
class SceneFixture {
public:
    explicit SceneFixture(TexturePtr atlas = Texture::withSize(256, 160))
        : loader(scheduler, nullptr), pools(scheduler, [this] { return randomValue; }) {
        loader.core().addObject("field_config", Value::parseJson(sceneLibraryJson()));
        loader.core().addTexture("field", std::move(atlas));
        library = std::make_unique<LibraryAssetManager>(loader, "field");
        pools._library_main = library.get();
        stage = std::make_shared<Stage>(640, 640);
        board = std::make_shared<Sprite>();
        stage->addChild(board);
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) scheduler.advanceTime(1.0 / 60);
    }
    // Runs ticks of dt seconds until the given time has passed.
    void run(double seconds) { tick(static_cast<int>(seconds * 60 + 0.5)); }

    double randomValue = 0;
    Scheduler scheduler;
    AssetLoader loader;
    std::unique_ptr<LibraryAssetManager> library;
    Pools pools;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> board;
};

} // namespace wsp::test
