#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace httplib {
class Server;
}

namespace wsp::services {

// A sandbox store for the desktop billing: the catalogue of the game's "storesIDs" with their
// dollar prices, a ledger of orders in SQLite ("store.db": order id, product, token, time, state)
// and an RSA-2048 key made at the first start and kept in the state folder ("store_key.pem",
// owner-only). A purchase answers a receipt signed with base64 RSA-SHA256; a product owned and not
// consumed is refused with "7", as a real store does. The validator answers "1" only for an
// order of its ledger.
//
// Under /store/: GET products?ids=a,b, POST purchase (productId), POST consume (productId),
// GET owned, POST mode (mode: "normal", "cancel", "defer", "fail" or "stall"). The modes are test
// switches for the next purchases: cancelled, deferred without a charge, refused with code "7",
// or answered only after 30 s.
class LocalStore {
public:
    static constexpr const char* STORE_PATH = "/store/";
    static constexpr const char* VALIDATOR_PATH = "/androidPurchaseValidate2";

    LocalStore() = default;
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // catalogue: the game's main configuration; none or unreadable: an empty catalogue.
    bool open(const std::filesystem::path& stateFolder, const std::filesystem::path& catalogue, std::string* error);
    void routes(httplib::Server& server);
    // The public key as base64 DER, the game's "androidBillingKey".
    const std::string& publicKey() const { return _publicKey; }
    void setMode(std::string mode);

    struct Order {
        std::string orderId, productId, token, state;
        long long time = 0;
    };
    std::vector<Order> orders();

private:
    std::string sign(const std::string& text);
    std::string receiptJson(const Order& order) const;

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    void* _key = nullptr;
    std::string _publicKey;
    struct Product {
        double price = 0.99;
        std::string description; // the pack's title, or its id when it has none
    };
    std::map<std::string, Product> _catalogue;
    std::string _mode = "normal";
    unsigned long long _next = 0;
};

} // namespace wsp::services
