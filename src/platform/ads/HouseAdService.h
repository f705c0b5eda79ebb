#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/RewardedAdService.h"
#include "platform/text/BitmapFont.h"
#include "platform/video/VideoStream.h"

namespace wsp {

class HttpClient;
class IRenderBackend;
class MainThreadQueue;
class Stage;

// The desktop's advertising service: the game's own adverts, fetched one at a time from the
// advert endpoint of our services program (no advertising network). Without an address it is
// unsupported, so the advert mediator never offers a video. The platform name and application
// id of the interface mean nothing here and are accepted as they come.
class HouseAdService : public RewardedAdService {
public:
    // Error codes of the adverts, as the mediator reads them: 0 to 3 are retried.
    static constexpr int ERROR_NOT_VIDEO = 1;
    static constexpr int ERROR_UNREACHABLE = 2;
    static constexpr int ERROR_NO_ADVERT = 3;
    static constexpr double TIMEOUT_SECONDS = 10;
    static constexpr std::size_t MAX_BYTES = 32u << 20;
    static constexpr const char* CACHE_NAME = "house_advert.mp4";

    struct Config {
        // The endpoint's address; every GET answers the next advert.
        std::string url;
        HttpClient* http = nullptr;
        MainThreadQueue* queue = nullptr;
        IRenderBackend* backend = nullptr;
        Stage* stage = nullptr;
        // Where the one advert kept at a time is written.
        std::filesystem::path storage;
        // The clock the pictures are due by; none: the steady clock.
        VideoStream::Clock clock;
        BitmapFontPtr font;
        double timeoutSeconds = TIMEOUT_SECONDS;
        std::size_t maxBytes = MAX_BYTES;
    };

    explicit HouseAdService(Config config) : _config(std::move(config)) {}

    bool isSupported() const override { return !_config.url.empty() && _config.http != nullptr && _config.queue != nullptr; }
    bool isPlatformSupported(const std::string&) const override { return true; }
    void initPlatform(const std::string&, const std::string&) override {}
    bool rewardedVideosSupported() const override { return true; }
    std::unique_ptr<RewardedAd> createRewardedAd() override;

private:
    Config _config;
};

} // namespace wsp
