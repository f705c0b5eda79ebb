/*
 * Turns billing calls into HTTP requests to the sandbox store, and its JSON answers into products,
 * purchases and reports. Requests go through send(), which holds each one in _requests until its
 * first closing event, then moves it to _finished and runs the callback with the text or with
 * nothing. A purchase takes a longer path: purchase() asks on a sheet, buy() posts the order, and
 * the outcome reaches the listener through report(). The sheet's description and price come from
 * _known, which the latest readable product answer fills. Callbacks that use members check a weak
 * reference to _alive first.
 */
#include "platform/store/LocalStoreBilling.h"

#include <algorithm>
#include <cstdio>

#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"
#include "platform/net/UrlLoader.h"

namespace wsp {

// One request and the callback owed its answer. Its heap address stays the same when the owning
// pointer moves from _requests to _finished, which is how send() recognises it.
struct LocalStoreBilling::Request {
    std::unique_ptr<UrlLoader> loader;
    std::function<void(std::optional<std::string>)> done;
};

LocalStoreBilling::LocalStoreBilling(HttpClient& http, std::string storeServiceURL, DialogService* dialogs,
                                     std::function<std::string(const std::string&)> text)
    : _http(http), _url(std::move(storeServiceURL)), _dialogs(dialogs), _text(std::move(text)) {
    // Paths are appended as they stand, so the base must end in a slash. An empty address stays
    // empty, because isSupported() tests for exactly that.
    if (!_url.empty() && _url.back() != '/') _url += '/';
}

LocalStoreBilling::~LocalStoreBilling() = default;

void LocalStoreBilling::send(const std::string& path, bool post, std::vector<std::pair<std::string, std::string>> form,
                             std::function<void(std::optional<std::string>)> done) {
    // Finished requests are kept until the next send at depth 0. If the answer to
    // getOwnedPurchases() calls consume(), the depth is 1 and the first request stays; a later
    // send from outside an answer frees it.
    if (_answerDepth == 0) _finished.clear();
    auto request = std::make_unique<Request>();
    Request* raw = request.get();
    raw->done = std::move(done);
    raw->loader = std::make_unique<UrlLoader>(_http);
    auto end = [this, raw](std::optional<std::string> text) {
        auto it = std::find_if(_requests.begin(), _requests.end(), [raw](const auto& r) { return r.get() == raw; });
        // An ended request is no longer in _requests, so a second event for it stops here and the
        // callback cannot run twice. Until this test passes, raw is compared but not dereferenced.
        if (it == _requests.end()) return;
        raw->loader->close();
        auto done = std::move(raw->done);
        // A loader is released after its own listener has returned.
        _finished.push_back(std::move(*it));
        _requests.erase(it);
        // The destructor lowers the depth even when the callback throws. A depth stuck at 1 would
        // keep _finished from being emptied again.
        struct Answering {
            int& depth;
            explicit Answering(int& d) : depth(d) { ++depth; }
            ~Answering() { --depth; }
        } answering(_answerDepth);
        if (done) done(std::move(text));
    };
    UrlLoader* loader = raw->loader.get();
    loader->addEventListener(UrlLoader::COMPLETE, [end, loader](const Event&) { end(loader->text()); });
    loader->addEventListener(UrlLoader::IO_ERROR, [end](const Event&) { end(std::nullopt); });
    loader->addEventListener(UrlLoader::SECURITY_ERROR, [end](const Event&) { end(std::nullopt); });
    // Listed before load(), so that an event raised during that call already finds its request.
    _requests.push_back(std::move(request));
    UrlRequest r = post ? UrlRequest::post(_url + path, std::move(form), TIMEOUT_SECONDS)
                        : UrlRequest::get(_url + path, TIMEOUT_SECONDS, 1 << 20);
    // The post() call above passes no limit, so the 1,048,576 bytes given to get() are set here
    // for both kinds.
    r.maxBytes = 1 << 20;
    loader->load(r);
}

// Set-up is a probe that names no products and does not use the key. It succeeds when the reply
// parses and holds a "products" array, even an empty one.
bool LocalStoreBilling::setup(const std::string&, std::function<void(bool)> answer) {
    if (!isSupported()) return false;
    send("products?ids=", false, {}, [answer = std::move(answer)](std::optional<std::string> text) {
        if (answer) answer(text && parseProducts(*text).has_value());
    });
    return true;
}

std::optional<InAppBilling::ProductsAnswer> LocalStoreBilling::parseProducts(const std::string& text) {
    Value parsed;
    try {
        parsed = Value::parseJson(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parsed["products"].isArray()) return std::nullopt;
    ProductsAnswer a;
    a.ok = true;
    for (const Value& p : parsed["products"].asArray()) {
        // A bad entry is dropped alone and the others are kept: of two products, one priced -1,
        // the answer holds one and is still ok.
        if (!p["id"].isString() || !p["currency"].isString() || !p["price"].isNumber() || p["price"].asNumber() < 0) continue;
        a.products.push_back({p["id"].asString(), p["currency"].asString(), p["price"].asNumber(), p["description"].asString()});
    }
    return a;
}

bool LocalStoreBilling::getProducts(const std::vector<std::string>& ids, std::function<void(ProductsAnswer)> answer) {
    if (!isSupported()) return false;
    std::string list;
    // encodeForm() is given the dummy name x, and substr(2) cuts the leading "x=" to leave the
    // encoded id. Ids a and b give "a,b".
    for (const std::string& id : ids) list += (list.empty() ? "" : ",") + UrlRequest::encodeForm({{"x", id}}).substr(2);
    std::weak_ptr<int> alive = _alive;
    send("products?ids=" + list, false, {}, [this, alive, answer = std::move(answer)](std::optional<std::string> text) {
        std::optional<ProductsAnswer> a = text ? parseProducts(*text) : std::nullopt;
        if (!a) {
            ProductsAnswer failed;
            failed.errorCode = "-1";
            failed.message = text ? "the store's answer cannot be read" : "the store cannot be reached";
            if (answer) answer(std::move(failed));
            return;
        }
        // Replaces the whole list, so a product from an earlier answer that is absent from this
        // one is no longer known to the sheet. The caller's answer needs no member and is given
        // either way.
        if (!alive.expired()) _known = a->products;
        if (answer) answer(std::move(*a));
    });
    return true;
}

std::optional<std::vector<InAppBilling::Purchase>> LocalStoreBilling::parsePurchases(const Value& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<Purchase> out;
    for (const Value& p : list.asArray()) {
        // Stricter than the product list: one entry without a textual state or product id refuses
        // all of them.
        if (!p["state"].isString() || !p["productId"].isString()) return std::nullopt;
        out.push_back({p["state"].asString(), p["orderId"].asString(), p["productId"].asString(), p["receipt"].asString(),
                       p["signature"].asString()});
    }
    return out;
}

std::optional<InAppBilling::PurchaseReport> LocalStoreBilling::parseReport(const std::string& text, const std::string& productId) {
    Value parsed;
    try {
        parsed = Value::parseJson(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PurchaseReport r;
    // An "error" text wins over purchases in the same reply, and the failure then carries none of
    // them. Without it at least one purchase is required, because an empty report would tell the
    // buyer no outcome.
    if (parsed["error"].isString()) {
        r.failed = true;
        r.errorCode = parsed["error"].asString();
        r.message = parsed["message"].asString();
        return r;
    }
    auto purchases = parsePurchases(parsed["purchases"]);
    if (!purchases || purchases->empty()) return std::nullopt;
    // An answer about another product than the one bought is not this purchase's.
    for (const Purchase& p : *purchases) {
        if (p.productId != productId) return std::nullopt;
    }
    r.purchases = std::move(*purchases);
    return r;
}

void LocalStoreBilling::report(const PurchaseReport& r) {
    if (_listener) _listener(r);
}

bool LocalStoreBilling::purchase(const std::string& productId, int quantity) {
    // Orders of one unit are the only ones accepted. Once this method returns true, the outcome
    // comes through the listener, not through the return value.
    if (!isSupported() || quantity != 1 || productId.empty()) return false;
    if (_dialogs == nullptr || !_dialogs->supported()) {
        buy(productId);
        return true;
    }
    auto known = std::find_if(_known.begin(), _known.end(), [&](const Product& p) { return p.id == productId; });
    char price[64] = "";
    // A price of 4.5 in EUR reads "4.50 EUR", and snprintf cuts a text too long for the buffer. A
    // product not in _known is shown by its id with an empty price.
    if (known != _known.end()) std::snprintf(price, sizeof price, "%.2f %s", known->price, known->currency.c_str());
    auto text = [this](const char* key) { return _text ? _text(key) : std::string(key); };
    std::shared_ptr<Alert> sheet =
        _dialogs->showAlert(known != _known.end() && !known->rawDescription.empty() ? known->rawDescription : productId,
                            price, {text("store_sheet_cancel"), text("store_sheet_buy")}, false);
    std::weak_ptr<int> alive = _alive;
    auto listener = std::make_shared<ListenerId>(0);
    *listener = sheet->addEventListener(Alert::CLOSED, [this, alive, productId](const Event& e) {
        // The sheet may close after this object is gone, so the weak reference is tested before
        // any member is used.
        if (alive.expired()) return;
        // Index 1 is the second label given above, Buy. Cancel, or a close event without an index
        // (-1), ends in a "cancelled" report and sends nothing to the store.
        if (e.data()["index"].asInt(-1) == 1) {
            buy(productId);
            return;
        }
        PurchaseReport r;
        r.purchases.push_back({"cancelled", "", productId, "", ""});
        report(r);
    });
    return true;
}

void LocalStoreBilling::buy(const std::string& productId) {
    std::weak_ptr<int> alive = _alive;
    // The id is copied into the callback so that parseReport() can hold the reply against it. A
    // missing or unreadable reply becomes a failure with code "-1", so the accepted purchase still
    // ends in a report.
    send("purchase", true, {{"productId", productId}}, [this, alive, productId](std::optional<std::string> text) {
        if (alive.expired()) return;
        std::optional<PurchaseReport> r = text ? parseReport(*text, productId) : std::nullopt;
        if (!r) {
            PurchaseReport failed;
            failed.failed = true;
            failed.errorCode = "-1";
            failed.message = text ? "the store's answer cannot be read" : "the store cannot be reached";
            report(failed);
            return;
        }
        report(*r);
    });
}

bool LocalStoreBilling::consume(const std::string& productId, const std::string& purchaseToken,
                                std::function<void(bool, std::string)> answer) {
    if (!isSupported()) return false;
    send("consume", true, {{"productId", productId}, {"token", purchaseToken}}, [answer = std::move(answer)](std::optional<std::string> text) {
        bool ok = false;
        // This message stands unless the reply has a boolean "ok"; bad JSON therefore leaves ok
        // false with this text. When the store itself answers false, its own message replaces this
        // one.
        std::string message = text ? "the store's answer cannot be read" : "the store cannot be reached";
        if (text) {
            try {
                const Value parsed = Value::parseJson(*text);
                if (parsed["ok"].isBool()) {
                    ok = parsed["ok"].asBool();
                    message = parsed["message"].asString();
                }
            } catch (const std::exception&) {
            }
        }
        if (answer) answer(ok, message);
    });
    return true;
}

bool LocalStoreBilling::getOwnedPurchases(std::function<void(OwnedAnswer)> answer) {
    if (!isSupported()) return false;
    send("owned", false, {}, [answer = std::move(answer)](std::optional<std::string> text) {
        OwnedAnswer a;
        a.message = text ? "the store's answer cannot be read" : "the store cannot be reached";
        if (text) {
            try {
                // An empty array is a success with no purchases. A missing array or one bad entry
                // leaves ok false and the message set above.
                if (auto purchases = parsePurchases(Value::parseJson(*text)["purchases"])) {
                    a.ok = true;
                    a.purchases = std::move(*purchases);
                    a.message.clear();
                }
            } catch (const std::exception&) {
            }
        }
        if (answer) answer(std::move(a));
    });
    return true;
}

} // namespace wsp
