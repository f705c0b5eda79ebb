/*
 * Records calls and plays back events without loading or showing anything. The service and its
 * adverts write to one shared list, so a test can check the order of calls across both. A test
 * sets the support flags, lets the code under test create an advert, then reaches it through
 * `last` and raises its events.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/RewardedAdService.h"

namespace wsp {

// A rewarded-advert service for tests: the test says what is supported, sees every call, and
// raises the advert's events itself.
class ScriptedRewardedAdService : public RewardedAdService {
public:
    class Ad : public RewardedAd {
    public:
        // The advert logs through this reference, so the service must outlive it.
        explicit Ad(ScriptedRewardedAdService& owner) : _owner(owner) {}
        void setListener(Listener listener) override { this->listener = std::move(listener); }
        void load(const std::string& unitId, const AdRequest&) override { _owner.calls.push_back("load " + unitId); }
        bool isLoaded() const override { return loadedFlag; }
        void show() override { _owner.calls.push_back("show"); }

        void raiseLoaded() {
            // Set before the listener runs, so a handler that asks isLoaded() sees the new state.
            loadedFlag = true;
            if (listener.loaded) listener.loaded();
        }
        void raiseError(int code) {
            loadedFlag = false;
            if (listener.error) listener.error(code);
        }
        void raiseOpened() {
            if (listener.opened) listener.opened();
        }
        void raiseRewarded() {
            if (listener.rewarded) listener.rewarded();
        }
        void raiseClosed() {
            loadedFlag = false;
            if (listener.closed) listener.closed();
        }

        Listener listener;
        bool loadedFlag = false;

    private:
        ScriptedRewardedAdService& _owner;
    };

    bool isSupported() const override { return supported; }
    // The flag alone is not enough: a platform with another name is refused even when it is set.
    bool isPlatformSupported(const std::string& platform) const override { return platformSupported && platform == "admob"; }
    void initPlatform(const std::string& platform, const std::string& appId) override {
        calls.push_back("init " + platform + " " + appId);
    }
    bool rewardedVideosSupported() const override { return rewardedSupported; }
    std::unique_ptr<RewardedAd> createRewardedAd() override {
        auto ad = std::make_unique<Ad>(*this);
        // The caller owns the advert. This plain pointer follows the newest one and is not cleared
        // when that advert is destroyed.
        last = ad.get();
        calls.push_back("create");
        return ad;
    }

    bool supported = true;
    bool platformSupported = true;
    bool rewardedSupported = true;
    std::vector<std::string> calls;
    Ad* last = nullptr;
};

} // namespace wsp
