#pragma once

#include <functional>
#include <string>

namespace wsp {

// The ad request a load carries; the game sets nothing on it.
struct AdRequest {};

// One rewarded advert of the advertising service: loaded on request, shown when loaded, and
// reporting its five events through the listener.
class RewardedAd {
public:
    struct Listener {
        std::function<void()> loaded;
        std::function<void(int code)> error;
        std::function<void()> opened;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    virtual ~RewardedAd() = default;
    virtual void setListener(Listener listener) = 0;
    virtual void load(const std::string& unitId, const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

} // namespace wsp
