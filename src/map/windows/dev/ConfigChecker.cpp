/*
 * Keeps a snapshot of the game configuration in a store of its own and later reports what the
 * running configuration has lost against it. saveConfigs() writes the snapshot with the profile
 * and platform versions; compareConfigs() reads it into a freshly made model and runs the checks,
 * sending its report lines through the show callback. The comparison needs an earlier
 * saveConfigs() to have something to measure against.
 */
#include "map/windows/dev/ConfigChecker.h"

#include "core/Logger.h"
#include "map/MapGameData.h"
#include "platform/storage/KeyValueStore.h"
#include "store/PaidOrderCatalogue.h"

namespace wsp {

namespace {

// A kept value as the report shows it: "undefined" when nothing was kept.
std::string shown(const Value& value) {
    if (value.isNull()) return "undefined";
    // Returned as it is, since toJson() would put quotes around it.
    if (value.isString()) return value.asString();
    return value.toJson();
}

} // namespace

ConfigChecker::ConfigChecker(IBaseController* parent, Services services) : BaseController(parent), _s(std::move(services)) {}

ConfigChecker::~ConfigChecker() = default;

KeyValueStore& ConfigChecker::store() {
    // Opened on first use, so a checker that neither saves nor compares never opens the store.
    if (!_store) _store = std::make_unique<KeyValueStore>(_s.storage, STORE_NAME);
    return *_store;
}

void ConfigChecker::seal() {
    if (_store) _store->seal();
}

void ConfigChecker::show(const std::string& text) {
    if (_s.show) _s.show(text);
}

void ConfigChecker::saveConfigs() {
    const MapGameData* game = _s.game ? _s.game() : nullptr;
    Value config = Value::object();
    // Without a game configuration an empty object is kept, and it still replaces the earlier
    // snapshot.
    if (game != nullptr) game->writeExternal(config);
    KeyValueStore& kept = store();
    kept.set("prevConfig", std::move(config));
    kept.set("version", _s.profileVersion ? _s.profileVersion() : Value());
    kept.set("platformVersion", Value(_s.platformVersion ? _s.platformVersion() : std::string()));
}

void ConfigChecker::compareConfigs() {
    const MapGameData* current = _s.game ? _s.game() : nullptr;
    if (current == nullptr) {
        log("ConfigChecker", "no game configuration to compare with");
        return;
    }
    KeyValueStore& kept = store();
    std::shared_ptr<SerializableData> made = _s.makeGameData ? _s.makeGameData() : nullptr;
    // Null when there is no factory, when it made nothing and when it made another type. The
    // pointer only borrows: made owns the model and has to live until the checks are done.
    auto* old = dynamic_cast<MapGameData*>(made.get());
    if (old == nullptr) {
        log("ConfigChecker", "the model registry made no map game data");
        return;
    }
    // Keys the current model no longer has are logged and skipped by the reading.
    if (kept.get("prevConfig").isObject()) old->readExternal(kept.get("prevConfig"));

    const Value now = _s.profileVersion ? _s.profileVersion() : Value();
    show("Comparing versions:\nold " + shown(kept.get("version")) + " (" + shown(kept.get("platformVersion")) + "),  new " +
         shown(now) + "(" + (_s.platformVersion ? _s.platformVersion() : std::string()) + ")\n");
    // The names come from the current model. Only "events" is compared; "map", "quests" and
    // "scenarios" are passed over without a line, and any other name is reported as not checked.
    for (const std::string& name : current->getSerializableNames(modelKey())) {
        if (name == "events") {
            const std::size_t warnings = checkEvents(*old, *current);
            show("checked: " + name + ", warnings: " + std::to_string(warnings) + "\n");
        } else if (name != "map" && name != "quests" && name != "scenarios") {
            show("not checked: " + name);
        }
    }
    // This check looks at the current catalogue alone and needs no snapshot. The test also guards
    // checkStoreIds(), which calls sellables directly.
    if (_s.sellables) show("checked: store ids, warnings: " + std::to_string(checkStoreIds()) + "\n");
}

std::size_t ConfigChecker::checkStoreIds() {
    const std::vector<std::string> shared = PaidOrderCatalogue::sharedStoreIds(_s.sellables());
    for (const std::string& line : shared) show("store id sold twice! " + line);
    return shared.size();
}

// Looks one way only, from old to current, and by ident, not by content. With old events A, B, C
// and current A, C, D it warns once, for B; the new D is not mentioned. Groups are compared the
// same way and add to the same count.
std::size_t ConfigChecker::checkEvents(const MapGameData& old, const MapGameData& current) {
    std::size_t warnings = 0;
    for (const auto& event : old.events().m_events()) {
        // A null entry or one without an ident is looked up under the empty text instead of being
        // skipped.
        const std::string ident = event != nullptr ? event->m_ident().value_or(std::string()) : std::string();
        if (current.events().getEvent(ident) == nullptr) {
            show("event missing! " + ident);
            ++warnings;
        }
    }
    for (const auto& group : old.events().m_eventGroups()) {
        const std::string id = group != nullptr ? group->m_id().value_or(std::string()) : std::string();
        if (current.events().getGroup(id) == nullptr) {
            show("event group missing! " + id);
            ++warnings;
        }
    }
    return warnings;
}

} // namespace wsp
