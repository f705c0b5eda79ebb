#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Value.h"

namespace wsp {

// Turning owners and values into the text of a log line. Only the line builder calls these, and
// only while logging is on.
namespace logtext {

void appendValue(std::string& out, const Value& value);
void appendNumber(std::string& out, double number);
void appendNumber(std::string& out, float number);
void appendInteger(std::string& out, long long number);
void appendInteger(std::string& out, unsigned long long number);

template <class T>
inline constexpr bool unsupported = false;

template <class T>
void append(std::string& out, const T& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
        // null gives empty text
    } else if constexpr (std::is_same_v<D, Value>) {
        appendValue(out, value);
    } else if constexpr (std::is_same_v<D, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<D, char>) {
        out += value;
    } else if constexpr (std::is_pointer_v<std::decay_t<T>> && std::is_convertible_v<const T&, const char*>) {
        const char* text = value;
        if (text != nullptr) out += text;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_enum_v<D>) {
        append(out, static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        appendInteger(out, static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<D>) {
        appendInteger(out, static_cast<unsigned long long>(value));
    } else if constexpr (std::is_floating_point_v<D>) {
        if constexpr (std::is_same_v<D, float>) {
            appendNumber(out, value);
        } else {
            appendNumber(out, static_cast<double>(value));
        }
    } else if constexpr (requires { value.toString(); }) {
        out += value.toString();
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (value.has_value()) append(out, *value);
    } else if constexpr (std::ranges::input_range<const D>) {
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            append(out, element);
        }
    } else {
        static_assert(unsupported<T>, "log: give the value a toString() or pass a Value");
    }
}

template <class Owner>
void appendOwnerName(std::string& out, const Owner& owner) {
    if constexpr (std::is_convertible_v<const Owner&, std::string_view>) {
        if constexpr (std::is_pointer_v<Owner>) {
            if (owner == nullptr) return;
        }
        out += std::string_view(owner);
    } else if constexpr (std::is_pointer_v<Owner>) {
        if (owner == nullptr) {
            out += "null";
        } else {
            appendOwnerName(out, *owner);
        }
    } else if constexpr (requires { owner.logName(); }) {
        out += owner.logName();
    } else {
        static_assert(unsupported<Owner>, "log: the owner is a name string or has logName()");
    }
}

} // namespace logtext

class Logger;

template <class Owner, class... Values>
void log(const Owner& owner, const Values&... values) noexcept;

// The one logging facility: no levels, a line goes to every output or nowhere. A line is the
// owner's short class name in brackets, a blank, and the values joined by blanks.
//
// C++ has no readable class names at run time, so an owner names itself: either a string (a class
// without an instance passes its LOG_NAME), or an object, or a pointer to one, with a logName()
// member. Classes that are subclassed make logName() virtual so a line names the object's own class.
//
// One Logger per application instead of process-wide state, so tests and several applications can
// live in one process; log() writes through the current one. It is single-threaded like the rest of
// the application. The outputs are sinks: the native debug log (stderr under the tag by default),
// the console it falls back to (stdout), and an optional file opened for appending.
class Logger {
public:
    static constexpr std::string_view LOG_NAME = "Logger";

    struct Sinks {
        // The native debug log: gets the tag and the line and may throw. Empty: the platform has none.
        std::function<void(const std::string& tag, const std::string& line)> debugLog;
        // The debug log's version text for the init line; may throw.
        std::function<std::string()> debugLogVersion;
        // Where lines go when the other outputs fail.
        std::function<void(const std::string& text)> console;
    };
    // stderr as the debug log, stdout as the console.
    static Sinks standardSinks();

    Logger();
    explicit Logger(Sinks sinks);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    // Stops being the current logger if it is.
    ~Logger();

    // Stores the tag (plus one blank) and the switch. While on, opens the target for appending and
    // writes an init line; a failure there prints "Logger init filed" on the console. A second init
    // drops the file of the first.
    void init(std::string tag, bool verbose, std::optional<std::filesystem::path> target = std::nullopt);
    // Lines no longer go to the file; the other outputs stay. Close errors are ignored.
    void closeStream();

    bool verbose() const { return _verbose; }
    const std::string& tag() const { return _tag; }

    static Logger* current() { return _current; }
    // Returns the previous one, so a scope can put it back.
    static Logger* setCurrent(Logger* logger);

private:
    template <class Owner, class... Values>
    friend void log(const Owner& owner, const Values&... values) noexcept;

    template <class Owner, class... Values>
    void log(const Owner& owner, const Values&... values) noexcept {
        if (!_verbose) return;
        try {
            std::string line = "[";
            logtext::appendOwnerName(line, owner);
            line += "] ";
            bool first = true;
            ((first ? void() : void(line += ' '), first = false, logtext::append(line, values)), ...);
            write(line);
        } catch (...) {
            // A value that cannot be turned into text costs its line, never the caller.
        }
    }

    void write(const std::string& line);
    void toConsole(const std::string& text) noexcept;

    // The only mutable global of the logger: which application's logger log() writes through.
    static Logger* _current;

    Sinks _sinks;
    std::string _tag = "[***]";
    bool _verbose = false;
    std::optional<std::filesystem::path> _target;
    std::FILE* _stream = nullptr;
};

// Logs through the current logger. While logging is off (or there is no logger) it returns before
// the owner's name or any value is turned into text.
template <class Owner, class... Values>
void log(const Owner& owner, const Values&... values) noexcept {
    Logger* logger = Logger::current();
    if (logger == nullptr || !logger->verbose()) return;
    logger->log(owner, values...);
}

} // namespace wsp
