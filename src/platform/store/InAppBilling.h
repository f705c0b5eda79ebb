#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wsp {

// The store's in-app billing service: whether it can sell here, its set-up with the application's
// public key, the details of store products, purchases, their consumption and the purchases the
// player owns. Each request says at once whether it was accepted and answers later, on the main
// thread, at most once. Purchase reports arrive on the one report listener.
//
// A purchase's fields outside its receipt are the store's say only: the buyer trusts the receipt
// text, and that only once its signature verifies against the application's key.
class InAppBilling {
public:
    struct Product {
        std::string id;
        std::string currency;
        double price = 0;
        std::string rawDescription;
    };
    // The details answer: the products, or a failure with the store's code, message and whatever
    // products it described.
    struct ProductsAnswer {
        bool ok = false;
        std::vector<Product> products;
        std::string errorCode;
        std::string message;
    };

    // One purchase as the store reports it. state: "purchasing", "deferred", "purchased",
    // "failed", "refunded", "restored", "removed", "cancelled" or "notAllowed".
    struct Purchase {
        std::string state;
        std::string orderId;
        std::string productId;
        // The signed receipt: a JSON object with "orderId", "productId", "purchaseToken" and
        // "purchaseTime"; the signature is base64 RSA-SHA256 over its bytes.
        std::string receipt;
        std::string signature;
    };
    // A purchase report: purchases updated, or a failure with the store's billing response code
    // as text (possibly empty), its message and whatever purchases it names.
    struct PurchaseReport {
        bool failed = false;
        std::vector<Purchase> purchases;
        std::string errorCode;
        std::string message;
    };
    struct OwnedAnswer {
        bool ok = false;
        std::vector<Purchase> purchases;
        std::string message;
    };

    virtual ~InAppBilling() = default;

    virtual bool isSupported() = 0;
    virtual bool canMakePayments() = 0;
    virtual bool setup(const std::string& publicKey, std::function<void(bool ok)> answer) = 0;
    virtual bool getProducts(const std::vector<std::string>& ids, std::function<void(ProductsAnswer)> answer) = 0;

    // Asks for one purchase of the product; its outcome comes as a report.
    virtual bool purchase(const std::string& productId, int quantity) {
        (void)productId;
        (void)quantity;
        return false;
    }
    virtual void setPurchaseListener(std::function<void(const PurchaseReport&)> listener) { (void)listener; }
    // Uses up the one order of the product that the token (the receipt's "purchaseToken") names,
    // so it can be bought again; another owned order of the same product stays owned.
    virtual bool consume(const std::string& productId, const std::string& purchaseToken,
                         std::function<void(bool ok, std::string message)> answer) {
        (void)productId;
        (void)purchaseToken;
        (void)answer;
        return false;
    }
    // Closes the store's transaction of the product.
    virtual void finish(const std::string& productId) { (void)productId; }
    // The purchases the player owns and has not consumed.
    virtual bool getOwnedPurchases(std::function<void(OwnedAnswer)> answer) {
        (void)answer;
        return false;
    }
};

} // namespace wsp
