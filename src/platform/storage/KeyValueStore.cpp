/*
 * Keeps a JSON object in memory and writes it to one file through a background worker. The
 * constructor loads the file, changes mark the data dirty, and flush() turns it into text on the
 * calling thread before queueing the write. The outcome of a write comes back through a small
 * mutex-guarded state, which the destructor consults to decide on a last flush.
 */
#include "platform/storage/KeyValueStore.h"

#include <mutex>

#include "platform/files/Files.h"
#include "platform/files/FileReader.h"

namespace wsp {

namespace fs = std::filesystem;

namespace {
// Tries of one flush, as the state files' writes get.
constexpr int WRITE_TRIES = 3;
// A store of small values is kilobytes; a file far past that is not one.
constexpr std::uint64_t MAX_FILE_BYTES = 16 * 1024 * 1024;
} // namespace

// Owned jointly by the store and its write jobs; the mutex guards both fields.
struct KeyValueStore::Shared {
    std::mutex mutex;
    std::string lastError;
    // The newest flush did not reach the disk: the values are still to be written.
    bool unwritten = false;
};

KeyValueStore::KeyValueStore(fs::path folder, std::string name)
    : _folder(std::move(folder)), _name(std::move(name)), _shared(std::make_shared<Shared>()) {
    const fs::path f = file();
    if (!Files::exists(f)) return;
    try {
        Value parsed = Value::parseJson(FileReader::readText(f, MAX_FILE_BYTES));
        // Valid JSON of another kind, such as [1, 2], takes the same path as a parse error.
        if (!parsed.isObject()) throw std::runtime_error("not a JSON object");
        _data = std::move(parsed);
    } catch (const std::exception& e) {
        _loadError = e.what();
        std::error_code ec;
        // The error code overload keeps a failed rename from throwing out of the constructor.
        fs::rename(f, fs::path(f) += ".broken", ec);
    }
}

KeyValueStore::~KeyValueStore() {
    // The write outcome is final only once the worker is idle, so the wait precedes reading it.
    if (_worker) _worker->waitIdle();
    bool unwritten = false;
    {
        std::lock_guard lock(_shared->mutex);
        unwritten = _shared->unwritten;
    }
    if ((_dirty || unwritten) && !_sealed) flush();
    _worker.reset();
}

fs::path KeyValueStore::file() const { return _folder / (_name + ".json"); }

const Value& KeyValueStore::get(std::string_view key) const { return _data[key]; }

bool KeyValueStore::contains(std::string_view key) const { return _data.contains(key); }

// Looks through nested lists and objects, so a callable at any depth refuses the whole value.
bool KeyValueStore::storable(const Value& v) {
    switch (v.type()) {
    case Value::Type::Callable: return false;
    case Value::Type::Array:
        for (const Value& e : v.asArray()) {
            if (!storable(e)) return false;
        }
        return true;
    case Value::Type::Object:
        for (const auto& [k, e] : v.asObject()) {
            if (!storable(e)) return false;
        }
        return true;
    default: return true;
    }
}

bool KeyValueStore::set(std::string_view key, Value value) {
    if (!storable(value)) return false;
    _data.set(std::string(key), std::move(value));
    _dirty = true;
    return true;
}

void KeyValueStore::remove(std::string_view key) {
    // Removing an absent key leaves the store clean and causes no write at exit.
    if (_data.objectRef().erase(key)) _dirty = true;
}

void KeyValueStore::clear() {
    _data = Value::object();
    _dirty = true;
}

void KeyValueStore::flush() {
    _dirty = false;
    if (_sealed) return;
    if (!_worker) _worker = std::make_unique<SerialWorker>();
    auto shared = _shared;
    // The text is built here, not on the worker, so later changes to the data cannot leak into
    // this write.
    _worker->post([shared, folder = _folder, target = file(), text = _data.toJson()] {
        std::string error;
        for (int attempt = 0; attempt < WRITE_TRIES; ++attempt) {
            try {
                Files::createDirectory(folder);
                Files::writeAtomically(target, text);
                // Forgets earlier tries: if two fail and the third succeeds, the flush counts as
                // written.
                error.clear();
                break;
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        std::lock_guard lock(shared->mutex);
        // Writes run in order, so the newest flush decides; a success clears a previous failure
        // because its snapshot holds all the data.
        shared->unwritten = !error.empty();
        if (!error.empty()) shared->lastError = error;
    });
}

std::string KeyValueStore::waitForWrites() {
    if (_worker) _worker->waitIdle();
    std::lock_guard lock(_shared->mutex);
    // A later successful flush does not clear this text.
    return _shared->lastError;
}

} // namespace wsp
