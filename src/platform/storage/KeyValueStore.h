#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/async/SerialWorker.h"
#include "platform/core/Value.h"

namespace wsp {

// One named local store of small values ("WPDConfig" and the like): strings, numbers, booleans,
// lists and objects under string keys, kept as "<name>.json" in a folder.
// set / remove / clear change memory only; flush() hands a snapshot to a worker that replaces the
// file atomically (three tries), and the destructor writes whatever is still unflushed or whose
// flush failed, so values set without a flush, or flushed while the disk refused, are kept at exit. A file that cannot be read as a JSON object is moved aside to
// "<name>.json.broken" and the store starts empty, so a later flush never destroys it unseen.
class KeyValueStore {
public:
    KeyValueStore(std::filesystem::path folder, std::string name);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& name() const { return _name; }
    std::filesystem::path file() const;

    // Null when absent.
    const Value& get(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Callables cannot be stored: refused, returns false.
    bool set(std::string_view key, Value value);
    void remove(std::string_view key);
    void clear();
    const Value::Object& data() const { return _data.asObject(); }

    // Writes the store in the background; a failure is reported by waitForWrites().
    void flush();
    // Blocks until every flush handed over so far is on disk; the last write error or empty.
    std::string waitForWrites();
    // From now on nothing reaches the file, not even at destruction: for a folder being deleted
    // while the application still runs. Writes already handed over finish.
    void seal() { _sealed = true; }
    bool sealed() const { return _sealed; }
    // Why the file read at construction was set aside, or empty.
    const std::string& loadError() const { return _loadError; }

private:
    static bool storable(const Value& v);

    std::filesystem::path _folder;
    std::string _name;
    Value _data = Value::object();
    bool _dirty = false;
    bool _sealed = false;
    std::string _loadError;
    struct Shared;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<SerialWorker> _worker;
};

} // namespace wsp
