#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/store/InAppBilling.h"

namespace wsp {

class DialogService;
class HttpClient;
class UrlLoader;

// The desktop's billing: a client of the sandbox store of the services program at
// storeServiceURL (empty: billing is unsupported). A purchase first shows the purchase sheet, an
// alert with the product's description, its price, Cancel and Buy; without dialogs it buys at
// once. Every request has a bound of its own, and an answer that is not what the store sends
// (bad JSON, another product) is a failure, so a store that is gone or broken fails each call
// softly. The receipts it passes on are checked by the buyer, not here.
class LocalStoreBilling : public InAppBilling {
public:
    static constexpr double TIMEOUT_SECONDS = 15;

    LocalStoreBilling(HttpClient& http, std::string storeServiceURL, DialogService* dialogs,
                      std::function<std::string(const std::string&)> text = {});
    ~LocalStoreBilling() override;

    bool isSupported() override { return !_url.empty(); }
    bool canMakePayments() override { return !_url.empty(); }
    bool setup(const std::string& publicKey, std::function<void(bool ok)> answer) override;
    bool getProducts(const std::vector<std::string>& ids, std::function<void(ProductsAnswer)> answer) override;
    bool purchase(const std::string& productId, int quantity) override;
    void setPurchaseListener(std::function<void(const PurchaseReport&)> listener) override { _listener = std::move(listener); }
    bool consume(const std::string& productId, const std::string& purchaseToken,
                 std::function<void(bool ok, std::string message)> answer) override;
    void finish(const std::string&) override {}
    bool getOwnedPurchases(std::function<void(OwnedAnswer)> answer) override;

    // Parsers of the store's answers, public for their tests.
    static std::optional<ProductsAnswer> parseProducts(const std::string& text);
    static std::optional<PurchaseReport> parseReport(const std::string& text, const std::string& productId);
    static std::optional<std::vector<Purchase>> parsePurchases(const Value& list);

private:
    struct Request;
    // Runs done once with the answer's text, or none after any failure.
    void send(const std::string& path, bool post, std::vector<std::pair<std::string, std::string>> form,
              std::function<void(std::optional<std::string>)> done);
    void buy(const std::string& productId);
    void report(const PurchaseReport& r);

    HttpClient& _http;
    std::string _url;
    DialogService* _dialogs;
    std::function<std::string(const std::string&)> _text;
    std::function<void(const PurchaseReport&)> _listener;
    std::vector<Product> _known;
    std::list<std::unique_ptr<Request>> _requests;
    std::list<std::unique_ptr<Request>> _finished;
    // Inside a request's answer: a request sent from there must not free the loaders finished so
    // far, whose listener is still on the stack.
    int _answerDepth = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
