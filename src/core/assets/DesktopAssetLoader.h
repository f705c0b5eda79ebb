#pragma once

#include <exception>
#include <functional>
#include <set>
#include <string>

#include "core/assets/AssetLoader.h"
#include "platform/files/Folders.h"

namespace wsp {

class IExpansionPackLoader;
class IProgressController;
class ISoundBackend;

// The loader of the game: where each file is read from (the installed data update in the storage
// folder "soft_update" first, an expansion pack next, the application folder last), folder
// listings, sounds, and the fallback that installs a missing pack file's pack and resumes the load
// at that file. A file that no pack holds and that cannot be loaded is reported, as a runtime
// error naming the file, to the error sink (the uncaught-error hook in the game); that load stops
// and is dropped with "loadingError" instead of a completion, and the loader takes new loads
// again. A pack that does not come within the loader's limit ends the load the same way.
//
// A file that is still missing once its own pack has been installed during the load is not in
// that pack at all: it is reported like a file of no pack instead of fetching packs for ever.
//
// Unlike the shipped loader, a sound file that cannot be read is announced ("ioError") so that
// whoever waits for it can go on.
class DesktopAssetLoader : public AssetLoader {
public:
    static constexpr const char* SOFT_UPDATE_FOLDER = "soft_update";
    static constexpr const char* EXPANSION_FOLDER = "expansion";
    using ErrorSink = std::function<void(std::exception_ptr)>;

    // Packs, sounds, progress and the error sink are optional.
    DesktopAssetLoader(Scheduler& scheduler, IRenderBackend* backend, Folders folders, std::string mainNetworkURL = {},
                       IExpansionPackLoader* packs = nullptr, ISoundBackend* sounds = nullptr,
                       IProgressController* progress = nullptr, ErrorSink errors = {}, Clock clock = {});

    void init() override;
    void loadQueue(std::vector<AssetQueueElement> elements = {}) override;
    std::shared_ptr<ISoundSource> getSoundInst(std::string_view type, std::optional<std::string> path) override;
    std::vector<std::string> getFilesInDirectory(const std::string& folder) override;

    std::string logName() const override { return "DesktopAssetLoader"; }
    // Another source of pack files than the one given at construction (a test's pack that never
    // comes); it must outlive the loader or be replaced first.
    void setExpansionPacks(IExpansionPackLoader* packs) { _packs = packs; }

protected:
    std::string resolveQueuedPath(const std::string& path) override;
    std::string resolveNamedAsset(const std::string& asset, bool fullPath) override;
    std::optional<std::string> prefetchFile(const std::string& asset) override;
    void onLoadError(const std::string& url, const std::string& text) override;
    bool hasSavedQueue() const override { return !_savedQueue.empty(); }
    void onLoadAbandoned() override;
    std::string waitingUrl() const override {
        return _savedIndex < _savedQueue.size() ? _savedQueue[_savedIndex].url : AssetLoader::waitingUrl();
    }

private:
    std::filesystem::path softUpdateFolder() const;
    std::filesystem::path expansionFolder() const;
    // The file of the data update or of a pack for relative, or none.
    std::optional<std::string> fromUpdateOrPack(const std::string& relative);
    void resume();
    void reportMissing(const std::string& url, const std::string& text);

    Folders _folders;
    IExpansionPackLoader* _packs;
    ISoundBackend* _sounds;
    IProgressController* _progress;
    ErrorSink _errors;
    std::vector<AssetQueueElement> _savedQueue;
    std::size_t _savedIndex = 0;
    std::string _fallbackPack;
    std::set<std::string> _installedThisLoad;
    bool _resuming = false;
    // Tells the answer of the pack download of the present fallback from a late one.
    int _fallbackGeneration = 0;
};

} // namespace wsp
