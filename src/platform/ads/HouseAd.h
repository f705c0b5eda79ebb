#pragma once

#include <atomic>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/HouseAdService.h"
#include "platform/ads/RewardedAd.h"

namespace wsp {

class HouseAdLayer;
class SerialWorker;
class UrlLoader;

// One house advert. A load fetches the next advert from the services program (capped in size
// and time), keeps it as the one cached file, and decodes its first picture on a worker thread
// before it reports "loaded": a file that downloads but cannot play fails the load (code 1)
// rather than the show. An absent, refusing or silent program is code 2, an answer without an
// advert code 3. A show puts the advert's layer on top of the stage; "opened" comes with its
// first picture, the reward after its last, "closed" with the close button. A close before the
// end gives no reward.
class HouseAd : public RewardedAd {
public:
    explicit HouseAd(HouseAdService::Config config);
    ~HouseAd() override;

    void setListener(Listener listener) override { _listener = std::move(listener); }
    void load(const std::string& unitId, const AdRequest& request) override;
    bool isLoaded() const override { return _loaded; }
    void show() override;

    bool loading() const { return _downloading || _checking; }
    bool showing() const { return _showing; }
    // Why the last load or show failed, for the log and tests.
    const std::string& lastError() const { return _lastError; }
    const std::shared_ptr<HouseAdLayer>& layer() const { return _layer; }

private:
    void downloaded(const std::vector<std::uint8_t>& bytes);
    void checked(bool playable, const std::string& why);
    void fail(int code, const std::string& why);

    HouseAdService::Config _config;
    Listener _listener;
    std::unique_ptr<UrlLoader> _loader;
    std::unique_ptr<SerialWorker> _worker;
    std::shared_ptr<std::atomic<bool>> _cancel = std::make_shared<std::atomic<bool>>(false);
    // Kept after a close: the layer may not go away inside its own button's handler.
    std::shared_ptr<HouseAdLayer> _layer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::string _lastError;
    bool _loaded = false;
    bool _downloading = false;
    bool _checking = false;
    bool _showing = false;
};

} // namespace wsp
