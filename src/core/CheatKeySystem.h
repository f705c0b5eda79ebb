#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace wsp {

class Stage;

// Runs a callback when a registered word is typed: the last 30 typed characters, upper-cased,
// are searched for each word in order of registration, and the first found empties the buffer
// and runs. It lives only in debug builds: a disabled system (every release build, whatever it
// is asked) registers nothing and never listens to keys. One per application, not process-wide.
class CheatKeySystem {
public:
    static constexpr std::size_t kBufferSize = 30;

    CheatKeySystem(Stage& stage, bool enabled);
    ~CheatKeySystem();
    CheatKeySystem(const CheatKeySystem&) = delete;
    CheatKeySystem& operator=(const CheatKeySystem&) = delete;

    void registerCheat(std::string_view combination, std::function<void()> callback);
    // One typed character (what a key-up on the stage delivers).
    void typed(char c);

    bool listening() const { return _listener != 0; }
    // The application runs with its debug tools (its test mode).
    bool enabled() const { return _enabled; }
    std::size_t count() const { return _cheats.size(); }
    const std::string& buffer() const { return _last30Symbols; }

private:
    struct Binding {
        std::string combination;
        std::function<void()> callback;
    };

    Stage& _stage;
    bool _enabled;
    ListenerId _listener = 0;
    std::string _last30Symbols;
    std::vector<Binding> _cheats;
};

} // namespace wsp
