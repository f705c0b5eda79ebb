/*
 * Checks that a DisposableResource releases what it was created for, does so once, and matches
 * prefixes against its name. Resources come from factory functions, and dispose is given the
 * loader to release from: named resources are removed through that loader, while a library
 * resource disposes the library it holds. RecordingLoader and CountingLibrary note those calls, so
 * the tests compare what was released instead of loading real assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/Library.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/DisposableResource.h"

namespace wsp {
namespace {

// Records what is removed; nothing else is used.
class RecordingLoader : public IAssetLoader {
public:
    // Textures and objects share one list, so the order between the two kinds is checked as well.
    std::vector<std::string> removed;

    // A reference has to refer to something and there is no AssetManager here, so an unexpected
    // call ends the program instead of returning nonsense.
    AssetManager& core() override { std::abort(); }
    const Value* getObject(std::string_view) const override { return nullptr; }
    const std::string* getXML(std::string_view) const override { return nullptr; }
    TexturePtr getTexture(std::string_view) const override { return nullptr; }
    std::vector<TexturePtr> getTextures(std::string_view) const override { return {}; }
    const AssetManager::Bytes* getByteArray(std::string_view) const override { return nullptr; }
    std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view) const override { return nullptr; }
    // Copies the name, because a string_view may point to text that is gone once the call returns.
    // The kind is put in front to tell a texture from an object with the same name.
    void removeTexture(std::string_view name, bool) override { removed.push_back("texture " + std::string(name)); }
    void removeObject(std::string_view name) override { removed.push_back("object " + std::string(name)); }
    void init() override {}
    void addToQueue(bool, const std::vector<std::string>&) override {}
    std::string enqueueWithName(bool, const std::string&, std::optional<std::string>, std::optional<TextureOptions>,
                                bool, std::string) override {
        return {};
    }
    void loadQueue(std::vector<AssetQueueElement>) override {}
    std::shared_ptr<ISoundSource> getSoundInst(std::string_view, std::optional<std::string>) override { return nullptr; }
    std::vector<std::string> getFilesInDirectory(const std::string&) override { return {}; }
};

// Counts dispose calls. The create functions give null and the symbol lists are empty, as the
// tests need nothing from inside a library; getSymbolCreator returns a reference and so aborts.
class CountingLibrary : public Library {
public:
    int disposed = 0;
    std::vector<std::string> movieSymbols() const override { return {}; }
    std::vector<std::string> imageSymbols() const override { return {}; }
    bool isNamespaced() const override { return false; }
    const SymbolCreator& getSymbolCreator(const std::string&) const override { std::abort(); }
    std::shared_ptr<Movie> createMovie(const std::string&) override { return nullptr; }
    std::shared_ptr<Image> createImage(const std::string&) override { return nullptr; }
    TexturePtr getImageTexture(const std::string&) override { return nullptr; }
    DisplayObjectPtr createDisplayObject(const std::string&) override { return nullptr; }
    void dispose() override { ++disposed; }
};

TEST(DisposableResource, EachTypeReleasesWhatItNames) {
    RecordingLoader loader;
    auto atlas = DisposableResource::createForAtlas("event_halloween_atlas", "halloween");
    auto animation = DisposableResource::createForAnimationAtlas("halloween_fx", "halloween");
    atlas.dispose(loader);
    animation.dispose(loader);
    animation.dispose(loader); // released once
    // The three dispose calls leave four entries, two for each resource, texture first. An atlas's
    // object has the same name as its texture, while that of an animation atlas adds _config:
    // halloween_fx and halloween_fx_config. The tag halloween plays no part in what is removed.
    EXPECT_EQ(loader.removed, (std::vector<std::string>{"texture event_halloween_atlas", "object event_halloween_atlas",
                                                        "texture halloween_fx", "object halloween_fx_config"}));

    // The test keeps its own pointer, so the counter can still be read after the resource has let
    // go of the library.
    auto library = std::make_shared<CountingLibrary>();
    auto tagged = DisposableResource::createForLibraryAsset(library, "halloween");
    EXPECT_EQ(tagged.type, DisposableResource::TYPE_ANIMATION_LIBRARY);
    tagged.dispose(loader);
    tagged.dispose(loader);
    EXPECT_EQ(library->disposed, 1);
    // Still the four entries from above: a library resource is released through the library itself
    // and asks the loader for nothing.
    EXPECT_EQ(loader.removed.size(), 4u);
}

TEST(DisposableResource, PrefixMatchesAnywhereInNamedResourcesOnly) {
    // In event_halloween_fx the text event_ is found at position 0 and halloween at 6, and both
    // count; easter occurs nowhere.
    const auto atlas = DisposableResource::createForAnimationAtlas("event_halloween_fx", "tag");
    EXPECT_TRUE(atlas.checkPreffix("event_"));
    EXPECT_TRUE(atlas.checkPreffix("halloween")); // not only at the start
    EXPECT_FALSE(atlas.checkPreffix("easter"));
    // This resource was created from a library object instead of a name, so there is nothing a
    // prefix could match.
    const auto library = DisposableResource::createForLibraryAsset(std::make_shared<CountingLibrary>(), "tag");
    EXPECT_FALSE(library.checkPreffix(""));
}

} // namespace
} // namespace wsp
