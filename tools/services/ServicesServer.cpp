#include "ServicesServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ElasticThreadPool.h"
#include "FormBody.h"

namespace wsp::services {

namespace {

// Makes a state file owner-only (created so when missing), with SQLite's side files.
void ownerOnly(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* side : {"", "-wal", "-shm"}) ::chmod((file.string() + side).c_str(), 0600);
}

void refuse(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_content(text, "text/plain");
}

// The byte limit of a request body by its path: a record, a removal and a report are a few KB.
std::size_t payloadLimit(const std::string& path) {
    if (path.rfind(ServicesServer::STATISTICS_PATH, 0) == 0) return ServicesServer::RECORD_MAX_BYTES;
    if (path.rfind(ServicesServer::REMOVAL_PATH, 0) == 0) return ServicesServer::REMOVAL_MAX_BYTES;
    if (path.rfind(ServicesServer::BUG_PATH, 0) == 0) return ServicesServer::REPORT_MAX_BYTES;
    return ServicesServer::OTHER_MAX_BYTES;
}

// A page's bounds from ?after=ID&limit=N; false when one is there but no whole number.
bool pageOf(const httplib::Request& req, long long& after, long long& limit) {
    after = 0;
    limit = CollectorStore::PAGE;
    for (auto [name, out] : {std::pair<const char*, long long*>{"after", &after}, {"limit", &limit}}) {
        if (!req.has_param(name)) continue;
        const std::string v = req.get_param_value(name);
        if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos) return false;
        *out = std::stoll(v);
    }
    return true;
}

// Whether the body is over its route's limit; answers 413 when it is.
bool tooLarge(const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() <= payloadLimit(req.path)) return false;
    refuse(res, 413, "too large\n");
    return true;
}

} // namespace

ServicesServer::ServicesServer() = default;

ServicesServer::~ServicesServer() { stop(); }

bool ServicesServer::knownType(const std::string& type) {
    for (const char* t : {"install", "enter", "online", "loading", "level", "extra", "realpurchase", "virtualpurchase",
                          "boosterusage", "attribution"}) {
        if (type == t) return true;
    }
    return false;
}

bool ServicesServer::start(const std::filesystem::path& stateFolder, int port, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(stateFolder, ec);
    // What the services keep (records with user ids, the ledger) is for the owner only, like the key.
    for (const char* file : {"collector.db", "store.db"}) ownerOnly(stateFolder / file);
    if (!_store.open(stateFolder, error)) return false;
    if (!_localStore.open(stateFolder, _catalogue, error)) return false;
    *_stopping = false;
    _server = std::make_unique<httplib::Server>();
    _server->new_task_queue = [] { return new ElasticThreadPool(); };
    // A client that stops sending is let go; one that trickles holds only its own thread.
    _server->set_read_timeout(READ_TIMEOUT_SECONDS);
    _server->set_write_timeout(WRITE_TIMEOUT_SECONDS);
    _server->set_keep_alive_timeout(READ_TIMEOUT_SECONDS);
    // A body beyond every route's limit is read past without being kept (413), so the connection
    // stays in step; the smaller limits of the routes are checked on the body read.
    _server->set_payload_max_length(OTHER_MAX_BYTES);
    _server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const bool chunked = req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
        const bool body = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
        if (chunked || (body && !req.has_header("Content-Length"))) {
            // A body without a length would be read to its end, however long.
            res.set_header("Connection", "close");
            refuse(res, 411, "length required\n");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _localStore.routes(*_server);
    // Headers and body go out as two writes: without this each answer waits for a delayed ACK.
    _server->set_tcp_nodelay(true);
    // The game posts one record a request on one connection: keep it open for many.
    _server->set_keep_alive_max_count(10000);
    _server->Post(R"(/statistics/([A-Za-z_]+)/)", [this](const httplib::Request& req, httplib::Response& res) {
        if (tooLarge(req, res)) return;
        const std::string type = req.matches[1];
        nlohmann::ordered_json fields = FormBody::parse(req.body);
        if (!FormBody::isUtf8(fields)) return refuse(res, 400, "not UTF-8\n");
        if (!knownType(type) || !fields.contains("record_key") || fields["record_key"].get<std::string>().empty()) {
            res.status = 400;
            res.set_content("refused\n", "text/plain");
            return;
        }
        const std::string key = fields["record_key"].get<std::string>();
        fields.erase("record_key");
        const CollectorStore::Put put = _store.put(key, type, fields.dump());
        res.status = put == CollectorStore::Put::Failed ? 500 : 200;
        res.set_content(put == CollectorStore::Put::Duplicate ? "seen\n" : "stored\n", "text/plain");
    });
    _server->Get(std::string(VERSIONS_PATH) + "version", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(_publishedVersion + "\n", "text/plain");
    });
    // Holds an answer as its mode says; false: answer 500 now.
    auto hold = [stopping = _stopping](Mode mode) {
        if (mode == Mode::Refuse) return false;
        if (mode == Mode::Stall || mode == Mode::Silent) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(STALL_SECONDS);
            while (!*stopping && (mode == Mode::Silent || std::chrono::steady_clock::now() < until)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return true;
    };
    _server->Post(BUG_PATH, [this, hold](const httplib::Request& req, httplib::Response& res) {
        if (tooLarge(req, res)) return;
        if (!hold(_bugMode)) return void(res.status = 500);
        const nlohmann::ordered_json fields = FormBody::parse(req.body);
        if (!FormBody::isUtf8(fields)) return refuse(res, 400, "not UTF-8\n");
        res.status = _store.putReport(fields.dump()) ? 200 : 500;
        res.set_content(res.status == 200 ? "stored\n" : "failed\n", "text/plain");
    });
    _server->Post(REMOVAL_PATH, [this, hold](const httplib::Request& req, httplib::Response& res) {
        if (tooLarge(req, res)) return;
        if (!hold(_removalMode)) return void(res.status = 500);
        const nlohmann::ordered_json fields = FormBody::parse(req.body);
        if (!FormBody::isUtf8(fields)) return refuse(res, 400, "not UTF-8\n");
        const std::string user = fields.contains("user_id") ? fields["user_id"].get<std::string>() : std::string();
        if (user.empty()) {
            res.status = 400;
            res.set_content("no user\n", "text/plain");
            return;
        }
        res.status = _store.removeUser(user) ? 200 : 500;
        res.set_content(res.status == 200 ? "removed\n" : "failed\n", "text/plain");
    });
    _server->Get(LEGAL_PATH, [hold, this](const httplib::Request&, httplib::Response& res) {
        if (!hold(_pageMode)) return void(res.status = 500);
        res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Wispendale: terms of use and privacy</title>"
                        "</head><body><h1>Wispendale</h1><h2 id=\"terms\">Terms of use</h2><p>Wispendale is a game we made for "
                        "fun. Play it as you like; it comes without any warranty.</p><h2 id=\"privacy\">Privacy</h2><p>The game "
                        "sends what happens in it, under a random number, to our own services. From the settings you can "
                        "delete those records and everything the game keeps on this computer.</p></body></html>\n",
                        "text/html");
    });
    _server->Get("/reports", [this](const httplib::Request& req, httplib::Response& res) {
        long long after = 0, limit = 0;
        if (!pageOf(req, after, limit)) return refuse(res, 400, "after and limit are whole numbers\n");
        res.set_content(_store.reportsJson(after, limit), "application/json");
    });
    _server->Get("/removals", [this](const httplib::Request& req, httplib::Response& res) {
        long long after = 0, limit = 0;
        if (!pageOf(req, after, limit)) return refuse(res, 400, "after and limit are whole numbers\n");
        res.set_content(_store.removalsJson(after, limit), "application/json");
    });
    _server->Get(ADS_PATH, [this](const httplib::Request&, httplib::Response& res) {
        std::optional<std::string> advert = _adverts ? _adverts->next() : std::nullopt;
        if (!advert) {
            res.status = 404;
            res.set_content("no advert\n", "text/plain");
            return;
        }
        res.set_content(std::move(*advert), "video/mp4");
    });
    _server->Get("/records", [this](const httplib::Request& req, httplib::Response& res) {
        long long after = 0, limit = 0;
        if (!pageOf(req, after, limit)) return refuse(res, 400, "after and limit are whole numbers\n");
        res.set_content(_store.listJson(after, limit), "application/json");
    });
    if (port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
    } else {
        _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (_port <= 0) {
        if (error) *error = "cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : std::string());
        _server.reset();
        return false;
    }
    auto ended = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([this, ended] {
        _server->listen_after_bind();
        *ended = true;
    });
    // A stop before the loop runs would be missed by the server: wait until it listens.
    while (!_server->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool ServicesServer::setMode(const std::string& service, Mode mode) {
    if (service == "bug") {
        _bugMode = mode;
    } else if (service == "request") {
        _removalMode = mode;
    } else if (service == "page") {
        _pageMode = mode;
    } else {
        return false;
    }
    return true;
}

void ServicesServer::stop() {
    *_stopping = true;
    if (!_server) return;
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
}

} // namespace wsp::services
