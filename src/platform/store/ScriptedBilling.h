/*
 * Stands in for a store by recording billing requests and keeping their callbacks until a test
 * answers them. The accept flags decide what a request returns; a refused one is still recorded,
 * but its callback is dropped uncalled. Setup and products have one waiting place each, while
 * consume and owned requests queue and are answered oldest first.
 */
#pragma once

#include <deque>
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
    // Read by isSupported() alone. With this false, setup() and the other requests still follow
    // their own accept flags.
    bool supported = true;
    bool payments = true;
    bool acceptSetup = true;
    bool acceptProducts = true;
    bool acceptPurchase = true;
    bool acceptConsume = true;
    bool acceptOwned = true;

    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> productRequests;
    // A single place: a second accepted setup() before the answer replaces the first callback,
    // which is then lost. productsAnswer works the same way.
    std::function<void(bool)> setupAnswer;
    std::function<void(ProductsAnswer)> productsAnswer;
    std::function<void(const PurchaseReport&)> reports;
    // Requests in order: "purchase:<id>", "consume:<id>", "finish:<id>", "owned".
    std::vector<std::string> calls;
    // In step with the "consume:" entries of calls, refused ones included: the second token
    // belongs to the second such entry.
    std::vector<std::string> consumedTokens;
    std::deque<std::function<void(bool, std::string)>> consumeAnswers;
    std::deque<std::function<void(OwnedAnswer)>> ownedAnswers;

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

    bool purchase(const std::string& productId, int quantity) override {
        // A quantity of 1 is left out of the entry; 3 of "gem" is recorded as "purchase:gemx3".
        calls.push_back("purchase:" + productId + (quantity == 1 ? "" : "x" + std::to_string(quantity)));
        return acceptPurchase;
    }
    void setPurchaseListener(std::function<void(const PurchaseReport&)> listener) override { reports = std::move(listener); }
    bool consume(const std::string& productId, const std::string& purchaseToken,
                 std::function<void(bool, std::string)> answer) override {
        calls.push_back("consume:" + productId);
        consumedTokens.push_back(purchaseToken);
        if (!acceptConsume) return false;
        consumeAnswers.push_back(std::move(answer));
        return true;
    }
    void finish(const std::string& productId) override { calls.push_back("finish:" + productId); }
    bool getOwnedPurchases(std::function<void(OwnedAnswer)> answer) override {
        calls.push_back("owned");
        if (!acceptOwned) return false;
        ownedAnswers.push_back(std::move(answer));
        return true;
    }

    // The listener stays in place, so a test can send several reports, with or without a purchase
    // before them. False means that no listener is set.
    bool report(const PurchaseReport& r) {
        if (!reports) return false;
        reports(r);
        return true;
    }
    // Answers the oldest waiting consume or owned request; false when none waits.
    bool answerConsume(bool ok, std::string message = {}) {
        if (consumeAnswers.empty()) return false;
        // Taken off the queue before the call, so a consume() made by the callback lines up behind
        // those still waiting.
        auto answer = std::move(consumeAnswers.front());
        consumeAnswers.pop_front();
        answer(ok, std::move(message));
        return true;
    }
    bool answerOwned(OwnedAnswer result) {
        if (ownedAnswers.empty()) return false;
        auto answer = std::move(ownedAnswers.front());
        ownedAnswers.pop_front();
        answer(std::move(result));
        return true;
    }

    // Delivers the kept answer once; false when nothing waits for one.
    bool answerSetup(bool ok) {
        // The place is emptied before the call. If the callback calls setup() again, its new
        // callback is kept for the next answer.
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
