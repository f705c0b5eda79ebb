#pragma once

#include <stdexcept>
#include <string>

namespace wsp {

// The kinds of failure callers tell apart: input or output, a refused access, the network.
enum class ErrorKind { IO, Security, Network };

// An error of the application runtime with the numeric id callers branch on (3003: the file or
// folder does not exist). The same id, kind and text travel in the data of error events.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int errorID, const std::string& message, ErrorKind kind = ErrorKind::IO)
        : std::runtime_error(message), _errorID(errorID), _kind(kind) {}
    int errorID() const { return _errorID; }
    ErrorKind kind() const { return _kind; }

private:
    int _errorID;
    ErrorKind _kind;
};

} // namespace wsp
