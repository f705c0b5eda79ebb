#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/utils/DisposableResource.h"
#include "map/events/MagicTimeEventData.h"

namespace wsp {

class EventData;
class EventsGroupData;
class IAssetLoader;
class LibraryAssetManager;
class MapModuleUserData;

// The pictures and animation libraries of the timed events, named after each event's shared
// ident S: the GUI atlas "atlas_event_" S of its button and windows, the level-cap window's
// library "event_gui_" S and the finale's library "magictime_" S, all under share "gui/". Every
// file queued is recorded as a resource tagged S, so an event's files go together; the callers
// run the loader's queue themselves.
//
// Besides the single-resource operations it holds the rules of when the map and the level screen
// load, make and release them; the events controller answers for its own tests (whether a button
// shows, whether a group is completely over) through the callbacks it passes in.
//
// S becomes part of a file path, so an ident outside [A-Za-z0-9_-] is never queued (logged).
class EventsResourcesManager : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "EventsResourcesManager";
    static constexpr char ANIMLIBRARY_PREFFIX_MAGICTIME[] = "magictime_";
    static constexpr char ANIMLIBRARY_PREFFIX_GUI[] = "event_gui_";
    static constexpr char ATLAS_PREFFIX_GUI[] = "atlas_event_";

    struct Services {
        IAssetLoader* loader = nullptr;
        // The share root of the environment's asset addresses.
        std::string share;
    };

    using Groups = std::vector<std::shared_ptr<EventsGroupData>>;
    // Whether the event's button may show (the events controller's button rule).
    using ShownTest = std::function<bool(const EventData&)>;
    // Whether the group record is completely over (no event, or completed and its cooldown passed).
    using OverTest = std::function<bool(const EventsGroupData&)>;
    // The cash multiplier of a safe event (segmentation, else the event's own).
    using CashMultiplier = std::function<double(const EventData&)>;

    EventsResourcesManager(IBaseController* parent, Services services);
    ~EventsResourcesManager() override;
    EventsResourcesManager(const EventsResourcesManager&) = delete;
    EventsResourcesManager& operator=(const EventsResourcesManager&) = delete;

    // Queues the library prefix + S unless its texture and description are both loaded; true
    // when it queued them.
    bool loadAnimation(const std::string& sharedIdent, std::string_view prefix);
    // Makes the library prefix + S from the loaded files once; a failure is logged and leaves none.
    void instantiateAnimationLibrary(const std::string& sharedIdent, std::string_view prefix);
    std::shared_ptr<LibraryAssetManager> getAnimationLibrary(const std::string& sharedIdent, std::string_view prefix) const;
    // Queues "atlas_event_" S unless that atlas is loaded.
    void loadGuiAtlas(const std::string& sharedIdent);
    void disposeGuiAtlas(const std::string& sharedIdent);
    // Releases the library prefix + S and its files.
    void disposeAnimationLibrary(const std::string& sharedIdent, std::string_view prefix);

    // A map loads: every shown event queues its GUI atlas, a level-cap event its library too.
    void loadResourcesForMap(const Groups& groups, const ShownTest& shown);
    // The map has opened: the shown level-cap events' libraries are made.
    void instantiateResourcesForMap(const Groups& groups, const ShownTest& shown);
    // The map reloads: map and level-cap events release theirs, only once completely over when
    // lazy; ruler and safe events keep their atlases for the whole run.
    void disposeResourcesForMap(const Groups& groups, bool lazy, const OverTest& completelyOver);

    // A level starts: the ruler's and the safe's "magictime_" libraries; true when queued.
    bool tryLoadResourcesForGamefield(const MapModuleUserData& user);
    void instantiateResourcesForGameField(const MapModuleUserData& user);
    // The game screen hides: every event's "magictime_" library goes.
    void disposeResourcesForGamefield(const Groups& groups);
    // The finale's entries: none on an event map; else every live event with a finale, in list
    // order, a level-cap event only while its level is played. A safe's entry carries the level's
    // cash reward times its multiplier, cut to a whole number.
    std::vector<MagicTimeEventData> getMagicTimeData(const MapModuleUserData& user, std::int32_t cashReward,
                                                     const CashMultiplier& cashMultiplier) const;

    const std::vector<DisposableResource>& resources() const { return _resources; }
    std::string_view logName() const { return LOG_NAME; }

private:
    bool usable(const std::string& sharedIdent) const;
    void dispose(DisposableResource& resource);
    bool holds(const std::string& name, int type) const;

    Services _s;
    std::vector<DisposableResource> _resources;
    std::map<std::string, std::shared_ptr<LibraryAssetManager>, std::less<>> _libraries;
};

} // namespace wsp
