/*
 * Collects typed characters from the stage's key-up events and runs the callback of a cheat word
 * found among them. The first registerCheat() call attaches the one key listener, which feeds
 * typed(), and the destructor detaches it.
 */
#include "core/CheatKeySystem.h"

#include <cctype>

#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"

namespace wsp {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

CheatKeySystem::CheatKeySystem(Stage& stage, bool enabled) : _stage(stage), _enabled(enabled) {
#ifdef NDEBUG
    _enabled = false;
#endif
}

CheatKeySystem::~CheatKeySystem() {
    if (_listener != 0) _stage.removeEventListener(Runtime::KEY_UP, _listener);
}

void CheatKeySystem::registerCheat(std::string_view combination, std::function<void()> callback) {
    if (!_enabled) return;
    if (_listener == 0) {
        _listener = _stage.addEventListener(Runtime::KEY_UP, [this](const Event& e) {
            const int code = e.data()["keyCode"].asInt();
            // Only ASCII codes pass, because a larger key code would be cut to an unrelated
            // character by the cast.
            if (code > 0 && code < 128) typed(static_cast<char>(code));
        });
    }
    const std::string key = upper(combination);
    // Registering a word again replaces its callback and keeps its place in the search order.
    for (Binding& b : _cheats) {
        if (b.combination == key) {
            b.callback = std::move(callback);
            return;
        }
    }
    _cheats.push_back({key, std::move(callback)});
}

void CheatKeySystem::typed(char c) {
    if (!_enabled) return;
    // With 30 characters held, 30 - 30 + 1 = 1 is erased, so the append brings the length back to
    // 30.
    if (_last30Symbols.size() >= kBufferSize) _last30Symbols.erase(0, _last30Symbols.size() - kBufferSize + 1);
    _last30Symbols += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Binding& b : _cheats) {
        if (_last30Symbols.find(b.combination) == std::string::npos) continue;
        // The callback may register cheats, which can move the bindings.
        const std::function<void()> callback = b.callback;
        _last30Symbols.clear();
        if (callback) callback();
        return;
    }
}

} // namespace wsp
