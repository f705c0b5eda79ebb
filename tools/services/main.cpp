// wispendale-services: the game's outside services on 127.0.0.1 for play and tests, with their
// state in SQLite under --state DIR. It prints the addresses it serves, then runs until it is
// interrupted or terminated.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ServicesServer.h"

namespace {

// The raw string keeps line breaks and quotes as typed, and ends at the first closing parenthesis
// followed directly by a double quote, so the text must not contain that pair.
constexpr const char* kUsage = R"(Usage: wispendale-services --state DIR [--port N] [--port-file FILE] [--published-version V] [--ads DIR]
Serves the game's outside services on 127.0.0.1, its state in SQLite under DIR.

  --state DIR       where the services keep their state (made when missing)
  --port N          the port to listen on (default 0: a free one)
  --port-file FILE  write the port chosen into FILE once listening
  --published-version V
                    the version the version file publishes (default: this build's)
  --catalogue FILE  the sandbox store sells the "storesIDs" of this main configuration
  --store-key-file FILE
                    write the sandbox store's public key (base64 DER) into FILE
  --refuse S, --stall S, --silent S
                    make service S (bug, request or page) answer 500, answer only after
                    15 seconds, or never answer; for tests of the game's failure paths
  --ads DIR         the folder of house adverts (videos) to hand out in turn
  -h, --help        show this help

The analytics collector takes the game's records at http://127.0.0.1:PORT/statistics/<type>/;
GET http://127.0.0.1:PORT/records lists the stored ones as JSON, 1000 a page (?after=ID&limit=N;
the answer's "next" is the ID of the page after);
GET http://127.0.0.1:PORT/versions/version answers the published version;
the sandbox store answers under http://127.0.0.1:PORT/store/ and its purchase validator at
http://127.0.0.1:PORT/androidPurchaseValidate2.
The bug-report collector takes forms at http://127.0.0.1:PORT/bug/ (GET /reports lists them),
the data-removal service at http://127.0.0.1:PORT/request/ (GET /removals lists the user
numbers), and http://127.0.0.1:PORT/wpd_pp_tou is the legal page.
GET http://127.0.0.1:PORT/ads/ answers the next house advert of --ads DIR (404 without one).
)";

// A signal handler may safely write this type, and volatile makes the wait loop at the end of main
// read it afresh on each pass.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag, because printing or shutting the server down is not allowed inside a signal
// handler; main does that work once it sees the flag.
void onSignal(int) { stopRequested = 1; }

} // namespace

// Exits with 0 after help or a requested stop, 2 for a bad command line and 1 when the server
// fails to start.
int main(int argc, char** argv) {
    std::string state, portFile, ads, published = WISPENDALE_VERSION, catalogue, keyFile;
    int port = 0;
    // Kept in command-line order and applied after parsing, since the server does not exist yet.
    std::vector<std::pair<std::string, wsp::services::ServicesServer::Mode>> modes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, or returns null at the end of the line. It
        // does not look at what it takes: in "--state --port", the folder becomes "--port". arg
        // still views the option itself after i has moved.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--state") {
            const char* v = value();
            if (!v || !*v) return std::fputs("wispendale-services: --state needs a folder\n", stderr), 2;
            state = v;
        } else if (arg == "--port") {
            const char* v = value();
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : -1;
            // The null test must come first, as end is only set when strtol ran. Trailing text is
            // refused ("80x" leaves end at the x), and a number too big for long comes back as
            // LONG_MAX, which fails the range test.
            if (!v || *end != '\0' || n < 0 || n > 65535) return std::fputs("wispendale-services: --port needs 0 to 65535\n", stderr), 2;
            port = static_cast<int>(n);
        } else if (arg == "--published-version") {
            const char* v = value();
            if (!v || !*v) return std::fputs("wispendale-services: --published-version needs a version\n", stderr), 2;
            published = v;
        } else if (arg == "--catalogue" || arg == "--store-key-file") {
            const char* v = value();
            if (!v || !*v) return std::fprintf(stderr, "wispendale-services: %s needs a file\n", argv[i - 1]), 2;
            (arg == "--catalogue" ? catalogue : keyFile) = v;
        } else if (arg == "--refuse" || arg == "--stall" || arg == "--silent") {
            const char* v = value();
            const auto mode = arg == "--refuse" ? wsp::services::ServicesServer::Mode::Refuse
                              : arg == "--stall" ? wsp::services::ServicesServer::Mode::Stall
                                                 : wsp::services::ServicesServer::Mode::Silent;
            // A std::string cannot be built from null, so a missing name is stored as an empty one
            // and left to the setMode check below.
            modes.emplace_back(v ? v : "", mode);
        } else if (arg == "--ads") {
            const char* v = value();
            if (!v || !*v) return std::fputs("wispendale-services: --ads needs a folder\n", stderr), 2;
            ads = v;
        } else if (arg == "--port-file") {
            const char* v = value();
            if (!v || !*v) return std::fputs("wispendale-services: --port-file needs a file\n", stderr), 2;
            portFile = v;
        } else {
            std::fprintf(stderr, "wispendale-services: unknown option %s\nTry 'wispendale-services --help'.\n", argv[i]);
            return 2;
        }
    }
    // Checked after the loop so that options may come in any order, and --help works without
    // --state.
    if (state.empty()) {
        std::fputs("wispendale-services: --state DIR is needed\nTry 'wispendale-services --help'.\n", stderr);
        return 2;
    }
    // Installed before the server starts, so a signal during start-up is remembered and the wait
    // loop then ends at once, through stop().
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    wsp::services::ServicesServer server;
    server.setPublishedVersion(published);
    server.setCatalogue(catalogue);
    for (const auto& [service, mode] : modes) {
        // The server decides which names exist. Asking before start() means a wrong name ends the
        // program before it listens.
        if (!server.setMode(service, mode)) {
            std::fprintf(stderr, "wispendale-services: no service \"%s\" (bug, request or page)\n", service.c_str());
            return 2;
        }
    }
    if (!ads.empty()) server.setAdvertFolder(ads);
    std::string error;
    if (!server.start(state, port, &error)) {
        std::fprintf(stderr, "wispendale-services: %s\n", error.c_str());
        return 1;
    }
    std::printf("wispendale-services: listening on %s\nstatistics: %s\nversions: %s\nads: %s\n", server.baseURL().c_str(),
                server.statisticsURL().c_str(), server.versionsURL().c_str(), server.adsURL().c_str());
    std::printf("store: %s\nvalidator: %s\n", server.storeURL().c_str(), server.validatorURL().c_str());
    // The temporary stream closes at the end of the statement, so the key is written out before
    // the port file is begun. A script that waits for the port file can then read the key.
    if (!keyFile.empty()) std::ofstream(keyFile) << server.store().publicKey() << "\n";
    // Output to a pipe or file is buffered in full, so without this the addresses would stay
    // unseen while the loop below runs.
    std::fflush(stdout);
    if (!portFile.empty()) {
        // Asks the server instead of using the parsed value, which is 0 when a free port was
        // wanted.
        std::ofstream(portFile) << server.port() << "\n";
    }
    while (!stopRequested) ::usleep(50 * 1000);
    // Reached within about 50 ms of a signal, even one that lands between the flag test and the
    // sleep.
    server.stop();
    return 0;
}
