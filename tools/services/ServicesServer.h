#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <atomic>

#include "AdvertFolder.h"
#include "CollectorStore.h"
#include "LocalStore.h"

namespace httplib {
class Server;
}

namespace wsp::services {

// Our stand-in for the game's outside services, on 127.0.0.1 only, with its state in SQLite
// under a state folder. For now the analytics collector: a form posted to
// /statistics/<type>/ is stored under its "record_key" (a key already stored is answered 200 and
// not stored again); a form without "record_key", or of a type the game does not send, is
// answered 400. GET /records lists what is stored, a page at a time (?after=ID&limit=N, at most
// 1000 a page). Only the status of an answer means anything.
// GET /versions/version answers the published application version, the game's new-version check.
// The bug-report collector keeps each form posted to /bug/; the data-removal service records the
// "user_id" posted to /request/ and deletes that user's analytics records (those whose
// "generated_id" is that number); GET /wpd_pp_tou is our legal page. GET /reports and /removals
// list what those two kept.
// GET /ads/ answers the next house advert of the advert folder (404 when it has none).
// Against a hostile client: a form that is no UTF-8 is refused with 400; a body longer than its
// route's limit with 413 (one beyond every limit read past, not kept), and one without a
// length with 411; a connection that sends
// nothing for READ_TIMEOUT_SECONDS is closed, and each connection has a thread of its own (up to
// ElasticThreadPool::MAX_THREADS), so slow clients hold only theirs.
class ServicesServer {
public:
    static constexpr const char* STATISTICS_PATH = "/statistics/";
    static constexpr const char* VERSIONS_PATH = "/versions/";
    static constexpr const char* BUG_PATH = "/bug/";
    static constexpr const char* REMOVAL_PATH = "/request/";
    static constexpr const char* LEGAL_PATH = "/wpd_pp_tou";
    // How a service answers, for tests of the game's failure paths: as it should, with 500, after
    // STALL_SECONDS (longer than the game waits), or never (until the server stops).
    enum class Mode { Normal, Refuse, Stall, Silent };
    static constexpr int STALL_SECONDS = 15;
    static constexpr const char* ADS_PATH = "/ads/";
    static constexpr std::size_t RECORD_MAX_BYTES = 64 * 1024;
    static constexpr std::size_t REMOVAL_MAX_BYTES = 4 * 1024;
    static constexpr std::size_t REPORT_MAX_BYTES = 1024 * 1024;
    static constexpr std::size_t OTHER_MAX_BYTES = 1024 * 1024;
    static constexpr int READ_TIMEOUT_SECONDS = 5;
    static constexpr int WRITE_TIMEOUT_SECONDS = 5;

    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1 on the port (0: a free one) and serves on a thread of its own.
    bool start(const std::filesystem::path& stateFolder, int port, std::string* error);
    void stop();
    // The version the version file publishes; set before start.
    void setPublishedVersion(std::string version) { _publishedVersion = std::move(version); }
    // "bug", "request" or "page"; false for another name. Set before start.
    bool setMode(const std::string& service, Mode mode);
    // The folder whose videos the advert endpoint hands out; set before start.
    void setAdvertFolder(std::filesystem::path folder) { _adverts.emplace(std::move(folder)); }
    int port() const { return _port; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    std::string statisticsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + STATISTICS_PATH; }
    std::string versionsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + VERSIONS_PATH; }
    std::string adsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + ADS_PATH; }
    CollectorStore& records() { return _store; }
    // The sandbox store's catalogue: the game's main configuration; set before start.
    void setCatalogue(std::filesystem::path file) { _catalogue = std::move(file); }
    LocalStore& store() { return _localStore; }
    std::string storeURL() const { return "http://127.0.0.1:" + std::to_string(_port) + LocalStore::STORE_PATH; }
    std::string validatorURL() const { return "http://127.0.0.1:" + std::to_string(_port) + LocalStore::VALIDATOR_PATH; }

    static bool knownType(const std::string& type);

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    CollectorStore _store;
    int _port = 0;
    std::string _publishedVersion;
    LocalStore _localStore;
    std::filesystem::path _catalogue;
    Mode _bugMode = Mode::Normal, _removalMode = Mode::Normal, _pageMode = Mode::Normal;
    std::shared_ptr<std::atomic<bool>> _stopping = std::make_shared<std::atomic<bool>>(false);
    std::optional<AdvertFolder> _adverts;
};

} // namespace wsp::services
