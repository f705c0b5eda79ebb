#pragma once

#include <string>
#include <vector>

#include "core/Logger.h"

namespace wsp::test {

// Turns logging on for one test and records every line (without the logger's own init line).
class LogCapture {
public:
    LogCapture() : _logger(sinks()) {
        _previous = Logger::setCurrent(&_logger);
        _logger.init("[Wispendale]", true);
        _lines.clear();
    }
    ~LogCapture() { Logger::setCurrent(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    // Whether any line holds the text.
    bool contains(const std::string& part) const {
        for (const std::string& line : _lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    Logger::Sinks sinks() {
        Logger::Sinks s;
        s.debugLog = [this](const std::string&, const std::string& line) { _lines.push_back(line); };
        s.debugLogVersion = [] { return std::string("test"); };
        s.console = [](const std::string&) {};
        return s;
    }

    std::vector<std::string> _lines;
    Logger _logger;
    Logger* _previous = nullptr;
};

} // namespace wsp::test
