#pragma once

#include <memory>
#include <string>

namespace wsp {

class LibraryAssetManager;

// What the events controller asks of the manager of the events' pictures and animations, every
// resource named by a prefix and an event's shared ident. Callers run the loader's queue
// themselves; a library not made is answered as none.
class IEventsResourcesManager {
public:
    static constexpr const char* ANIMLIBRARY_PREFFIX_MAGICTIME = "magictime_";
    static constexpr const char* ANIMLIBRARY_PREFFIX_GUI = "event_gui_";

    virtual ~IEventsResourcesManager() = default;

    // Queues the library's files when the loader lacks them; true when it queued anything.
    virtual bool loadAnimation(const std::string& sharedIdent, const std::string& prefix) = 0;
    // Makes the library once; a second call keeps the first.
    virtual void instantiateAnimationLibrary(const std::string& sharedIdent, const std::string& prefix) = 0;
    virtual std::shared_ptr<LibraryAssetManager> getAnimationLibrary(const std::string& sharedIdent,
                                                                     const std::string& prefix) const = 0;
    virtual void loadGuiAtlas(const std::string& sharedIdent) = 0;
    virtual void disposeGuiAtlas(const std::string& sharedIdent) = 0;
    virtual void disposeAnimationLibrary(const std::string& sharedIdent, const std::string& prefix) = 0;
};

} // namespace wsp
