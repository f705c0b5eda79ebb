#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetManager.h"
#include "core/sound/ISoundSource.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

// The asset queue and its lookups by name, as every part of the game reaches it. A name is the
// one an asset was queued under, by default the file name without folder and extension. Sends
// "loadingProgress" (the ratio as data, only when something queued asked for progress) and
// "loadingComplete" (0.1 s after a queue is done; loads ending close together send one) or
// "loadingError" (the load ended without its files; no completion follows for it).
// The loader may go before the windows that wait on it: they listen through `AssetLoadWait`,
// which reads `lifetime()` and never touches a loader that is gone.
class IAssetLoader : public EventDispatcher {
public:
    // Expires when the loader is destroyed.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

    virtual AssetManager& core() = 0;

    virtual const Value* getObject(std::string_view name) const = 0;
    virtual const std::string* getXML(std::string_view name) const = 0;
    virtual TexturePtr getTexture(std::string_view name) const = 0;
    // Sorted by name without regard to case.
    virtual std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const = 0;
    virtual const AssetManager::Bytes* getByteArray(std::string_view name) const = 0;
    virtual std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view name) const = 0;
    virtual void removeTexture(std::string_view name, bool dispose = true) = 0;
    virtual void removeObject(std::string_view name) = 0;

    virtual void init() = 0;
    virtual void addToQueue(bool trackProgress, const std::vector<std::string>& paths) = 0;
    virtual std::string enqueueWithName(bool trackProgress, const std::string& asset,
                                        std::optional<std::string> name = std::nullopt,
                                        std::optional<TextureOptions> options = std::nullopt, bool fullPath = false,
                                        std::string elementType = {}) = 0;
    virtual void loadQueue(std::vector<AssetQueueElement> elements = {}) = 0;

    // The type ("music" or "effect") changes nothing; no path gives none.
    virtual std::shared_ptr<ISoundSource> getSoundInst(std::string_view type, std::optional<std::string> path) = 0;
    virtual std::vector<std::string> getFilesInDirectory(const std::string& folder) = 0;

private:
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

} // namespace wsp
