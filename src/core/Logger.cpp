/*
 * Turns values into log text and hands finished lines to the outputs. The header's templates build
 * a line through the append functions here and pass it to write(), which tries the file, then the
 * debug log, and falls back to the console. init() sets the tag and switch that later lines depend
 * on.
 */
#include "core/Logger.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace wsp {

namespace logtext {

namespace {

template <class Number>
void appendChars(std::string& out, Number number) {
    // A double's shortest form takes at most 24 characters and a 64-bit integer 20, so the text
    // fits. to_chars adds no terminator, hence the append up to result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

template <class Floating>
void appendFloating(std::string& out, Floating number) {
    if (std::isnan(number)) {
        out += "NaN";
    } else if (std::isinf(number)) {
        out += number < 0 ? "-Infinity" : "Infinity";
    } else if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
        // Whole numbers read as integers whether they came in as int or double ("3", never "3.0"),
        // and -0 reads as 0.
        appendChars(out, static_cast<long long>(number));
    } else {
        // Fractions and whole numbers from 2^53 up get the shortest text that reads back the same:
        // 2.5 gives "2.5", 1e20 gives "1e+20".
        appendChars(out, number);
    }
}

} // namespace

void appendNumber(std::string& out, double number) { appendFloating(out, number); }
// Kept apart from double because widening changes the shortest text: 0.1f gives "0.1", but as a
// double "0.10000000149011612".
void appendNumber(std::string& out, float number) { appendFloating(out, number); }
void appendInteger(std::string& out, long long number) { appendChars(out, number); }
void appendInteger(std::string& out, unsigned long long number) { appendChars(out, number); }

void appendValue(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
        break;
    case Value::Type::Bool:
        out += value.asBool() ? "true" : "false";
        break;
    case Value::Type::Number:
        appendNumber(out, value.asNumber());
        break;
    case Value::Type::String:
        out += value.asString();
        break;
    case Value::Type::Array: {
        // Nested arrays flatten and a null leaves an empty place: [1,[2,null],3] gives "1,2,,3".
        bool first = true;
        for (const Value& element : value.asArray()) {
            if (!first) out += ',';
            first = false;
            appendValue(out, element);
        }
        break;
    }
    case Value::Type::Object:
        out += value.toJson();
        break;
    case Value::Type::Callable:
        out += "function";
        break;
    }
}

} // namespace logtext

Logger* Logger::_current = nullptr;

Logger::Sinks Logger::standardSinks() {
    Sinks sinks;
    sinks.debugLog = [](const std::string& tag, const std::string& line) {
        std::cerr << tag << line << '\n';
        // The throw tells write() that the line was lost, so it goes to the console.
        if (!std::cerr) throw std::runtime_error("stderr is not writable");
    };
    sinks.debugLogVersion = [] { return std::string("stderr 1"); };
    sinks.console = [](const std::string& text) { std::cout << text << std::endl; };
    return sinks;
}

Logger::Logger() : Logger(standardSinks()) {}

Logger::Logger(Sinks sinks) : _sinks(std::move(sinks)) {}

Logger::~Logger() {
    closeStream();
    // log() reads this pointer on each call, so it must not outlive the logger.
    if (_current == this) _current = nullptr;
}

Logger* Logger::setCurrent(Logger* logger) {
    Logger* previous = _current;
    _current = logger;
    return previous;
}

void Logger::init(std::string tag, bool verbose, std::optional<std::filesystem::path> target) {
    _tag = std::move(tag);
    _tag += ' ';
    _verbose = verbose;
    // Runs before the switch is tested, so switching logging off also drops the file, and before
    // _target is assigned, because closeStream() resets it.
    closeStream();
    if (!verbose) return;
    _target = std::move(target);
    try {
        if (_target) {
            _stream = std::fopen(_target->c_str(), "ab");
            if (_stream == nullptr) throw std::runtime_error("cannot open the log file");
            // Unbuffered: a line is on disk when log() returns, and a failed write is seen at once.
            std::setvbuf(_stream, nullptr, _IONBF, 0);
        }
        if (!_sinks.debugLogVersion) throw std::runtime_error("no native debug log");
        const std::string version = _sinks.debugLogVersion();
        log(LOG_NAME, "Logger init:", version);
    } catch (...) {
        // Logging stays on after a failure: if the file did not open, _stream is null and later
        // lines go to the debug log alone.
        toConsole("Logger init filed");
    }
}

void Logger::closeStream() {
    if (_stream != nullptr) std::fclose(_stream);
    _stream = nullptr;
    _target.reset();
}

void Logger::write(const std::string& line) {
    bool failed = false;
    bool fileFailed = false;
    if (_stream != nullptr) {
        // The file gets the line without the tag; the debug log and console get both.
        const std::string text = line + '\n';
        if (std::fwrite(text.data(), 1, text.size(), _stream) != text.size()) {
            // The stream stays open, so the next line tries the file again.
            std::clearerr(_stream);
            failed = fileFailed = true;
        }
    }
    // When the file failed the line goes to the console instead of the debug log, not to both.
    if (!fileFailed) {
        try {
            if (!_sinks.debugLog) throw std::runtime_error("no native debug log");
            _sinks.debugLog(_tag, line);
        } catch (...) {
            failed = true;
        }
    }
    if (failed) toConsole(_tag + line);
}

void Logger::toConsole(const std::string& text) noexcept {
    try {
        if (_sinks.console) _sinks.console(text);
    } catch (...) {
        // Nowhere left to report to.
    }
}

} // namespace wsp
