#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/InAppBilling.h"

namespace wsp {

// The headless billing service: a test sets what the store can do and answers each request when it
// chooses, so answers arrive later than the request as the real store's do.
class ScriptedBilling : public InAppBilling {
public:
    bool supported = true;
    bool payments = true;
    bool acceptSetup = true;
    bool acceptProducts = true;

    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> productRequests;
    std::function<void(bool)> setupAnswer;
    std::function<void(ProductsAnswer)> productsAnswer;

    bool isSupported() override { return supported; }
    bool canMakePayments() override { return payments; }
    bool setup(const std::string& publicKey, std::function<void(bool)> answer) override {
        keys.push_back(publicKey);
        if (!acceptSetup) return false;
        setupAnswer = std::move(answer);
        return true;
    }
    bool getProducts(const std::vector<std::string>& ids, std::function<void(ProductsAnswer)> answer) override {
        productRequests.push_back(ids);
        if (!acceptProducts) return false;
        productsAnswer = std::move(answer);
        return true;
    }

    // Delivers the kept answer once; false when nothing waits for one.
    bool answerSetup(bool ok) {
        auto answer = std::exchange(setupAnswer, nullptr);
        if (!answer) return false;
        answer(ok);
        return true;
    }
    bool answerProducts(ProductsAnswer result) {
        auto answer = std::exchange(productsAnswer, nullptr);
        if (!answer) return false;
        answer(std::move(result));
        return true;
    }
};

} // namespace wsp
