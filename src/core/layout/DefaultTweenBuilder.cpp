/*
 * Turns the tween entries of a layout into scheduler tweens and keeps what is needed to undo them.
 * Starting first stops what runs on the same objects, then picks the targets and makes one tween
 * per entry. Making a tween saves the object's current property values, applies the start values,
 * works out the end values and files a record under the object's address. Stopping takes those
 * records out of the map, writes the saved values back and cancels the tweens. The map is
 * therefore the only link between a start and its later stop.
 */
#include "core/layout/DefaultTweenBuilder.h"

#include <cmath>
#include <string_view>

#include "core/Logger.h"
#include "core/model/FieldConversion.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

namespace {

constexpr std::string_view kTweenData = "tweenData";
constexpr std::string_view kSavedGroups[] = {"properties", "delta", "from", "fromDelta"};

// Accepts whatever scalar converts to a number, so the text "12" gives 12; on null or a non-scalar
// it returns false and leaves out untouched.
bool amount(const Value& value, double& out) {
    if (!fieldconversion::isScalar(value) || value.isNull()) return false;
    out = fieldconversion::toNumber(value);
    return true;
}

void setTarget(Value& targets, const std::string& name, double value) { targets.set(name, value); }

// Walks up the parents from the object; root counts as inside itself.
bool isInside(DisplayObject* object, const DisplayObject* root) {
    for (DisplayObject* at = object; at != nullptr; at = at->parent()) {
        if (at == root) return true;
    }
    return false;
}

// Runs a callable of the layout data without arguments.
auto callValue(Value callable) {
    return [callable = std::move(callable)] { callable.call(); };
}

// Puts the targets into the tween: settings by their names, numbers as property targets.
void configure(Tween& tween, const Value& targets) {
    for (const auto& [name, value] : targets.asObject()) {
        // Setting names are matched before the value's type is looked at, so a numeric "delay" is
        // never taken for a property to animate. A callable under a name not listed here is
        // dropped, and so is a property target that is not a number, such as text.
        if (name == "delay") tween.setDelay(fieldconversion::toNumber(value));
        else if (name == "transition") tween.setTransition(value.asString());
        else if (name == "repeatCount") tween.setRepeatCount(fieldconversion::toInt32(value));
        else if (name == "repeatDelay") tween.setRepeatDelay(fieldconversion::toNumber(value));
        else if (name == "reverse") tween.setReverse(fieldconversion::toBoolean(value));
        else if (value.isCallable()) {
            if (name == "onComplete") tween.onComplete(callValue(value));
            else if (name == "onStart") tween.onStart(callValue(value));
            else if (name == "onUpdate") tween.onUpdate(callValue(value));
            else if (name == "onRepeat") tween.onRepeat(callValue(value));
        } else if (value.isNumber()) {
            tween.animate(name, value.asNumber());
        }
    }
}

} // namespace

// Descends one child per name: "panel.title" looks up "panel" in root, moves begin to 6, then
// looks up "title" there and stops. A missing child, or a step below an object that is no
// container, ends the walk with null.
DisplayObject* DefaultTweenBuilder::find(DisplayObject& root, const std::string& path) {
    DisplayObject* at = &root;
    std::size_t begin = 0;
    // With "<=" a trailing dot still makes a last lookup, for a child with an empty name.
    while (at != nullptr && begin <= path.size()) {
        const std::size_t dot = path.find('.', begin);
        const std::string_view name = std::string_view(path).substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        auto* container = dynamic_cast<DisplayObjectContainer*>(at);
        at = container != nullptr ? container->getChildByName(name) : nullptr;
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return at;
}

std::int32_t DefaultTweenBuilder::start(DisplayObject& root, const LayoutParams& params,
                                        const std::vector<std::string>* names, std::function<void()> onComplete) {
    // Saved values go back first, so the new tweens read restored properties rather than ones
    // caught halfway. Without names this stops everything at or inside root, even objects that
    // params does not list.
    stop(root, &params, names);

    std::vector<std::pair<DisplayObject*, const Value*>> targets;
    if (names != nullptr) {
        for (const std::string& path : *names) {
            DisplayObject* object = find(root, path);
            // Paths that lead nowhere and objects without a layout entry are skipped silently;
            // they only lower the returned count.
            if (object == nullptr) continue;
            auto entry = params.find(object);
            if (entry == params.end()) continue;
            targets.emplace_back(object, &entry->second);
        }
    } else {
        for (const auto& [object, entry] : params) {
            if (object != nullptr && entry.contains(kTweenData)) targets.emplace_back(object, &entry);
        }
    }

    std::int32_t count = 0;
    for (const auto& [object, parameters] : targets) {
        const Value& data = (*parameters)[kTweenData];
        // A named object was not checked for tween data above, so it may have none here.
        if (data.isNull()) continue;
        // A lone entry is wrapped in an array so that both shapes share one loop.
        const Value::Array single{data};
        const Value::Array& entries = data.isArray() ? data.asArray() : single;
        for (const Value& entry : entries) {
            if (!entry.contains("time")) {
                log(*this, "Missing tween param: time");
                continue;
            }
            // Only tweens really made are counted, because a caller waiting for that many
            // completions would otherwise wait forever.
            if (makeTween(*object, entry, onComplete)) ++count;
        }
    }
    return count;
}

bool DefaultTweenBuilder::makeTween(DisplayObject& object, const Value& entry, const std::function<void()>& onComplete) {
    // The scheduler holds its targets weakly, so only objects owned by a shared_ptr can tween.
    std::shared_ptr<DisplayObject> shared = object.weak_from_this().lock();
    if (!shared) return false;

    Record record;
    // A name found in several groups is saved once, with its first reading.
    auto isSaved = [&](const std::string& name) {
        for (const auto& [savedName, value] : record.saved) {
            if (savedName == name) return true;
        }
        return false;
    };
    // Must run before "from" and "fromDelta" are applied below, or the start values would be saved
    // as the ones to restore.
    for (std::string_view group : kSavedGroups) {
        for (const auto& [name, value] : entry[group].asObject()) {
            double current = 0;
            if (!isSaved(name) && object.getTweenProperty(name, current)) record.saved.emplace_back(name, current);
        }
    }

    std::vector<std::string> returning;
    for (const auto& [name, value] : entry["from"].asObject()) {
        double from = 0;
        double current = 0;
        if (object.getTweenProperty(name, current) && amount(value, from)) {
            object.setTweenProperty(name, from);
            returning.push_back(name);
        }
    }
    // With x at 100, a "fromDelta" of -20 puts x at 80 at once and the tween brings it back to
    // 100.
    for (const auto& [name, value] : entry["fromDelta"].asObject()) {
        double delta = 0;
        double current = 0;
        if (object.getTweenProperty(name, current) && amount(value, delta)) {
            object.setTweenProperty(name, current + delta);
            returning.push_back(name);
        }
    }

    Value targets = entry["properties"].isObject() ? entry["properties"] : Value::object();
    // Reads the property after the start values are in: with x at 100, "from" 0 and "delta" 50,
    // the target is 50.
    for (const auto& [name, value] : entry["delta"].asObject()) {
        double delta = 0;
        double current = 0;
        if (object.getTweenProperty(name, current) && amount(value, delta)) setTarget(targets, name, current + delta);
    }
    // A property that was only given a start value tweens back to its saved one; an explicit
    // target from "properties" or "delta" takes precedence.
    for (const std::string& name : returning) {
        if (targets.contains(name)) continue;
        for (const auto& [savedName, value] : record.saved) {
            if (savedName == name) setTarget(targets, name, value);
        }
    }

    double time = fieldconversion::toNumber(entry["time"]);
    // A negative, infinite or NaN time becomes 0 before it reaches the scheduler.
    if (!std::isfinite(time) || time < 0) time = 0;
    Tween& tween = _scheduler.tween(std::static_pointer_cast<ITweenTarget>(shared), time);
    configure(tween, targets);
    if (onComplete) tween.onComplete(onComplete);
    record.tween = tween.id();

    ObjectRecords& records = _records[&object];
    // An entry just created by the lookup holds an empty weak pointer, which counts as expired, so
    // it is filled in here too.
    if (records.object.expired() || records.object.lock() != shared) {
        // A new object, or a dead one's address reused: its old records are not this object's.
        records = ObjectRecords{shared, {}};
    }
    records.records.push_back(std::move(record));
    return true;
}

void DefaultTweenBuilder::stop(DisplayObject& root, const LayoutParams* params, const std::vector<std::string>* names) {
    // Both params and names are needed to stop by name; if either is missing, the whole subtree of
    // root is stopped.
    if (params == nullptr || names == nullptr) {
        // Keys are collected first because stopObject erases from the map, which would invalidate
        // the iterator of this loop.
        std::vector<DisplayObject*> inside;
        for (auto& [key, records] : _records) {
            std::shared_ptr<DisplayObject> object = records.object.lock();
            if (object && isInside(object.get(), &root)) inside.push_back(key);
        }
        for (DisplayObject* object : inside) stopObject(object);
        // Entries of dead objects have no parents left to test against root, so they are dropped
        // here whatever root is.
        std::erase_if(_records, [](const auto& item) { return item.second.object.expired(); });
        return;
    }
    for (const std::string& path : *names) {
        if (DisplayObject* object = find(root, path)) stopObject(object);
    }
}

void DefaultTweenBuilder::stopObject(DisplayObject* object) {
    auto found = _records.find(object);
    if (found == _records.end()) return;
    // The records leave the map before the object is touched, so the loop below works on its own
    // copy and a second stop finds nothing to restore.
    ObjectRecords records = std::move(found->second);
    _records.erase(found);
    std::shared_ptr<DisplayObject> alive = records.object.lock();
    if (!alive || alive.get() != object) return;
    for (const Record& record : records.records) {
        for (const auto& [name, value] : record.saved) alive->setTweenProperty(name, value);
        _scheduler.cancel(record.tween);
    }
}

} // namespace wsp
