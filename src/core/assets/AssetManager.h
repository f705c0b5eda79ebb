#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetQueueElement.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/IRenderBackend.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {

class IRenderBackend;
class Scheduler;

// The store of loaded assets and its queue: files become data objects (".json"), XML (".xml"),
// textures (".png", and ".atf" names, which resolve to the PNG of the same base name) or bytes.
// A kept XML whose root is a texture atlas becomes an atlas over the texture of its image once
// both are loaded; the XML stays readable under its name. An element of type "font" is a bitmap
// font's metrics (JSON), which becomes the font once the texture of the same name is loaded too;
// metrics that do not fit their texture are logged and skipped. Assets are named by the file name
// without folder and extension unless queued with a name.
//
// Loading runs one element per scheduler pass, so a long queue is spread over frames and every
// step of a test is exact; with a frame budget it runs elements until the budget is spent
// (always at least one), so a paced 60 Hz window does not wait a frame per file. A failed element stops the load and sends "ioError" (a missing or
// unreadable file) or "parseError" (bad JSON, XML or PNG) with {url, text}; the queue and the
// index stay as they were, so a caller can resume at that element.
// Without a render backend, textures get the image's size but no pixels (tests, tools).
// The pictures of the run's next few texture elements are decoded ahead on worker threads, so a
// pass uploads instead of decoding; each element still lands in its own pass, in queue order.
// What is decoded ahead is bounded in bytes, so no more than a few pictures wait in memory.
// A caller that knows the pictures of a load to come can have them decoded before it is queued.
// Two files of the same bytes (one picture under two names) share one upload while it lives.
class AssetManager : public EventDispatcher {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* PARSE_ERROR = "parseError";

    using Progress = std::function<void(double ratio)>;
    using Bytes = std::vector<std::uint8_t>;

    AssetManager(Scheduler& scheduler, IRenderBackend* backend);
    ~AssetManager() override;

    // The default name of a file: its file name without folder and extension.
    static std::string nameOf(std::string_view url);

    void enqueue(const std::string& url);
    // Returns the name the asset is queued under.
    std::string enqueueWithName(const std::string& url, std::optional<std::string> name = std::nullopt,
                                std::optional<TextureOptions> options = std::nullopt, std::string type = {});
    const std::vector<AssetQueueElement>& queue() const { return _queue; }
    // The element in work (or last worked on).
    std::size_t currentIndex() const { return _index; }
    void setCurrentIndex(std::size_t index) { _index = index; }
    void purgeQueue();
    bool isLoading() const { return _loading; }

    // Loads the queue from the current index to its present end; the ratio reaches 1 with the
    // last of those elements. Elements queued meanwhile wait for the next call.
    void loadQueue(Progress onProgress);
    // Milliseconds of loading per scheduler pass, timed by `clock` (milliseconds); 0 or no
    // clock: one element per pass.
    void setFrameBudget(std::int64_t milliseconds, std::function<std::int64_t()> clock);
    std::int64_t frameBudget() const { return _budget; }
    // Starts decoding the pictures of these texture files now, for a load about to queue them;
    // that load takes the started decodes instead of decoding again, and what the next load to
    // end has not taken is dropped. Files that are missing or no PNG are left to the load.
    void prefetch(const std::vector<std::string>& urls);
    std::size_t prefetched() const { return _prefetched.size(); }
    // Replaces the queue with the list and loads it from the current index.
    void loadQueue(std::vector<AssetQueueElement> elements, Progress onProgress);

    const Value* getObject(std::string_view name) const;
    const std::string* getXml(std::string_view name) const;
    TexturePtr getTexture(std::string_view name) const;
    std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view name) const;
    const Bytes* getByteArray(std::string_view name) const;
    // Null for a font that is not loaded (or whose metrics were refused).
    BitmapFontPtr getFont(std::string_view name) const;
    // Own textures and atlas regions whose names begin with the prefix, in no set order.
    std::vector<std::pair<std::string, TexturePtr>> getTexturesWithPrefix(std::string_view prefix) const;

    void addObject(const std::string& name, Value object);
    void addTexture(const std::string& name, TexturePtr texture);
    void addXml(const std::string& name, std::string xml);
    void addFont(const std::string& name, BitmapFontPtr font);
    // Atlases drawn from a removed texture keep drawing: textures are shared, never freed under
    // an image that uses them.
    void removeTexture(std::string_view name);
    void removeObject(std::string_view name);
    void removeXml(std::string_view name);
    void removeTextureAtlas(std::string_view name);

    bool keepAtlasXmls = true;
    double scaleFactor = 1.0;
    bool useMipMaps = false;

private:
    void step();
    // Loads the next element; true when the run goes on and nobody restarted it meanwhile.
    bool stepOne();
    // Reads one element; an error message names what went wrong.
    bool loadElement(const AssetQueueElement& element, std::string& error, bool& parseFailure);
    // Starts decodes of the texture elements after the current one, within the bounds.
    void decodeAhead();
    struct Decoded {
        PixelImage image;
        std::string error;
        bool missing = false;
        std::uint64_t digest = 0; // of the file's bytes
    };
    static Decoded decode(const std::filesystem::path& file);
    // Decodes on a thread of its own, which frees what the decoder kept for that thread.
    static std::future<Decoded> decodeOnAThread(const std::filesystem::path& file);
    // The picture of the current element: decoded ahead, or now.
    Decoded takeDecoded(const std::filesystem::path& file);
    // The live upload of a file of the same bytes, at the same scale; null when there is none.
    TexturePtr sameUpload(const Decoded& decoded, const std::filesystem::path& file, double scale) const;
    void buildAtlases();
    void buildFonts();
    void fail(const char* type, const std::string& url, const std::string& text);

    Scheduler& _scheduler;
    IRenderBackend* _backend;
    std::vector<AssetQueueElement> _queue;
    std::size_t _index = 0;
    std::size_t _runEnd = 0;
    std::size_t _runStart = 0;
    bool _loading = false;
    SchedulerId _pending = 0;
    std::int64_t _budget = 0;
    std::function<std::int64_t()> _clock;
    Progress _onProgress;
    std::map<std::string, Value, std::less<>> _objects;
    std::map<std::string, std::string, std::less<>> _xmls;
    std::map<std::string, TexturePtr, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<const TextureAtlas>, std::less<>> _atlases;
    std::map<std::string, Bytes, std::less<>> _bytes;
    std::vector<std::string> _atlasCandidates; // XML names that may still become atlases
    std::map<std::string, std::string, std::less<>> _fontMetrics; // fonts waiting for their texture
    std::map<std::string, BitmapFontPtr, std::less<>> _fonts;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    struct Ahead {
        std::size_t index;
        std::filesystem::path file;
        std::uint64_t bytes; // of the decoded picture, from the file's header
        std::future<Decoded> decoded;
    };
    std::deque<Ahead> _ahead; // in queue order; a decode that is dropped is waited for
    struct Prefetched {
        std::filesystem::path file;
        std::uint64_t bytes;
        std::future<Decoded> decoded;
    };
    std::deque<Prefetched> _prefetched;
    // The started decode of the file, taken from the prefetched ones; invalid when there is none.
    std::future<Decoded> takePrefetched(const std::filesystem::path& file);
    struct Upload {
        std::filesystem::path file;
        double scale;
        std::weak_ptr<const Texture> texture;
    };
    std::multimap<std::uint64_t, Upload> _uploads; // by the digest of the file's bytes
};

} // namespace wsp
