#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/assets/IAssetLoader.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class Scheduler;

// The queue, the events and the lookups over the asset manager. A load runs until its ratio
// reaches 1; paths queued meanwhile are loaded on before it counts as done, and "loadingComplete"
// follows 0.1 s after the end, cancelled and re-armed by a load that ends within that time, so
// every listener registered then hears one completion whoever started which load.
// A load ends either way: a file that cannot be loaded, or a load that moves no further for
// LOAD_LIMIT_SECONDS on the scheduler's clock (a pack download that never answers), drops the
// load and sends "loadingError" with {url, text}, so every window waiting on it can close and
// the loader takes new loads. The desktop loader first tries a pack for a missing file.
// The clock (milliseconds, monotonic) only spaces the progress log lines.
class AssetLoader : public IAssetLoader {
public:
    static constexpr std::string_view LOG_NAME = "AssetLoader";
    static constexpr double LOAD_LIMIT_SECONDS = 60;
    using Clock = std::function<std::int64_t()>;

    AssetLoader(Scheduler& scheduler, IRenderBackend* backend, std::string mainNetworkURL = {}, Clock clock = {});
    ~AssetLoader() override;

    AssetManager& core() override { return *_core; }

    const Value* getObject(std::string_view name) const override { return _core->getObject(name); }
    const std::string* getXML(std::string_view name) const override { return _core->getXml(name); }
    TexturePtr getTexture(std::string_view name) const override { return _core->getTexture(name); }
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const override;
    const AssetManager::Bytes* getByteArray(std::string_view name) const override { return _core->getByteArray(name); }
    std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view name) const override {
        return _core->getTextureAtlas(name);
    }
    // Textures are shared: "disposing" drops the loader's hold, and the pixels go once no image
    // or atlas draws from them any more.
    void removeTexture(std::string_view name, bool dispose = true) override;
    void removeObject(std::string_view name) override { _core->removeObject(name); }

    void init() override {}
    void addToQueue(bool trackProgress, const std::vector<std::string>& paths) override;
    std::string enqueueWithName(bool trackProgress, const std::string& asset, std::optional<std::string> name = std::nullopt,
                                std::optional<TextureOptions> options = std::nullopt, bool fullPath = false,
                                std::string elementType = {}) override;
    void loadQueue(std::vector<AssetQueueElement> elements = {}) override;

    std::shared_ptr<ISoundSource> getSoundInst(std::string_view, std::optional<std::string>) override { return nullptr; }
    std::vector<std::string> getFilesInDirectory(const std::string&) override { return {}; }

    bool inProgress() const { return _inProgress; }
    // Starts decoding textures that a load will soon queue, named as enqueueWithName takes them.
    void prefetchTextures(const std::vector<std::string>& assets);
    virtual std::string logName() const { return std::string(LOG_NAME); }

protected:
    // Where a queued path is read from; the base takes it as it is.
    virtual std::string resolveQueuedPath(const std::string& path) { return _mainNetworkURL + path; }
    virtual std::string resolveNamedAsset(const std::string& asset, bool) { return asset; }
    // The file a prefetch reads for an asset; none when it must not be read ahead.
    virtual std::optional<std::string> prefetchFile(const std::string& asset) { return resolveNamedAsset(asset, false); }
    // The asset manager could not load url.
    virtual void onLoadError(const std::string& url, const std::string& text);
    // True while a load is kept aside for a pack download; completion waits for it.
    virtual bool hasSavedQueue() const { return false; }
    void onProgress(double ratio);
    // Drops the load in work and announces its failure; the loader takes new loads again.
    void failLoad(const std::string& url, const std::string& text);
    // The load is given up: what a subclass keeps aside for it goes too.
    virtual void onLoadAbandoned() {}
    // The file the load waits on.
    virtual std::string waitingUrl() const;
    // (Re)starts the count towards the limit; every step of a load calls it.
    void armLimit();

    Scheduler& _scheduler;
    std::unique_ptr<AssetManager> _core;
    std::string _mainNetworkURL;
    bool _trackProgress = false;
    bool _inProgress = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

private:
    void complete();

    Clock _clock;
    std::int64_t _lastProgressLog = 0;
    SchedulerId _completion = 0;
    SchedulerId _emptyProgress = 0;
    SchedulerId _limit = 0;
    ListenerId _ioListener = 0;
    ListenerId _parseListener = 0;
};

} // namespace wsp
