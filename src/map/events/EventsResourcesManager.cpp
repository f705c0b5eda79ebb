/*
 * Queues, builds and releases the files of timed events through one asset loader, in one round for
 * the map and another for the level screen. Loading records what it queued in _resources,
 * instantiating builds libraries from the loaded files into _libraries, and disposing drops both.
 * The loader's queue has to finish between the first two steps. Events without a linked prototype
 * or a shared ident are passed over in both rounds, since nothing names their files.
 */
#include "map/events/EventsResourcesManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupData.h"

namespace wsp {

namespace {

// The pointer leads into the prototype's own string, so it is valid only while the event keeps
// that prototype.
const std::string* sharedIdentOf(const EventData& event) {
    const auto& proto = event.m_proto();
    if (!proto || !proto->m_sharedIdent()) return nullptr;
    return &*proto->m_sharedIdent();
}

bool isType(const EventData& event, std::string_view type) {
    return event.m_proto() && event.m_proto()->m_type() && *event.m_proto()->m_type() == type;
}

// The event of a record that holds one with its prototype linked, else none.
const EventData* eventOf(const std::shared_ptr<EventsGroupData>& group) {
    // A non-null result guarantees a prototype and a shared ident, which is why callers
    // dereference both without another check.
    if (!group || !group->eventExists() || !group->m_eventData()) return nullptr;
    const EventData* event = group->m_eventData().get();
    return sharedIdentOf(*event) != nullptr ? event : nullptr;
}

} // namespace

EventsResourcesManager::EventsResourcesManager(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

// The loader may already be gone when the game stops; the libraries only let go of their files.
EventsResourcesManager::~EventsResourcesManager() = default;

// Callers touch the loader only after this returns true. A refused ident is logged; a missing
// loader gives false without a log entry.
bool EventsResourcesManager::usable(const std::string& sharedIdent) const {
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    const bool safe = !sharedIdent.empty() && std::all_of(sharedIdent.begin(), sharedIdent.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
    if (!safe) log(*this, "shared ident refused:", sharedIdent);
    return safe && _s.loader != nullptr;
}

bool EventsResourcesManager::holds(const std::string& name, int type) const {
    return std::any_of(_resources.begin(), _resources.end(),
                       [&](const DisposableResource& r) { return r.type == type && r.name() == name; });
}

// True means files were queued by this call, so false covers both a refused ident and a library
// already loaded.
bool EventsResourcesManager::loadAnimation(const std::string& sharedIdent, std::string_view prefix) {
    if (!usable(sharedIdent)) return false;
    const std::string name = std::string(prefix) + sharedIdent;
    // Both halves must be present; if only the texture or only the description is there, the pair
    // is queued again.
    if (_s.loader->getTexture(name) && _s.loader->getObject(name + "_config") != nullptr) return false;
    const std::string base = _s.share + "gui/" + name;
    _s.loader->addToQueue(true, {base + ".atf", base + "_config.json"});
    // Queued twice before a load ends is still one resource.
    if (!holds(name, DisposableResource::TYPE_ANIMATION_ATLAS)) {
        _resources.push_back(DisposableResource::createForAnimationAtlas(name, sharedIdent));
    }
    return true;
}

void EventsResourcesManager::instantiateAnimationLibrary(const std::string& sharedIdent, std::string_view prefix) {
    if (!usable(sharedIdent)) return;
    const std::string name = std::string(prefix) + sharedIdent;
    // An existing library is kept, so repeated calls leave pointers already handed out in step
    // with the map.
    if (_libraries.contains(name)) return;
    try {
        // The library is constructed before the map gains an entry, so a throw leaves no null
        // entry behind and a later call can try again.
        _libraries.emplace(name, std::make_shared<LibraryAssetManager>(*_s.loader, name));
    } catch (const std::exception& e) {
        log(*this, "library not made:", name, e.what());
    }
}

// Gives null until instantiateAnimationLibrary has succeeded for the same prefix and ident.
std::shared_ptr<LibraryAssetManager> EventsResourcesManager::getAnimationLibrary(const std::string& sharedIdent,
                                                                                std::string_view prefix) const {
    const auto it = _libraries.find(std::string(prefix) + sharedIdent);
    return it == _libraries.end() ? nullptr : it->second;
}

// Returns nothing, unlike loadAnimation, so the caller can't tell from here whether an atlas was
// queued.
void EventsResourcesManager::loadGuiAtlas(const std::string& sharedIdent) {
    if (!usable(sharedIdent)) return;
    const std::string name = ATLAS_PREFFIX_GUI + sharedIdent;
    if (_s.loader->getTextureAtlas(name)) return;
    const std::string base = _s.share + "gui/" + name;
    _s.loader->addToQueue(true, {base + ".xml", base + ".atf"});
    if (!holds(name, DisposableResource::TYPE_ATLAS)) _resources.push_back(DisposableResource::createForAtlas(name, sharedIdent));
}

// Frees the loader's side only; removing the record from _resources is left to the caller's
// erase_if.
void EventsResourcesManager::dispose(DisposableResource& resource) {
    if (_s.loader == nullptr) return;
    resource.dispose(*_s.loader);
    // The atlas made over the texture holds it too: without this the atlas would still answer,
    // and the next map load would never queue it again.
    if (resource.type == DisposableResource::TYPE_ATLAS) {
        _s.loader->core().removeTextureAtlas(resource.name());
        _s.loader->core().removeXml(resource.name());
    }
}

// The predicate releases each matching record just before it is erased. The type test keeps
// animation records that carry the same tag.
void EventsResourcesManager::disposeGuiAtlas(const std::string& sharedIdent) {
    std::erase_if(_resources, [&](DisposableResource& r) {
        if (r.type != DisposableResource::TYPE_ATLAS || r.disposeTag != sharedIdent) return false;
        dispose(r);
        return true;
    });
}

void EventsResourcesManager::disposeAnimationLibrary(const std::string& sharedIdent, std::string_view prefix) {
    const std::string name = std::string(prefix) + sharedIdent;
    std::erase_if(_resources, [&](DisposableResource& r) {
        // One ident can have both a map and a level library with equal type and tag; the prefix
        // test keeps the other one.
        if (r.type != DisposableResource::TYPE_ANIMATION_ATLAS || r.disposeTag != sharedIdent || !r.checkPreffix(prefix)) {
            return false;
        }
        // The library goes before the files it was built from. Other holders of the shared pointer
        // keep the object, but it is already disposed.
        if (const auto it = _libraries.find(name); it != _libraries.end()) {
            it->second->dispose();
            _libraries.erase(it);
        }
        dispose(r);
        return true;
    });
}

// Two groups with the same shared ident may queue the files twice, yet end up with one record.
void EventsResourcesManager::loadResourcesForMap(const Groups& groups, const ShownTest& shown) {
    for (const auto& group : groups) {
        const EventData* event = eventOf(group);
        if (event == nullptr || !shown(*event)) continue;
        const std::string& s = *sharedIdentOf(*event);
        if (isType(*event, EventPrototype::TYPE_LEVELCAP)) loadAnimation(s, ANIMLIBRARY_PREFFIX_GUI);
        loadGuiAtlas(s);
    }
}

// Needs the files queued by loadResourcesForMap to be loaded by now; only level-cap events have a
// library on the map.
void EventsResourcesManager::instantiateResourcesForMap(const Groups& groups, const ShownTest& shown) {
    for (const auto& group : groups) {
        const EventData* event = eventOf(group);
        if (event == nullptr || !isType(*event, EventPrototype::TYPE_LEVELCAP) || !shown(*event)) continue;
        instantiateAnimationLibrary(*sharedIdentOf(*event), ANIMLIBRARY_PREFFIX_GUI);
    }
}

void EventsResourcesManager::disposeResourcesForMap(const Groups& groups, bool lazy, const OverTest& completelyOver) {
    for (const auto& group : groups) {
        const EventData* event = eventOf(group);
        // The over test is called only when lazy, so a full release ignores the state of the
        // group. A lazy pass leaves a running event's files loaded.
        if (event == nullptr || (lazy && !completelyOver(*group))) continue;
        const std::string& s = *sharedIdentOf(*event);
        if (isType(*event, EventPrototype::TYPE_LEVELCAP)) {
            disposeAnimationLibrary(s, ANIMLIBRARY_PREFFIX_GUI);
            disposeGuiAtlas(s);
        } else if (isType(*event, EventPrototype::TYPE_MAP)) {
            disposeGuiAtlas(s);
        }
    }
}

bool EventsResourcesManager::tryLoadResourcesForGamefield(const MapModuleUserData& user) {
    bool queued = false;
    for (const auto* event : {user.rulerEvent.get(), user.safeEvent.get()}) {
        if (event == nullptr || sharedIdentOf(*event) == nullptr) continue;
        // The load stands left of || so that it runs for both events; the other way round, a
        // queued ruler library would short-circuit the safe's load.
        queued = loadAnimation(*sharedIdentOf(*event), ANIMLIBRARY_PREFFIX_MAGICTIME) || queued;
    }
    return queued;
}

void EventsResourcesManager::instantiateResourcesForGameField(const MapModuleUserData& user) {
    for (const auto* event : {user.rulerEvent.get(), user.safeEvent.get()}) {
        if (event == nullptr || sharedIdentOf(*event) == nullptr) continue;
        instantiateAnimationLibrary(*sharedIdentOf(*event), ANIMLIBRARY_PREFFIX_MAGICTIME);
    }
}

// Goes through all groups rather than the ruler and safe alone, so it doesn't depend on which
// events the user data still points to. Events with no such library recorded cost nothing.
void EventsResourcesManager::disposeResourcesForGamefield(const Groups& groups) {
    for (const auto& group : groups) {
        if (const EventData* event = eventOf(group)) disposeAnimationLibrary(*sharedIdentOf(*event), ANIMLIBRARY_PREFFIX_MAGICTIME);
    }
}

std::vector<MagicTimeEventData> EventsResourcesManager::getMagicTimeData(const MapModuleUserData& user,
                                                                         std::int32_t cashReward,
                                                                         const CashMultiplier& cashMultiplier) const {
    std::vector<MagicTimeEventData> entries;
    if (user.enteredMapEvent) return entries;
    for (const auto& group : user.m_eventsGroups()) {
        const EventData* event = eventOf(group);
        if (event == nullptr || event->m_completed() || !event->m_proto()->m_haveMagicTime()) continue;
        if (isType(*event, EventPrototype::TYPE_LEVELCAP) && !user.levelCapEventEntered) continue;
        // The reference stays good only until the vector grows again, so it is used within this
        // pass alone. The library in the entry is null if it was not instantiated.
        MagicTimeEventData& entry =
            entries.emplace_back(group->m_eventData(), getAnimationLibrary(*sharedIdentOf(*event), ANIMLIBRARY_PREFFIX_MAGICTIME));
        if (isType(*event, EventPrototype::TYPE_SAFE)) {
            // Without a callback the multiplier is 0, and so is the cash gained.
            entry.cashMultiplier = cashMultiplier ? cashMultiplier(*event) : 0.0;
            entry.levelCash = cashReward;
            // A NaN or infinite multiplier counts as no gain. With a reward of 25 and a multiplier
            // of 1.5 the product is 37.5, and the cast below makes it 37.
            const double cash = std::isfinite(entry.cashMultiplier) ? cashReward * entry.cashMultiplier : 0.0;
            // Clamping comes before the cast because converting a double outside the int32 range
            // is undefined behaviour.
            entry.cashGained = static_cast<std::int32_t>(std::clamp(cash, -2147483648.0, 2147483647.0));
        }
    }
    return entries;
}

} // namespace wsp
