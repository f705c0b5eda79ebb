#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace wsp {

// Starts outside programs without a shell: each from its path with an argument vector, so no text
// of ours is ever parsed as a command line. A run of several programs goes to one helper process
// that starts them one after another, each after the previous has ended (a timer's unit must be
// stopped before one of the same name is made); the game itself never waits. Ended children are
// collected on later calls and at destruction.
class ProgramLauncher {
public:
    using Argv = std::vector<std::string>;

    ProgramLauncher() = default;
    ~ProgramLauncher();
    ProgramLauncher(const ProgramLauncher&) = delete;
    ProgramLauncher& operator=(const ProgramLauncher&) = delete;

    // Starts the programs in order (argv[0] of each is its path, searched in PATH when it holds no
    // "/"); false when the helper cannot start or a program is not found.
    bool run(const std::vector<Argv>& programs, std::string* error = nullptr);
    // Collects ended children; returns how many still run.
    std::size_t reap();

    // The program's path: itself when it holds a "/", else the first executable of that name in
    // PATH; empty when there is none.
    static std::string resolve(const std::string& program);

private:
    std::vector<pid_t> _children;
};

} // namespace wsp
