/*
 * Builds a real Board over small hand-written libraries, so tests can drive it as the engine does,
 * through numbered functions. The constructor registers the library JSON and textures with the
 * loader, makes the two asset managers and fills the services. A test then calls make(), which
 * creates the view, attaches it and builds it, and later call() for further commands. Two counters
 * record the board's completion events.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/GamePrototypeConfig.h"
#include "core/ApplicationServices.h"
#include "engine/CommandArgument.h"
#include "platform/display/Mesh.h"
#include "scene/Board.h"
#include "scene/GameSceneLayers.h"
#include "scene/SceneFixture.h"

namespace wsp::test {

// Text without a match comes back unchanged and without any error, so the searched fragment has to
// match the library's text exactly.
inline std::string replaceOnce(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The effects' movies: short bursts, and a long "cell_beat" so goal pulses can be counted.
inline std::string fxMovies() {
    // The movies are joined by commas with none at the end, so the caller adds the comma before
    // whatever follows.
    std::string out;
    for (const char* name : {"efver", "efhor", "effly1", "efbomb", "efbomb11", "efcross", "effowl", "efflypart"}) {
        out += sceneMovie(name, {{"Rest", 1}, {"Out", 2}}) + ",";
    }
    for (int piece = 1; piece <= 15; ++piece) out += sceneMovie("hint_border_" + std::to_string(piece), {{"Rest", 2}}) + ",";
    return out + sceneMovie("cell_beat", {{"Rest", 30}});
}

// The scene library plus what the board names: cell backgrounds, the arrow, the no-swap mark,
// the selection highlight, and a chip (colour 2) with a "Swap" sequence.
inline std::string boardLibraryJson() {
    std::string json = sceneLibraryJson();
    json = replaceOnce(json, sceneMovie("color2", {{"Rest", 1}, {"Idle_1", 4}, {"Land", 3}}),
                       sceneMovie("color2", {{"Rest", 1}, {"Idle_1", 4}, {"Land", 3}, {"Swap", 2}}));
    // The new movies go in right after the opening bracket and end in a comma, which is valid JSON
    // only because the scene library already lists movies there.
    json = replaceOnce(json, R"("movies":[)",
                       R"("movies":[)" + sceneMovie("arrow", {{"Rest", 1}, {"Idle", 2}}) + "," +
                           sceneMovie("no_swap", {{"Rest", 1}}) + "," + sceneMovie("Take", {{"Rest", 1}, {"Idle", 2}}) +
                           "," + fxMovies() + ",");
    json = replaceOnce(json, R"("textures":[)", R"("textures":[
            {"symbol":"kletka_1","rect":[80,80,70,70],"origin":[0,0]},
            {"symbol":"kletka_2","rect":[150,80,70,70],"origin":[0,0]},
            {"symbol":"waterlily_water_1","rect":[220,80,36,36],"origin":[0,0]},)");
    return json;
}

// Only rune_2x2 has a "collect" sequence; rune_1x3 has nothing but "Rest".
inline std::string runesLibraryJson() {
    return R"({"md5":"y","frameRate":30,"movies":[)" + sceneMovie("rune_2x2", {{"Rest", 1}, {"collect", 4}}) + "," +
           sceneMovie("rune_1x3", {{"Rest", 1}}) + R"(],
        "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"runes.png","textures":[
            {"symbol":"dot","rect":[0,0,8,8],"origin":[4,4]}]}]}]})";
}

// A board on the fixture's stage over the board library, with its own settings and layers.
class BoardFixture : public SceneFixture {
public:
    BoardFixture() {
        loader.core().addObject("board_config", Value::parseJson(boardLibraryJson()));
        loader.core().addTexture("board", Texture::withSize(256, 160));
        loader.core().addObject("runes_config", Value::parseJson(runesLibraryJson()));
        loader.core().addTexture("runes", Texture::withSize(16, 16));
        boardLibrary = std::make_unique<LibraryAssetManager>(loader, "board");
        runesLibrary = std::make_unique<LibraryAssetManager>(loader, "runes");
        pools._library_main = boardLibrary.get();
        pools._library_runes = runesLibrary.get();
        pools.setBoardConfig(&config);
        // The pools belong to the fixture, so the shared pointer gets a deleter that does nothing.
        services.pools = std::shared_ptr<Pools>(&pools, [](Pools*) {});
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
    }
    ~BoardFixture() {
        // Detaches the view while the config, layers and services it was built with still exist.
        // The view is null if make() was never called.
        if (view) view->removeFromParent();
    }

    // Makes the board for a level of the given size and builds it with a record's arguments.
    Board& make(int width, int height, std::vector<std::uint32_t> cells, std::vector<std::uint32_t> chips,
                std::vector<std::uint32_t> runes = {}, std::vector<std::int32_t> noSwaps = {}) {
        config.init(width, height);
        // A second call replaces view but does not detach the earlier board or reset the counters;
        // a test that builds twice removes the first one itself.
        view = std::make_shared<Board>(services, boardLibrary.get(), runesLibrary.get(), nullptr, config, layers);
        this->board->addChild(view);
        // The listeners go on before the build, because building already raises COMPLETE.
        view->addEventListener(Board::MOVE_COMPLETE, [this](const Event&) { ++moveCompletes; });
        view->addEventListener(Board::COMPLETE, [this](const Event&) { ++completes; });
        // One zero word per cell stands for a level without runes.
        if (runes.empty()) runes.assign(cells.size(), 0);
        call(2, {cells, chips, runes, noSwaps});
        return *view;
    }

    void call(std::uint32_t id, std::vector<CommandArgument> args) { view->getFunction(id)(args); }

    std::unique_ptr<LibraryAssetManager> boardLibrary;
    std::unique_ptr<LibraryAssetManager> runesLibrary;
    GamePrototypeConfig config;
    GameSceneLayers layers;
    ApplicationServices services;
    std::shared_ptr<Board> view;
    int moveCompletes = 0;
    int completes = 0;
};

} // namespace wsp::test
