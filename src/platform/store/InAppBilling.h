#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wsp {

// The store's in-app billing service: whether it can sell here, its set-up with the application's
// public key, and the details of store products. Each request says at once whether it was accepted
// and answers later, on the main thread, at most once.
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

    virtual ~InAppBilling() = default;

    virtual bool isSupported() = 0;
    virtual bool canMakePayments() = 0;
    virtual bool setup(const std::string& publicKey, std::function<void(bool ok)> answer) = 0;
    virtual bool getProducts(const std::vector<std::string>& ids, std::function<void(ProductsAnswer)> answer) = 0;
};

} // namespace wsp
