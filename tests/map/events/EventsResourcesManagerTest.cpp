/*
 * Checks how the files of an event are queued, turned into atlases and animation libraries, and
 * released again. Each test builds its own ResourcesWorld, which writes small real files to a
 * temporary folder and puts a real loader under the manager. A resource goes through fixed steps:
 * a load call queues its files, the loader reads them, instantiation makes the library, and a
 * dispose call drops the library with its files. The map, the level and its finale each choose
 * events by their own rule, and the later tests follow those rules through the same steps.
 */
#include "map/events/EventsResourcesManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/animation/LibraryAssetManager.h"
#include "core/assets/DesktopAssetLoader.h"
#include "core/support/LogCapture.h"
#include "data/support/ModelEvents.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "platform/anim/Scheduler.h"
#include "platform/render/PngIO.h"

namespace wsp::test {
namespace {

namespace fs = std::filesystem;

// One prototype for each type, each with a single stage and a magic time. File names are built
// from the shared ident, while profile records and lookups use the ident with its number.
constexpr const char* EVENTS = R"({"events": [
  {"ident": "shoe_event_1", "sharedIdent": "shoe_event", "type": "map", "haveMagicTime": true, "stages": [{}]},
  {"ident": "ruler_event_1", "sharedIdent": "ruler_event", "type": "ruler", "haveMagicTime": true, "stages": [{}]},
  {"ident": "safe_event_1", "sharedIdent": "safe_event", "type": "safe", "haveMagicTime": true, "stages": [{}]},
  {"ident": "levelcap_event_1", "sharedIdent": "levelcap_event", "type": "levelcap", "haveMagicTime": true, "stages": [{}]}
]})";

// The manager over a real loader reading a temporary application folder whose share "gui/" holds
// every event's GUI atlas and both libraries.
struct ResourcesWorld {
    ResourcesWorld() {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders; what an earlier run left under the same name is removed first.
        root = fs::temp_directory_path() / ("wsp_event_resources_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        const fs::path gui = root / "app/share/gui";
        fs::create_directories(gui);
        fs::create_directories(root / "storage");
        for (const char* s : {"shoe_event", "ruler_event", "safe_event", "levelcap_event"}) {
            const std::string atlas = std::string("atlas_event_") + s;
            picture(gui / (atlas + ".png"));
            // The atlas has one picture, named after the event, such as shoe_event_icon. Finding
            // that name in the loader proves that the atlas was really parsed.
            std::ofstream(gui / (atlas + ".xml")) << R"(<TextureAtlas imagePath=")" << atlas << R"(.png">)"
                                                  << R"(<SubTexture name=")" << s << R"(_icon" x="0" y="0" width="2" height="2"/>)"
                                                  << "</TextureAtlas>";
            // Both libraries exist on disk for all four events, so when one is not loaded the
            // reason is the manager's choice and not a missing file.
            for (const char* prefix : {"event_gui_", "magictime_"}) {
                const std::string library = prefix + std::string(s);
                picture(gui / (library + ".png"));
                // The smallest useful library: no movies and a single image symbol, "pic", which
                // the first test reads back.
                std::ofstream(gui / (library + "_config.json"))
                    << R"({"md5": "x", "movies": [], "textureGroups": [{"scaleFactor": 1, "atlases": [{"file": ")" << library
                    << R"(.png", "textures": [{"symbol": "pic", "rect": [0, 0, 2, 2], "origin": [0, 0]}]}]}]})";
            }
        }
        // The loader comes before the manager, which is given a plain pointer to it.
        loader = std::make_unique<DesktopAssetLoader>(scheduler, nullptr, Folders(root / "app", root / "storage"));
        events.readExternal(Value::parseJson(EVENTS));
        manager = std::make_unique<EventsResourcesManager>(nullptr, EventsResourcesManager::Services{loader.get(), "share/"});
    }
    ~ResourcesWorld() {
        // The manager goes first because it points to the loader, and the folder goes last, when
        // neither can read from it any more.
        manager.reset();
        loader.reset();
        fs::remove_all(root);
    }
    static void picture(const fs::path& path) {
        // Four by four pixels at four bytes each make the 64 bytes.
        savePng(PixelImage{4, 4, std::vector<std::uint8_t>(64, 200)}, path.string());
    }
    // One group record a line: the event's ident, and whether it is completed.
    void profile(const std::vector<std::pair<std::string, bool>>& records) {
        Value::Array list;
        // Group ids are simply "1", "2" and so on in the order of the records, which is also the
        // order the finale test expects back.
        int id = 0;
        for (const auto& [ident, completed] : records) {
            Value::Object event{{"protoIdent", Value(ident)}, {"completed", Value(completed)}};
            list.push_back(Value(Value::Object{{"groupId", Value(std::to_string(++id))}, {"eventData", Value(event)}}));
        }
        user.readExternal(Value(Value::Object{{"eventGroupsList", Value(list)}}));
        for (const auto& group : user.m_eventsGroups()) {
            // A record carries only the ident of its prototype, so the prototype is attached by
            // hand. Every ident passed in must exist in EVENTS, since code here and in the finale
            // test reads through the prototype.
            group->m_eventData()->m_proto(ModelWriter::key(), events.getEvent(*group->m_eventData()->m_protoIdent()));
        }
    }
    std::shared_ptr<EventData> event(const std::string& ident) const { return user.getEvenByIdent(ident); }
    // The queued file names, without folders; the queue is then loaded.
    std::vector<std::string> queuedAndLoad() {
        std::vector<std::string> names;
        // The names are taken before loading, because the loader does not keep loaded files in its
        // queue.
        for (const auto& element : loader->core().queue()) names.push_back(fs::path(element.url).filename().string());
        loader->loadQueue();
        // Sixty steps of a sixtieth make one second of scheduler time, in which the loader can
        // finish.
        for (int i = 0; i < 60; ++i) scheduler.advanceTime(1.0 / 60);
        return names;
    }
    std::set<std::string> resourceNames() const {
        // A set, so that the tests do not depend on the order in which the manager keeps its
        // resources.
        std::set<std::string> names;
        for (const auto& r : manager->resources()) names.insert(r.name());
        return names;
    }

    fs::path root;
    Scheduler scheduler;
    std::unique_ptr<DesktopAssetLoader> loader;
    EventsPrototypeCollection events;
    MapModuleUserData user;
    std::unique_ptr<EventsResourcesManager> manager;
    LogCapture logs;
};

using Manager = EventsResourcesManager;

TEST(EventsResourcesManager, ALibraryIsQueuedAndMadeOnceAndReleasedWithItsFiles) {
    ResourcesWorld w;
    // True means that something was queued, so the caller has a load to wait for.
    EXPECT_TRUE(w.manager->loadAnimation("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI));
    // The queue names the texture as .atf although the folder holds PNG files; the checks below
    // show that the loader still brings the picture in.
    EXPECT_EQ(w.queuedAndLoad(), (std::vector<std::string>{"event_gui_levelcap_event.atf", "event_gui_levelcap_event_config.json"}));
    EXPECT_FALSE(w.manager->loadAnimation("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI)) << "already loaded";
    EXPECT_EQ(w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI), nullptr) << "not made yet";

    w.manager->instantiateAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI);
    const auto library = w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->imageSymbols(), std::vector<std::string>{"pic"});
    // A second instantiation must keep the existing object, or whoever holds the first library
    // would be left with a different one. Hence the comparison of pointers.
    w.manager->instantiateAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI);
    EXPECT_EQ(w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI), library) << "made once";

    // Another prefix of the same event is not touched by the release.
    w.manager->loadAnimation("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME);
    w.queuedAndLoad();
    // The release covers three things: the library, its texture and its config object. The other
    // prefix shares the event ident, so the match must be on the full resource name.
    w.manager->disposeAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI);
    EXPECT_EQ(w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI), nullptr);
    EXPECT_EQ(w.loader->getTexture("event_gui_levelcap_event"), nullptr);
    EXPECT_EQ(w.loader->getObject("event_gui_levelcap_event_config"), nullptr);
    EXPECT_NE(w.loader->getTexture("magictime_levelcap_event"), nullptr);
    EXPECT_EQ(w.resourceNames(), std::set<std::string>{"magictime_levelcap_event"});
    // True again shows that the manager has forgotten the resource and does not take the released
    // files for loaded ones.
    EXPECT_TRUE(w.manager->loadAnimation("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI)) << "gone, so queued again";
}

TEST(EventsResourcesManager, AReleasedAtlasIsGoneAndQueuedAgainAtTheNextLoad) {
    ResourcesWorld w;
    w.manager->loadGuiAtlas("shoe_event");
    EXPECT_EQ(w.queuedAndLoad(), (std::vector<std::string>{"atlas_event_shoe_event.xml", "atlas_event_shoe_event.atf"}));
    ASSERT_NE(w.loader->getTextureAtlas("atlas_event_shoe_event"), nullptr);
    EXPECT_NE(w.loader->getTexture("shoe_event_icon"), nullptr);
    // This call returns nothing, so the empty queue and the single resource are the proof that the
    // repeat had no effect.
    w.manager->loadGuiAtlas("shoe_event");
    EXPECT_TRUE(w.queuedAndLoad().empty());
    EXPECT_EQ(w.manager->resources().size(), 1u);

    w.manager->disposeGuiAtlas("shoe_event");
    EXPECT_EQ(w.loader->getTextureAtlas("atlas_event_shoe_event"), nullptr);
    // Looking up a picture inside the atlas shows that its names went too, not only the atlas
    // entry.
    EXPECT_EQ(w.loader->getTexture("shoe_event_icon"), nullptr);
    EXPECT_TRUE(w.manager->resources().empty());
    w.manager->loadGuiAtlas("shoe_event");
    // Two files, the XML and the texture, as at the first load.
    EXPECT_EQ(w.queuedAndLoad().size(), 2u);
    EXPECT_NE(w.loader->getTextureAtlas("atlas_event_shoe_event"), nullptr);
}

TEST(EventsResourcesManager, BadIdentsAndMissingFilesGiveNothingAndNeverThrow) {
    ResourcesWorld w;
    // The ident becomes part of a file name, so path separators and spaces are refused before
    // anything is queued. A refusal leaves no resource record, only a line in the log.
    for (const char* bad : {"", "../state", "a/b", "x y"}) {
        EXPECT_FALSE(w.manager->loadAnimation(bad, Manager::ANIMLIBRARY_PREFFIX_GUI)) << bad;
        w.manager->loadGuiAtlas(bad);
    }
    EXPECT_TRUE(w.loader->core().queue().empty());
    EXPECT_TRUE(w.manager->resources().empty());
    EXPECT_FALSE(w.logs.lines().empty());
    // Never loaded: the library is not made, and asked for it answers none.
    EXPECT_NO_THROW(w.manager->instantiateAnimationLibrary("shoe_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME));
    EXPECT_EQ(w.manager->getAnimationLibrary("shoe_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME), nullptr);
}

TEST(EventsResourcesManager, MapResourcesFollowTheButtonAndAreReleasedOnceCompletelyOver) {
    // shown answers the button rule at loading, over answers the rule at release, and lazy is the
    // flag of the release call. The two sets are the resource names expected after loading and
    // after the release.
    struct Case {
        const char* name;
        const char* event;
        bool shown;
        bool over;
        bool lazy;
        std::set<std::string> loaded;
        std::set<std::string> keptAfterRelease;
    } cases[] = {
        {"a live map event keeps its atlas at a lazy reload", "shoe_event_1", true, false, true,
         {"atlas_event_shoe_event"}, {"atlas_event_shoe_event"}},
        {"a map event completely over releases it", "shoe_event_1", true, true, true, {"atlas_event_shoe_event"}, {}},
        {"a full release takes a live map event's too", "shoe_event_1", true, false, false, {"atlas_event_shoe_event"}, {}},
        {"a level-cap event brings its library", "levelcap_event_1", true, true, true,
         {"atlas_event_levelcap_event", "event_gui_levelcap_event"}, {}},
        {"a level-cap event without a button queues nothing", "levelcap_event_1", false, true, true, {}, {}},
        {"a ruler keeps its atlas even over", "ruler_event_1", true, true, false, {"atlas_event_ruler_event"},
         {"atlas_event_ruler_event"}},
        {"a safe keeps its atlas even over", "safe_event_1", true, true, false, {"atlas_event_safe_event"},
         {"atlas_event_safe_event"}},
    };
    for (const Case& c : cases) {
        ResourcesWorld w;
        // The record is never marked completed. Whether the event is over comes only from the
        // function passed to the release, so the two cannot be confused.
        w.profile({{c.event, false}});
        const bool shown = c.shown;
        const bool over = c.over;
        w.manager->loadResourcesForMap(w.user.m_eventsGroups(), [shown](const EventData&) { return shown; });
        w.queuedAndLoad();
        EXPECT_EQ(w.resourceNames(), c.loaded) << c.name;
        // Given the same button rule as the load, so a library is only expected where its files
        // were queued.
        w.manager->instantiateResourcesForMap(w.user.m_eventsGroups(), [shown](const EventData&) { return shown; });
        // The expectation is read from the loaded set: only the shown level-cap case lists a GUI
        // library, and the other cases must answer null.
        const bool levelcap = c.loaded.contains("event_gui_levelcap_event");
        EXPECT_EQ(w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI) != nullptr, levelcap) << c.name;

        // The type is what decides. A map atlas survives only when the release is lazy and the
        // event is not over, while ruler and safe atlases stay even with lazy off and over true.
        w.manager->disposeResourcesForMap(w.user.m_eventsGroups(), c.lazy, [over](const EventsGroupData&) { return over; });
        EXPECT_EQ(w.resourceNames(), c.keptAfterRelease) << c.name;
        for (const std::string& name : c.loaded) {
            // A library name is not a texture atlas, so it is left out of this lookup; its release
            // is checked through the library itself below.
            if (!name.starts_with("atlas_event_")) continue;
            EXPECT_EQ(w.loader->getTextureAtlas(name) != nullptr, c.keptAfterRelease.contains(name)) << c.name;
        }
        EXPECT_EQ(w.manager->getAnimationLibrary("levelcap_event", Manager::ANIMLIBRARY_PREFFIX_GUI), nullptr) << c.name;
    }
}

TEST(EventsResourcesManager, TheLevelLoadsTheRulerAndSafeFinaleLibrariesAndDropsThemAfter) {
    ResourcesWorld w;
    w.profile({{"shoe_event_1", false}, {"ruler_event_1", false}, {"safe_event_1", false}, {"levelcap_event_1", false}});
    // The profile already lists a ruler and a safe event. It is the user's rulerEvent and
    // safeEvent fields that count, and they are still empty.
    EXPECT_FALSE(w.manager->tryLoadResourcesForGamefield(w.user)) << "neither a ruler nor a safe event";
    EXPECT_TRUE(w.loader->core().queue().empty());

    w.user.rulerEvent = w.event("ruler_event_1");
    w.user.safeEvent = w.event("safe_event_1");
    EXPECT_TRUE(w.manager->tryLoadResourcesForGamefield(w.user));
    // Two libraries with two files each, the texture and the config.
    EXPECT_EQ(w.queuedAndLoad().size(), 4u);
    EXPECT_FALSE(w.manager->tryLoadResourcesForGamefield(w.user)) << "loaded already";
    w.manager->instantiateResourcesForGameField(w.user);
    ASSERT_NE(w.manager->getAnimationLibrary("ruler_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME), nullptr);
    ASSERT_NE(w.manager->getAnimationLibrary("safe_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME), nullptr);

    // The release is given the groups and not the two fields, so it finds the libraries by going
    // through the player's events.
    w.manager->disposeResourcesForGamefield(w.user.m_eventsGroups());
    EXPECT_EQ(w.manager->getAnimationLibrary("ruler_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME), nullptr);
    EXPECT_EQ(w.manager->getAnimationLibrary("safe_event", Manager::ANIMLIBRARY_PREFFIX_MAGICTIME), nullptr);
    EXPECT_EQ(w.loader->getTexture("magictime_ruler_event"), nullptr);
    EXPECT_TRUE(w.manager->resources().empty());
}

TEST(EventsResourcesManager, TheFinaleGetsEveryLiveEventWithABonusPhase) {
    ResourcesWorld w;
    w.profile({{"shoe_event_1", false}, {"ruler_event_1", false}, {"safe_event_1", false}, {"levelcap_event_1", false}});
    w.user.rulerEvent = w.event("ruler_event_1");
    w.user.safeEvent = w.event("safe_event_1");
    w.manager->tryLoadResourcesForGamefield(w.user);
    w.queuedAndLoad();
    w.manager->instantiateResourcesForGameField(w.user);
    // The safe gets 2 and the others 9, so a multiplier applied to the wrong event would show up
    // as a cash gain of 900.
    const auto twice = [](const EventData& e) { return *e.m_proto()->m_ident() == "safe_event_1" ? 2.0 : 9.0; };

    // 100 is the cash the level brought. The safe's entry gains 100 times 2, which is 200, and the
    // ruler's entry gains 0 although its multiplier is 9.
    auto entries = w.manager->getMagicTimeData(w.user, 100, twice);
    std::vector<std::string> idents;
    for (const auto& e : entries) idents.push_back(*e.eventData->m_protoIdent());
    // The entries follow the order of the groups. The level-cap event is in the profile but was
    // not entered, so it is left out.
    EXPECT_EQ(idents, (std::vector<std::string>{"shoe_event_1", "ruler_event_1", "safe_event_1"})) << "no level-cap level played";
    EXPECT_EQ(entries[0].animationLibrary, nullptr) << "a map event has no finale library";
    EXPECT_NE(entries[1].animationLibrary, nullptr);
    EXPECT_EQ(entries[1].cashGained, 0);
    EXPECT_EQ(entries[2].cashGained, 200);
    EXPECT_EQ(entries[2].cashMultiplier, 2.0);

    w.user.levelCapEventEntered = w.event("levelcap_event_1");
    // The user's safeEvent field still points to this event, so completion alone must be enough to
    // drop it, while entering the level-cap event adds that one.
    w.event("safe_event_1")->m_completed(ModelWriter::key(), true);
    idents.clear();
    for (const auto& e : w.manager->getMagicTimeData(w.user, 100, twice)) idents.push_back(*e.eventData->m_protoIdent());
    EXPECT_EQ(idents, (std::vector<std::string>{"shoe_event_1", "ruler_event_1", "levelcap_event_1"})) << "a completed safe has none";

    // An entered map event empties the whole list, even though the ruler event in it still runs.
    w.user.enteredMapEvent = w.event("shoe_event_1");
    EXPECT_TRUE(w.manager->getMagicTimeData(w.user, 100, twice).empty()) << "none on an event map";
}

} // namespace
} // namespace wsp::test
