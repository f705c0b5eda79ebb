// Checks the generated content pack against the code. Usage:
//   wispendale_pack_check <asset folder> <src folder>
// Prints one line per problem and exits non-zero when there is any.
#include <cstdio>

#include "PackCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wispendale_pack_check <asset folder> <src folder>\n");
        return 2;
    }
    wsp::check::PackCheck check(argv[1], argv[2]);
    const auto problems = check.run();
    for (const auto& p : problems) std::printf("missing or broken: %s\n", p.c_str());
    if (problems.empty()) std::printf("pack check: complete\n");
    return problems.empty() ? 0 : 1;
}
