#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AdvertFolder.h"
#include "CollectorStore.h"

namespace httplib {
class Server;
}

namespace wsp::services {

// Our stand-in for the game's outside services, on 127.0.0.1 only, with its state in SQLite
// under a state folder. For now the analytics collector: a form posted to
// /statistics/<type>/ is stored under its "record_key" (a key already stored is answered 200 and
// not stored again); a form without "record_key", or of a type the game does not send, is
// answered 400. GET /records lists what is stored. Only the status of an answer means anything.
// GET /versions/version answers the published application version, the game's new-version check.
// GET /ads/ answers the next house advert of the advert folder (404 when it has none).
class ServicesServer {
public:
    static constexpr const char* STATISTICS_PATH = "/statistics/";
    static constexpr const char* VERSIONS_PATH = "/versions/";
    static constexpr const char* ADS_PATH = "/ads/";

    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1 on the port (0: a free one) and serves on a thread of its own.
    bool start(const std::filesystem::path& stateFolder, int port, std::string* error);
    void stop();
    // The version the version file publishes; set before start.
    void setPublishedVersion(std::string version) { _publishedVersion = std::move(version); }
    // The folder whose videos the advert endpoint hands out; set before start.
    void setAdvertFolder(std::filesystem::path folder) { _adverts.emplace(std::move(folder)); }
    int port() const { return _port; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    std::string statisticsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + STATISTICS_PATH; }
    std::string versionsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + VERSIONS_PATH; }
    std::string adsURL() const { return "http://127.0.0.1:" + std::to_string(_port) + ADS_PATH; }
    CollectorStore& records() { return _store; }

    static bool knownType(const std::string& type);

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    CollectorStore _store;
    int _port = 0;
    std::string _publishedVersion;
    std::optional<AdvertFolder> _adverts;
};

} // namespace wsp::services
