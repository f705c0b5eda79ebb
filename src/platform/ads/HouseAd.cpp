/*
 * Takes an advert from download to reward. load() fetches the bytes, downloaded() writes them to
 * the cache file and has the worker try one picture, and checked() turns the result into a loaded
 * or error event. show() then gives the same file to a new HouseAdLayer and passes its events on
 * to the listener. The flags for downloading, checking, loaded and showing keep these stages from
 * overlapping, and failures end in fail().
 */
#include "platform/ads/HouseAd.h"

#include <exception>

#include "platform/ads/HouseAdLayer.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/async/SerialWorker.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/net/UrlLoader.h"
#include "platform/video/VideoDecoder.h"

namespace wsp {

HouseAd::HouseAd(HouseAdService::Config config) : _config(std::move(config)) {
    // Without an HTTP client or a queue no loader is made, and load() answers with
    // ERROR_UNREACHABLE.
    if (_config.http == nullptr || _config.queue == nullptr) return;
    _worker = std::make_unique<SerialWorker>();
    _loader = std::make_unique<UrlLoader>(*_config.http);
    _loader->dataFormat = UrlLoader::DataFormat::Binary;
    _loader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) {
        // The bytes are copied before close(), and _downloading is cleared before a failure can be
        // reported, so the listener may call load() again from its error handler.
        const std::vector<std::uint8_t> bytes = _loader->bytes();
        _loader->close();
        _downloading = false;
        downloaded(bytes);
    });
    _loader->addEventListener(UrlLoader::IO_ERROR, [this](const Event& e) {
        const std::string kind = e.data()["kind"].asString();
        const int status = e.data()["status"].asInt();
        _loader->close();
        _downloading = false;
        if (kind == "size") {
            // Only an io error with status 404 means there is no advert; an io error with status
            // 500, for example, counts as unreachable.
            fail(HouseAdService::ERROR_NOT_VIDEO, "the advert is over the size limit");
        } else if (kind == "io" && status == 404) {
            fail(HouseAdService::ERROR_NO_ADVERT, "the services have no advert");
        } else {
            fail(HouseAdService::ERROR_UNREACHABLE, "the services did not answer: " + e.data()["text"].asString());
        }
    });
    _loader->addEventListener(UrlLoader::SECURITY_ERROR, [this](const Event& e) {
        _loader->close();
        _downloading = false;
        fail(HouseAdService::ERROR_UNREACHABLE, "the services were refused: " + e.data()["text"].asString());
    });
}

HouseAd::~HouseAd() {
    *_cancel = true;
    // The cancel flag is raised before this, so a decode still running can learn of it. A result
    // already posted to the queue is dropped by the _alive test.
    _worker.reset();
    if (_layer) _layer->dispose();
}

void HouseAd::load(const std::string&, const AdRequest&) {
    // A call during a load or a show is ignored without an event. Otherwise the advert held so far
    // is given up at once, even if the new load then fails.
    if (_showing || loading()) return;
    _loaded = false;
    if (!_loader) {
        fail(HouseAdService::ERROR_UNREACHABLE, "no connection to the services");
        return;
    }
    _downloading = true;
    _loader->load(UrlRequest::get(_config.url, _config.timeoutSeconds, _config.maxBytes));
}

void HouseAd::downloaded(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        fail(HouseAdService::ERROR_NOT_VIDEO, "the advert is empty");
        return;
    }
    const std::filesystem::path file = _config.storage / HouseAdService::CACHE_NAME;
    try {
        Files::createDirectory(_config.storage);
        Files::writeAtomically(file, bytes);
    } catch (const std::exception& e) {
        fail(0, std::string("the advert cannot be kept: ") + e.what());
        return;
    }
    // The first picture is decoded off the display thread: a long or broken file never stalls it.
    _checking = true;
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue* queue = _config.queue;
    // The task works on copies and uses no member. Only the call posted back to the queue touches
    // the advert, and only after `alive` shows that it still exists.
    _worker->post([this, file, alive, queue, cancel = _cancel] {
        bool playable = false;
        std::string why;
        try {
            VideoDecoder decoder(file, *cancel);
            VideoFrame frame;
            playable = decoder.next(frame);
            if (!playable) why = "the advert has no picture";
        } catch (const std::exception& e) {
            why = e.what();
        }
        queue->post([this, alive, playable, why] {
            if (!alive.expired()) checked(playable, why);
        });
    });
}

void HouseAd::checked(bool playable, const std::string& why) {
    // Cleared before the listener is told, so its handler may start the next load() at once.
    _checking = false;
    if (!playable) {
        fail(HouseAdService::ERROR_NOT_VIDEO, "the advert is no video we can play: " + why);
        return;
    }
    _loaded = true;
    if (_listener.loaded) _listener.loaded();
}

void HouseAd::fail(int code, const std::string& why) {
    _loaded = false;
    _lastError = why;
    if (_listener.error) _listener.error(code);
}

void HouseAd::show() {
    if (!_loaded || _showing || _config.stage == nullptr) return;
    // A load is good for one show: the next show() does nothing until another load has succeeded.
    _loaded = false;
    _showing = true;
    if (_layer) _layer->dispose();
    HouseAdLayer::Services s;
    s.queue = _config.queue;
    s.backend = _config.backend;
    s.stage = _config.stage;
    s.clock = _config.clock;
    s.font = _config.font;
    HouseAdLayer::Listener l;
    l.opened = [this] {
        if (_listener.opened) _listener.opened();
    };
    l.finished = [this] {
        if (_listener.rewarded) _listener.rewarded();
    };
    l.failed = [this] {
        // The failure arrives by way of the queue. If the close button was handled in between,
        // _showing is already false and the failure is dropped.
        if (!_showing) return;
        _showing = false;
        if (_layer) _layer->dispose();
        fail(HouseAdService::ERROR_NOT_VIDEO, "the advert stopped playing");
    };
    l.closed = [this] {
        _showing = false;
        if (_listener.closed) _listener.closed();
    };
    _layer = std::make_shared<HouseAdLayer>(std::move(s), std::move(l));
    _config.stage->addChild(_layer);
    _layer->play(_config.storage / HouseAdService::CACHE_NAME);
}

} // namespace wsp
