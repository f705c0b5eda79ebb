#include "ServicesServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace wsp::services {

namespace {

std::string urlDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The form's variables in their order; a repeated name keeps its last value.
nlohmann::ordered_json parseForm(const std::string& body) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        const std::string pair = body.substr(start, amp - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            fields[urlDecode(pair.substr(0, eq))] = eq == std::string::npos ? std::string() : urlDecode(pair.substr(eq + 1));
        }
        start = amp + 1;
    }
    return fields;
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
    if (!_store.open(stateFolder, error)) return false;
    if (!_localStore.open(stateFolder, _catalogue, error)) return false;
    *_stopping = false;
    _server = std::make_unique<httplib::Server>();
    _localStore.routes(*_server);
    // Headers and body go out as two writes: without this each answer waits for a delayed ACK.
    _server->set_tcp_nodelay(true);
    // The game posts one record a request on one connection: keep it open for many.
    _server->set_keep_alive_max_count(10000);
    _server->Post(R"(/statistics/([A-Za-z_]+)/)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string type = req.matches[1];
        nlohmann::ordered_json fields = parseForm(req.body);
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
        if (!hold(_bugMode)) return void(res.status = 500);
        res.status = _store.putReport(parseForm(req.body).dump()) ? 200 : 500;
        res.set_content(res.status == 200 ? "stored\n" : "failed\n", "text/plain");
    });
    _server->Post(REMOVAL_PATH, [this, hold](const httplib::Request& req, httplib::Response& res) {
        if (!hold(_removalMode)) return void(res.status = 500);
        const nlohmann::ordered_json fields = parseForm(req.body);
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
    _server->Get("/reports", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(_store.reportsJson(), "application/json");
    });
    _server->Get("/removals", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(_store.removalsJson(), "application/json");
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
    _server->Get("/records", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(_store.listJson(), "application/json");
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
