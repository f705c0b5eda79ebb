#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wsp {

// What the asset loader needs of the expansion packs: which files they hold, which packs are
// installed, and a forced download of the first needed pack that calls back once it is installed.
class IExpansionPackLoader {
public:
    virtual ~IExpansionPackLoader() = default;
    virtual bool isFileInPack(const std::string& path) const = 0;
    virtual std::string getFilePackID(const std::string& path) const = 0;
    virtual bool isPackLoaded(const std::string& packId) const = 0;
    virtual void needPack(const std::string& packId) = 0;
    // Still waiting to be installed: marked needed and not installed since.
    virtual bool isPackNeeded(const std::string& packId) const = 0;
    // No pack: the first needed one.
    virtual void downloadExpansionPack(const std::optional<std::string>& packId, std::function<void()> onSuccess,
                                       bool force) = 0;
};

} // namespace wsp
