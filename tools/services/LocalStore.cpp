/*
 * Runs a small sandbox shop over HTTP: opening it loads or makes a signing key, opens the SQLite
 * ledger and builds the catalogue, and the route handlers then answer from these. A purchase is
 * checked against catalogue and ledger, stored as a row, and only then answered with a signed
 * receipt; consuming flips the row's state and the validator looks the order up by its id. The
 * handlers share the database, mode and order counter under one non-recursive mutex. Opening must
 * succeed before requests are served.
 */
#include "LocalStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace wsp::services {

namespace {

// Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a NUL,
// hence the extra byte. A 256-byte signature gives 4 * 86 + 1 = 345, and the resize to the
// returned count drops the NUL, leaving 344.
std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Writes two digits a byte, high half first, so the text is twice as long as the count asked for:
// 8 bytes give 16 digits, and the byte 0xAF gives "af".
std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    RAND_bytes(raw.data(), static_cast<int>(raw.size()));
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The key made once: written owner-only, never replaced while it can be read.
EVP_PKEY* loadOrMakeKey(const std::filesystem::path& file, std::string* error) {
    // A file that opens but holds no readable PEM key ends in an error, not in a new key: a new
    // one would not match the public key given out before.
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
        std::fclose(f);
        if (key == nullptr && error) *error = "cannot read the store key " + file.string();
        return key;
    }
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (key == nullptr) {
        if (error) *error = "cannot make the store key";
        return nullptr;
    }
    // The key is written beside its final name and renamed at the end, so a start broken off
    // halfway leaves no half-written key under the real name. O_TRUNC clears what such a start
    // left behind.
    const std::filesystem::path part = file.string() + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    const bool written = f != nullptr && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (f != nullptr) {
        // The order matters: fflush hands the buffered text to the system, fsync then pushes it to
        // the disk, and both come before the rename. fclose also closes the descriptor, so the
        // separate close is only for a failed fdopen.
        std::fflush(f);
        ::fsync(fd);
        std::fclose(f);
    } else if (fd >= 0) {
        ::close(fd);
    }
    std::error_code ec;
    // The rename runs only when the key was written; the comma expression then yields its error
    // code as the condition.
    if (!written || (std::filesystem::rename(part, file, ec), ec)) {
        if (error) *error = "cannot write the store key " + file.string();
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// An absent parameter reads as empty text, so the handlers treat a missing and an empty value
// alike.
std::string field(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

void json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

} // namespace

LocalStore::~LocalStore() {
    if (_db != nullptr) sqlite3_close(_db);
    EVP_PKEY_free(static_cast<EVP_PKEY*>(_key));
}

// Works in the order key, public key, ledger, catalogue, and returns false at the first of the
// first three that fails. What was acquired by then stays in the members for the destructor to
// release. A bad catalogue is no failure: it only leaves nothing to sell.
bool LocalStore::open(const std::filesystem::path& stateFolder, const std::filesystem::path& catalogue, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(stateFolder, ec);
    EVP_PKEY* key = loadOrMakeKey(stateFolder / "store_key.pem", error);
    if (key == nullptr) return false;
    // Stored at once, so the destructor frees the key even when a later step fails.
    _key = key;
    unsigned char* der = nullptr;
    // With a null pointer passed in, i2d_PUBKEY allocates the DER buffer itself, which is why it
    // is released with OPENSSL_free.
    const int size = i2d_PUBKEY(key, &der);
    if (size <= 0) {
        if (error) *error = "cannot write the store's public key";
        return false;
    }
    _publicKey = base64(der, static_cast<std::size_t>(size));
    OPENSSL_free(der);

    const std::filesystem::path file = stateFolder / "store.db";
    // SQLite normally sets the handle even when opening fails, so its message can be read here and
    // the destructor still closes it.
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        if (error) *error = "cannot open " + file.string() + ": " + sqlite3_errmsg(_db);
        return false;
    }
    char* message = nullptr;
    // WAL with synchronous=FULL syncs the log at each commit, so an order reported as purchased is
    // meant to survive a power cut. IF NOT EXISTS keeps the ledger of earlier runs.
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS orders (order_id TEXT PRIMARY KEY, product TEXT NOT NULL, token TEXT NOT NULL,"
        " time INTEGER NOT NULL, state TEXT NOT NULL)";
    if (sqlite3_exec(_db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        if (error) *error = "cannot prepare " + file.string() + ": " + (message ? message : "");
        sqlite3_free(message);
        return false;
    }

    if (!catalogue.empty()) {
        std::ifstream in(catalogue);
        // Parsing without exceptions turns a missing or malformed file into a discarded value,
        // which is no object and so ends in the warning below.
        const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
        const nlohmann::json* bank = config.is_object() && config.contains("bankData") ? &config["bankData"] : nullptr;
        if (bank == nullptr || !bank->is_object()) {
            std::fprintf(stderr, "wispendale-services: no \"bankData\" in %s: the store sells nothing\n", catalogue.c_str());
        } else {
            // A store's console holds each product's description: here the English text of the
            // pack's title, from the texts beside the configuration.
            std::ifstream textsIn(catalogue.parent_path() / "strings.json");
            const nlohmann::json texts = nlohmann::json::parse(textsIn, nullptr, false);
            // Looks a title key up in the texts: with {"K": {"en_US": "Big pack"}} the key "K"
            // gives "Big pack". Every mismatch gives empty text, later replaced by the product id.
            // The contains check must come first, as [] on a const object requires the key to
            // exist.
            auto english = [&texts](const nlohmann::json& key) -> std::string {
                if (!key.is_string() || !texts.is_object() || !texts.contains(key.get<std::string>())) return {};
                const nlohmann::json& text = texts[key.get<std::string>()];
                return text.is_object() && text.value("en_US", nlohmann::json()).is_string() ? text["en_US"].get<std::string>() : std::string();
            };
            std::map<std::string, Product> packs;
            if (bank->contains("bankPrototypeCollection") && (*bank)["bankPrototypeCollection"].contains("packs")) {
                for (const auto& list : (*bank)["bankPrototypeCollection"]["packs"]) {
                    if (!list.is_object() || !list.contains("protos") || !list["protos"].is_array()) continue;
                    for (const auto& pack : list["protos"]) {
                        if (pack.is_object() && pack.value("id", nlohmann::json()).is_string() &&
                            pack.value("price", nlohmann::json()).is_number()) {
                            // emplace keeps the first pack when an id appears twice, in one list
                            // or across several.
                            packs.emplace(pack["id"].get<std::string>(),
                                          Product{pack["price"].get<double>(), english(pack.value("title", nlohmann::json()))});
                        }
                    }
                }
            }
            if (bank->contains("storesIDs") && (*bank)["storesIDs"].is_array()) {
                for (const auto& id : (*bank)["storesIDs"]) {
                    if (!id.is_string()) continue;
                    auto it = packs.find(id.get<std::string>());
                    // The ids listed here decide what is sold; the packs only supply price and
                    // title. An id "gold" without a pack is sold at 0.99 with the description
                    // "gold".
                    Product product = it != packs.end() ? it->second : Product{0.99, {}};
                    if (product.description.empty()) product.description = id.get<std::string>();
                    _catalogue[id.get<std::string>()] = std::move(product);
                }
            }
        }
    }
    return true;
}

// Takes the mutex itself, so a caller must not hold it already. The text is not checked here; the
// purchase route treats a name it does not know like "normal".
void LocalStore::setMode(std::string mode) {
    std::lock_guard lock(_mutex);
    _mode = std::move(mode);
}

// Signs in two calls: the first, without a buffer, asks for the largest size, the second fills the
// buffer and sets the size really used. Any failure gives empty text.
std::string LocalStore::sign(const std::string& text) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t size = 0;
    std::string out;
    if (ctx != nullptr && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(_key)) == 1 &&
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1) {
        std::vector<unsigned char> signature(size);
        if (EVP_DigestSign(ctx, signature.data(), &size, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1) {
            out = base64(signature.data(), size);
        }
    }
    EVP_MD_CTX_free(ctx);
    return out;
}

// The signature covers these exact bytes, so the field order, kept by ordered_json, is part of the
// format. The state is left out, so an order has the same receipt at purchase and in the owned
// list.
std::string LocalStore::receiptJson(const Order& order) const {
    nlohmann::ordered_json r;
    r["orderId"] = order.orderId;
    r["productId"] = order.productId;
    r["purchaseToken"] = order.token;
    r["purchaseTime"] = order.time;
    return r.dump();
}

// Takes no lock: the handlers call it with the mutex held, and locking again would deadlock.
// Orders of the same millisecond are sorted by id, which keeps the list stable. A query that
// cannot be prepared gives an empty list.
std::vector<LocalStore::Order> LocalStore::orders() {
    std::vector<Order> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT order_id, product, token, time, state FROM orders ORDER BY time, order_id", -1, &st,
                           nullptr) != SQLITE_OK) {
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        Order o;
        // SQLite's text pointers last only until the next step or the finalize, so each column is
        // copied into the order at once.
        o.orderId = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        o.productId = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        o.token = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        o.time = sqlite3_column_int64(st, 3);
        o.state = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
        out.push_back(std::move(o));
    }
    sqlite3_finalize(st);
    return out;
}

// The handlers capture this object, so it must stay alive as long as the server can call them.
void LocalStore::routes(httplib::Server& server) {
    const std::string base = STORE_PATH;
    server.Get(base + "products", [this](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json products = nlohmann::json::array();
        std::stringstream ids(field(req, "ids"));
        std::string id;
        std::lock_guard lock(_mutex);
        // Unknown and empty ids are skipped without an error: "a,x,,b" with only a and b in the
        // catalogue answers two products.
        while (std::getline(ids, id, ',')) {
            auto it = _catalogue.find(id);
            if (it == _catalogue.end()) continue;
            products.push_back({{"id", id}, {"currency", "USD"}, {"price", it->second.price}, {"description", it->second.description}});
        }
        json(res, {{"products", products}});
    });
    server.Get(base + "owned", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(_mutex);
        nlohmann::json purchases = nlohmann::json::array();
        for (const Order& o : orders()) {
            if (o.state != "owned") continue;
            const std::string receipt = receiptJson(o);
            purchases.push_back({{"state", "purchased"}, {"orderId", o.orderId}, {"productId", o.productId},
                                 {"receipt", receipt}, {"signature", sign(receipt)}});
        }
        json(res, {{"purchases", purchases}});
    });
    server.Post(base + "mode", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string mode = field(req, "mode");
        if (mode != "normal" && mode != "cancel" && mode != "defer" && mode != "fail" && mode != "stall") {
            res.status = 400;
            return;
        }
        setMode(mode);
        res.set_content("ok\n", "text/plain");
    });
    server.Post(base + "purchase", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string productId = field(req, "productId");
        std::string mode;
        {
            // The mode is copied under a short lock, so the 30 s wait below blocks no other route.
            // A change made during the wait does not affect this request, which goes on as a
            // normal purchase.
            std::lock_guard lock(_mutex);
            mode = _mode;
        }
        if (mode == "stall") std::this_thread::sleep_for(std::chrono::seconds(30));
        // Held from the ownership check to the insert, so two simultaneous requests for one
        // product cannot both find it unowned.
        std::lock_guard lock(_mutex);
        if (!_catalogue.contains(productId)) {
            json(res, {{"error", "4"}, {"message", "item unavailable"}});
            return;
        }
        if (mode == "cancel") return json(res, {{"purchases", {{{"state", "cancelled"}, {"productId", productId}}}}});
        if (mode == "defer") return json(res, {{"purchases", {{{"state", "deferred"}, {"productId", productId}}}}});
        for (const Order& o : orders()) {
            if (mode == "fail" || (o.productId == productId && o.state == "owned")) {
                return json(res, {{"error", "7"}, {"message", "item already owned"}});
            }
        }
        // Reached in this mode only when the loop had no order to look at; otherwise its first
        // pass has already answered.
        if (mode == "fail") return json(res, {{"error", "7"}, {"message", "item already owned"}});
        Order o;
        // The counter starts again with each run, so the random part tells the orders of different
        // runs apart. The first of a run ends in ".1".
        o.orderId = "LOCAL." + randomHex(8) + "." + std::to_string(++_next);
        o.productId = productId;
        o.token = randomHex(16);
        o.time = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        o.state = "owned";
        sqlite3_stmt* st = nullptr;
        bool stored = sqlite3_prepare_v2(_db, "INSERT INTO orders (order_id, product, token, time, state) VALUES (?1, ?2, ?3, ?4, ?5)",
                                         -1, &st, nullptr) == SQLITE_OK;
        if (stored) {
            sqlite3_bind_text(st, 1, o.orderId.data(), static_cast<int>(o.orderId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, o.productId.data(), static_cast<int>(o.productId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, o.token.data(), static_cast<int>(o.token.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, o.time);
            sqlite3_bind_text(st, 5, o.state.data(), static_cast<int>(o.state.size()), SQLITE_TRANSIENT);
            stored = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        // The receipt is made only after the row is stored, so the validator can find any order a
        // client was given a receipt for.
        if (!stored) return json(res, {{"error", "6"}, {"message", "the ledger cannot be written"}});
        const std::string receipt = receiptJson(o);
        json(res, {{"purchases", {{{"state", "purchased"}, {"orderId", o.orderId}, {"productId", productId},
                                   {"receipt", receipt}, {"signature", sign(receipt)}}}}});
    });
    server.Post(base + "consume", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string productId = field(req, "productId");
        std::lock_guard lock(_mutex);
        sqlite3_stmt* st = nullptr;
        int changed = 0;
        // The row is kept with a new state instead of being deleted: the product can be bought
        // again, while the validator still knows the old order.
        if (sqlite3_prepare_v2(_db, "UPDATE orders SET state = 'consumed' WHERE product = ?1 AND state = 'owned'", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, productId.data(), static_cast<int>(productId.size()), SQLITE_TRANSIENT);
            // The change count is read only after a finished update, since SQLite otherwise still
            // reports the count of an earlier statement. No matching row also finishes, with 0.
            if (sqlite3_step(st) == SQLITE_DONE) changed = sqlite3_changes(_db);
        }
        sqlite3_finalize(st);
        json(res, {{"ok", changed > 0}, {"message", changed > 0 ? "consumed" : "item not owned"}});
    });
    server.Post(VALIDATOR_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        const std::string order = field(req, "store_data");
        std::lock_guard lock(_mutex);
        bool known = false;
        // Only the id is compared, not the state, so a consumed order still answers "1". An empty
        // id answers "0".
        for (const Order& o : orders()) known = known || (!order.empty() && o.orderId == order);
        res.set_content(known ? "1" : "0", "text/plain");
    });
}

} // namespace wsp::services
