/*
 * Sets up what a map viewer needs to run without a window: stage, loader, layout, textures, two
 * small animation libraries and a scheduler moved on by hand. A test registers the segment
 * textures, makes a collection and map data from JSON, gets a viewer and passes them to init, then
 * steps time with tick. Every viewer made here works on the same stage, services and frame
 * counter. The services and arguments hold plain pointers into the fixture, so a viewer must not
 * be used after the fixture is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/ModelAccessLevel.h"
#include "core/animation/AnimationFixture.h"
#include "core/components/AssetMediator.h"
#include "core/components/ComponentViewerArgs.h"
#include "core/components/UiBuilder.h"
#include "core/layout/DefaultTweenBuilder.h"
#include "core/registry/ComponentRegistry.h"
#include "map/IScenarioResourcesStorage.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/UserMapCharacterData.h"
#include "map/UserTempMapData.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/texture/Texture.h"

namespace wsp::test {

// A map view that keeps the sounds it asks for.
class RecordingMapViewer : public MapTravelComponentViewer {
public:
    using MapTravelComponentViewer::MapTravelComponentViewer;
    // Grows together with soundFrames: entry i of one belongs to entry i of the other. A stop is
    // stored as "stop" among the ids, so the order of stops and starts can be checked.
    std::vector<std::string> sounds;
    std::vector<int> soundFrames;
    // Points to the counter of the fixture and is not owned. While it is null, sounds are stored
    // with frame -1.
    int* frame = nullptr;

protected:
    // Replaces the real playback without calling the base class, so nothing is heard and the
    // second argument is dropped.
    void playSound(const std::string& id, int) override {
        sounds.push_back(id);
        soundFrames.push_back(frame != nullptr ? *frame : -1);
    }
    void stopSounds() override {
        sounds.push_back("stop");
        soundFrames.push_back(frame != nullptr ? *frame : -1);
    }
};

// Gives the same library for every ident. The pointer is null until the fixture's init sets it.
class FixedResources : public IScenarioResourcesStorage {
public:
    Library* getMapCharLibraryAsset(const std::string&) override { return library; }
    Library* library = nullptr;
};

// Hands out the key that the setters of the map data ask for.
struct MapAccess : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The map screen over a headless stage of 1024 x 650: a scheduler stepped by frames, a loader with
// the layout, the touch zone's texture, six flitterwing frames and small item and character
// libraries, a touch processor for drags, and maps made from JSON.
class MapViewerFixture {
public:
    // Must stay the first member: the mediator and both animation libraries are initialised from
    // it, and members are destroyed in reverse order, so it also outlives them.
    AnimationFixture anim{Texture::withSize(128, 128)};
    // Declared before the touch processor, which is constructed with a reference to the stage.
    std::shared_ptr<Stage> stage;
    AssetMediator mediator{anim.loader.core()};
    ComponentRegistry registry;
    std::unique_ptr<UiBuilder> ui;
    ApplicationServices services;
    TouchProcessor touches;
    FixedResources resources;
    std::shared_ptr<MapModuleUserData> user = std::make_shared<MapModuleUserData>();
    // Frames stepped so far. Recorded sounds and the times of pointer input are both taken from
    // it.
    int frame = 0;

    explicit MapViewerFixture(double width = 1024, double height = 650)
        : stage(std::make_shared<Stage>(width, height)), touches(*stage) {
        // The layout below uses this texture for the badge too, so it has to be registered before
        // a viewer builds its components.
        loader().core().addTexture("black_square", Texture::withSize(16, 16));
        for (int i = 0; i < 6; ++i) {
            loader().core().addTexture("fly_animation/fly_frame_" + std::to_string(i), Texture::withSize(8, 8));
        }
        // The object's name must equal the component name set in makeViewer. The badge is a child
        // of the button, so its x of 70 is measured from the button's corner and not from the
        // stage.
        loader().core().addObject("component_map_travel", Value::parseJson(R"({"version":1,"layout":{
            "type":"sprite","name":"component_map_travel","children":[
              {"type":"layoutGroup","name":"_scrollContainer"},
              {"type":"button","name":"_journal","params":{"x":20,"y":540},"children":[
                {"type":"quad","name":"skin","params":{"width":90,"height":90}},
                {"type":"image","name":"_notification","params":{"texture":"black_square","x":70,"width":30,"height":30}}]}]}})"));
        ui = std::make_unique<UiBuilder>(mediator, anim.scheduler, *stage, registry,
                                         std::make_unique<DefaultTweenBuilder>(anim.scheduler));
        // Filled in before any viewer is made, since makeViewer passes only the address of this
        // struct.
        services.scheduler = &anim.scheduler;
        services.stage = stage.get();
        services.loader = &anim.loader;
    }

    AssetLoader& loader() { return anim.loader; }

    // Items: a 100 x 100 "big" movie and a 40 x 40 "small" one with labels of known length.
    static std::string lib(const std::string& movies) {
        // Wraps the movies in a library with one atlas and two symbols: "dot" is 8 x 8 and "box"
        // is 100 x 100. A movie may refer only to these two.
        return R"({"md5":"x","frameRate":24,"movies":[)" + movies + R"(],
            "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"lib.png","textures":[
              {"symbol":"dot","rect":[0,0,8,8],"origin":[0,0]},
              {"symbol":"box","rect":[0,0,100,100],"origin":[0,0]}]}]}]})";
    }
    // Each index is the previous index plus its duration, as in 0 + 4 = 4 and 4 + 3 = 7; a changed
    // duration means moving all later indexes. The last keyframe has no label and marks where the
    // last labelled stretch ends. Tests rely on these lengths, so changing one changes expected
    // frame counts.
    std::shared_ptr<LibraryAssetManager> items = anim.library(lib(R"(
        {"id":"big","layers":[{"name":"b","keyframes":[
          {"index":0,"duration":4,"ref":"box","label":"Idle_0"},
          {"index":4,"duration":3,"ref":"box","label":"Idle_1"},
          {"index":7,"duration":6,"ref":"box","label":"Cast_item"},
          {"index":13,"duration":5,"ref":"box","label":"deco_v1_in"},
          {"index":18,"duration":3,"ref":"box","label":"deco_v1"},
          {"index":21,"duration":4,"ref":"box","label":"deco_v2_in"},
          {"index":25,"duration":3,"ref":"box","label":"deco_v2"},
          {"index":28,"duration":2,"ref":"box","label":"deco_v2_fix"},
          {"index":30,"duration":1,"ref":"box"}]}]},
        {"id":"small","layers":[{"name":"b","keyframes":[
          {"index":0,"duration":4,"ref":"dot","label":"Idle_0"},
          {"index":4,"duration":3,"ref":"dot","label":"Idle_1"},
          {"index":7,"duration":1,"ref":"dot"}]}]})"), "items");
    // The guide: Turn 3, FlyUp 4, Fly 2, FlyDown 5, fairy_out 6, fairy_in 7, In_Cast 8, Cast 9,
    // Idle 2, Show 10 movie frames. A walker "Dog" with "Run".
    std::shared_ptr<LibraryAssetManager> chars = anim.library(lib(R"(
        {"id":"fairy","layers":[{"name":"b","keyframes":[
          {"index":0,"duration":3,"ref":"dot","label":"Turn"},
          {"index":3,"duration":4,"ref":"dot","label":"FlyUp"},
          {"index":7,"duration":2,"ref":"dot","label":"Fly"},
          {"index":9,"duration":5,"ref":"dot","label":"FlyDown"},
          {"index":14,"duration":6,"ref":"dot","label":"fairy_out"},
          {"index":20,"duration":7,"ref":"dot","label":"fairy_in"},
          {"index":27,"duration":8,"ref":"dot","label":"In_Cast"},
          {"index":35,"duration":9,"ref":"dot","label":"Cast"},
          {"index":44,"duration":2,"ref":"dot","label":"Idle"},
          {"index":46,"duration":10,"ref":"dot","label":"Show"},
          {"index":56,"duration":1,"ref":"dot"}]}]},
        {"id":"Dog","layers":[{"name":"b","keyframes":[
          {"index":0,"duration":4,"ref":"dot","label":"Run"},
          {"index":4,"duration":1,"ref":"dot"}]}]})"), "chars");

    std::shared_ptr<RecordingMapViewer> makeViewer() {
        ComponentViewerArgs args;
        args.componentName = "component_map_travel";
        args.uiBuilder = ui.get();
        args.assetManager = &anim.loader;
        args.animations = chars.get();
        args.services = &services;
        // The constant 0.5 replaces the random source, so anything the viewer chooses by chance
        // comes out the same in each run.
        auto viewer = std::make_shared<RecordingMapViewer>(args, [] { return 0.5; });
        // Set before the viewer is shown, so that sounds asked for during show() already carry a
        // frame number.
        viewer->frame = &frame;
        stage->addChild(viewer);
        viewer->show();
        return viewer;
    }

    // A map part from the fields given, with the background "bg" and items of the "items" library.
    std::shared_ptr<MapPartPrototypeCollection> maps(const std::string& partsJson) {
        auto collection = std::make_shared<MapPartPrototypeCollection>();
        collection->readExternal(Value::parseJson(R"({"mapParts":[)" + partsJson + "]}"));
        for (const auto& part : collection->m_mapParts()) {
            // The JSON names only the movie of an item, so the library that holds it is attached
            // here. This has to be done before the collection reaches init.
            for (const auto& item : part->m_mapItems()) item->libraryAsset(MapAccess::key(), items);
        }
        return collection;
    }
    // Builds one map part. The extra text is pasted in before the closing brace and must begin
    // with a comma; several parts are joined by the caller with commas. Zero or odd numbers are
    // passed through unchecked, which lets tests describe parts that cannot be built.
    static std::string part(const std::string& ident, int count, int columns, int size, const std::string& extra = "") {
        return R"({"ident":")" + ident + R"(","backgroundData":{"ident":"bg","segment_count":)" + std::to_string(count) +
               R"(,"segment_horisontal":)" + std::to_string(columns) + R"(,"segment_size":)" + std::to_string(size) + "}" +
               extra + "}";
    }
    // The prefix "bg" has to match the background ident written by part(), and numbering starts at
    // 0. Call it before init with at least as many segments as the part declares.
    void addSegments(int count, int size) {
        for (int i = 0; i < count; ++i) loader().core().addTexture("bg-d-" + std::to_string(i), Texture::withSize(size, size));
    }

    // Fresh data for one map, with no item records, characters or unlocked maps added yet.
    std::shared_ptr<UserTempMapData> mapData(const std::string& ident) {
        auto data = std::make_shared<UserTempMapData>(ident);
        return data;
    }
    // The character is bound to the map of the data it is added to, so the ident is taken from
    // there and the two cannot disagree.
    void addCharacter(UserTempMapData& data, const std::string& json) {
        auto state = std::make_shared<MapCharacterStatePrototype>();
        state->readExternal(Value::parseJson(json));
        data.addCharacter(MapAccess::key(), std::make_shared<UserMapCharacterData>(data.m_ident(), state));
    }

    void init(MapTravelComponentViewer& viewer, std::shared_ptr<MapPartPrototypeCollection> collection,
              std::shared_ptr<UserTempMapData> data) {
        // Set before the call because the viewer gets its character clips through these resources
        // while building. The viewer is handed the address of the member and shares the user
        // object, so tests can change the user afterwards.
        resources.library = chars.get();
        viewer.init(std::move(collection), &resources, user, std::move(data));
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted up before time moves on, so whatever happens in the first step is recorded
            // as frame 1.
            ++frame;
            anim.scheduler.advanceTime(1.0 / 60);
        }
    }
    // Stage-coordinate pointer input, as the window delivers it.
    void pointer(TouchPhase phase, double x, double y, int id = 0) { touches.pointer(id, phase, x, y, frame / 60.0); }

};

} // namespace wsp::test
