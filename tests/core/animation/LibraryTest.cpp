/*
 * Tests how animation libraries are read from JSON and turned into images and movies. The first
 * tests parse descriptions into molds and check required fields, defaults, the choice of texture
 * group and the label tables. The later ones use AnimationFixture, which puts a config and an
 * atlas into a loader and builds a LibraryAssetManager on them, and then request symbols by name.
 * The last test follows the ownership of the atlas with a backend that counts releases.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "AnimationFixture.h"
#include "core/animation/Movie.h"
#include "platform/display/Image.h"

namespace wsp {
namespace {

using test::AnimationFixture;
using test::kHero;
using test::libraryJson;

// Returns the exception's text, or "no error" when nothing was thrown, so a missing throw shows up
// as a plain text mismatch. Exceptions not derived from std::exception pass through.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(LibraryMold, MissingRequiredFieldsNameTheKeyAndTheObject) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The message quotes the object that lacks the field, not the whole document: a keyframe
    // without 'duration' is shown as {"index":0}. In the last row the first keyframe covers frames
    // 4 and 5, so the next one may not start at 1.
    const Case cases[] = {
        {R"({"movies":[],"textureGroups":[]})", R"(Required field 'md5' not present in {"movies":[],"textureGroups":[]})"},
        {R"({"md5":1,"textureGroups":[]})", R"(Required field 'movies' not present in {"md5":1,"textureGroups":[]})"},
        {R"({"md5":1,"movies":[{"layers":[]}],"textureGroups":[]})", R"(Required field 'id' not present in {"layers":[]})"},
        {R"({"md5":1,"movies":[{"id":"m","layers":[{"name":"a","keyframes":[{"index":0}]}]}],"textureGroups":[]})",
         R"(Required field 'duration' not present in {"index":0})"},
        {R"({"md5":1,"movies":[],"textureGroups":[{"atlases":[]}]})", R"(Required field 'scaleFactor' not present in {"atlases":[]})"},
        {R"({"md5":1,"movies":[],"textureGroups":[{"scaleFactor":1,"atlases":[{"file":"a","textures":[{"symbol":"s","rect":[0,0,1,1]}]}]}]})",
         R"(Required field 'origin' not present in {"symbol":"s","rect":[0,0,1,1]})"},
        // Frames are counted from keyframes: negative, empty or overlapping ones are refused.
        {R"({"md5":1,"movies":[{"id":"m","layers":[{"name":"a","keyframes":[{"index":-1,"duration":1}]}]}],"textureGroups":[]})",
         R"(Invalid keyframe field 'index' in {"index":-1,"duration":1})"},
        {R"({"md5":1,"movies":[{"id":"m","layers":[{"name":"a","keyframes":[{"index":0,"duration":0}]}]}],"textureGroups":[]})",
         R"(Invalid keyframe field 'duration' in {"index":0,"duration":0})"},
        {R"({"md5":1,"movies":[{"id":"m","layers":[{"name":"a","keyframes":[{"index":4,"duration":2},{"index":1,"duration":1}]}]}],"textureGroups":[]})",
         "Keyframes overlap or are out of order in layer 'a'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { LibraryMold::fromJSON(Value::parseJson(c.json)); }), c.error) << c.json;
    }
}

TEST(LibraryMold, ReadsDefaultsAndFlags) {
    const LibraryMold mold = LibraryMold::fromJSON(Value::parseJson(R"({"md5":"m","frameRate":24,"isNamespaced":"true",
        "movies":[{"id":"m","layers":[{"name":"a","flipbook":false,"keyframes":[{"index":0,"duration":3}]}]}],"textureGroups":[]})"));
    // The mold does not take these two from the description: it says 24 and the string "true",
    // while 30 and false are expected.
    EXPECT_EQ(mold.frameRate, 30);
    EXPECT_FALSE(mold.isNamespaced);
    // The description has no texture format, so this is the default.
    EXPECT_EQ(mold.textureFormat, "png");
    const LayerMold& layer = mold.movies[0].layers[0];
    EXPECT_TRUE(layer.flipbook); // the key's presence counts, not its value
    const KeyframeMold& k = layer.keyframes[0];
    // The keyframe gives only index and duration; the values checked from here on are what absent
    // fields turn into.
    EXPECT_FALSE(k.ref.has_value());
    EXPECT_EQ(k.scaleX, 1);
    EXPECT_EQ(k.alpha, 1);
    EXPECT_TRUE(k.visible);
    EXPECT_TRUE(k.tweened);
    EXPECT_EQ(k.ease, 0);
    EXPECT_TRUE(mold.movies[0].flipbook());
}

TEST(LibraryMold, TextureGroupByTruncatedScaleFactor) {
    struct Case {
        std::vector<int> groups;
        int factor;
        int chosen;
    };
    // The rows fit one rule: take the largest group not above the factor, or the smallest group if
    // all are above it. For factor 3, groups 1, 2 and 4 give 2; for factor 1, groups 4 and 2 give
    // 2. The order of the list does not matter.
    const Case cases[] = {{{2, 1}, 1, 1}, {{1, 2}, 2, 2}, {{4, 2}, 1, 2}, {{1, 2, 4}, 3, 2}};
    for (const Case& c : cases) {
        LibraryMold mold;
        // The groups have no atlases, since the choice rests on the scale factor alone.
        for (int f : c.groups) mold.textureGroups.push_back(TextureGroupMold{f, {}});
        EXPECT_EQ(mold.bestTextureGroupForScaleFactor(c.factor)->scaleFactor, c.chosen) << c.factor;
    }
    AnimationFixture fixture;
    // 1.9 truncates to 1: the group of factor 1 places "dot" 8 wide, the group of 2 would place it 2 wide.
    const std::string json = R"({"md5":"x","movies":[],"textureGroups":[
        {"scaleFactor":2,"atlases":[{"file":"a","textures":[{"symbol":"dot","rect":[0,0,2,2],"origin":[0,0]}]}]},
        {"scaleFactor":1,"atlases":[{"file":"a","textures":[{"symbol":"dot","rect":[0,0,8,8],"origin":[0,0]}]}]}]})";
    // The two bundle names keep the configs apart in the one loader. The width of the texture
    // tells which group was used.
    EXPECT_EQ(fixture.library(json, "a", 1.9)->getImageTexture("dot")->width(), 8);
    EXPECT_EQ(fixture.library(json, "b", 2.0)->getImageTexture("dot")->width(), 2);
}

TEST(LibraryMold, LabelTables) {
    struct Case {
        const char* movie;
        std::vector<std::pair<int, std::vector<std::string>>> lists; // frames with a list
        int frames;
    };
    // "hero" has two keyframes of five frames, so ten in all, and the end marker falls on frame 9.
    // In the second movie frame 0 is also the last one: the marker comes first, then the labels in
    // layer order.
    const Case cases[] = {
        {kHero, {{0, {"idle"}}, {5, {"jump"}}, {9, {MovieMold::LAST_FRAME}}}, 10},
        {R"({"id":"one","layers":[{"name":"a","keyframes":[{"index":0,"duration":1,"label":"x"}]},
            {"name":"b","keyframes":[{"index":0,"duration":1,"label":"y"}]}]})",
         {{0, {MovieMold::LAST_FRAME, "x", "y"}}}, 1},
    };
    for (const Case& c : cases) {
        MovieMold mold = MovieMold::fromJSON(Value::parseJson(c.movie));
        // The label table is filled in a step of its own after parsing.
        mold.fillLabels();
        // The loop below indexes the table up to this count, so a wrong size has to end the test
        // here.
        ASSERT_EQ(static_cast<int>(mold.labels.size()), c.frames);
        std::vector<std::pair<int, std::vector<std::string>>> lists;
        for (int f = 0; f < c.frames; ++f) {
            // A frame without labels has an unset entry and is left out, which keeps the expected
            // lists short.
            if (mold.labels[static_cast<std::size_t>(f)]) lists.emplace_back(f, *mold.labels[static_cast<std::size_t>(f)]);
        }
        EXPECT_EQ(lists, c.lists) << mold.id;
    }
}

TEST(Library, MakesSymbolsAndRefusesWrongRequests) {
    AnimationFixture fixture;
    // The second movie takes the id "bar" on purpose, which libraryJson() also gives to an image.
    auto library = fixture.library(libraryJson(std::string(kHero) + R"(,{"id":"bar","layers":[{"name":"a","keyframes":[{"index":0,"duration":1,"ref":"dot"}]}]})"));
    EXPECT_FALSE(library->isNamespaced());
    auto movies = library->movieSymbols();
    // Sorted so that the test does not depend on the order in which the library lists its movies.
    std::sort(movies.begin(), movies.end());
    EXPECT_EQ(movies, std::vector<std::string>({"bar", "hero"})); // a movie replaces the image of its id
    EXPECT_EQ(library->imageSymbols(), std::vector<std::string>({"dot"}));
    // "dot" is an image, so this call answers whether a symbol of any kind has that id.
    EXPECT_TRUE(library->checkMovieExists("dot"));
    EXPECT_FALSE(library->checkMovieExists("nope"));

    auto a = library->createImage("dot");
    auto b = library->createImage("dot");
    // Each call makes a new image, so changing one does not affect the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture(), b->texture()); // one shared texture per symbol
    EXPECT_EQ(a->name(), "dot");
    EXPECT_NE(library->createMovie("hero"), library->createMovie("hero"));

    EXPECT_EQ(errorOf([&] { library->createImage("nope"); }), "No such id 'nope'");
    EXPECT_EQ(errorOf([&] { library->createDisplayObject("nope"); }), "No such id 'nope'");
    EXPECT_EQ(errorOf([&] { library->createImage("hero"); }), "hero is not an Image");
    EXPECT_EQ(errorOf([&] { library->getImageTexture("hero"); }), "hero is not an Image");
    // Asking for an image as a movie fails by type, not with a text like the one for the reverse
    // case.
    EXPECT_THROW(library->createMovie("dot"), std::bad_cast);
}

TEST(Library, BadBundlesGiveClearErrors) {
    AnimationFixture fixture;
    EXPECT_EQ(errorOf([&] { LibraryAssetManager(fixture.loader, "absent"); }), "animation config absent_config null");
    // Only the config is added. The config is looked up before the texture, so this gets past the
    // first check and reaches the second.
    fixture.loader.core().addObject("notex_config", Value::parseJson(libraryJson("")));
    EXPECT_EQ(errorOf([&] { LibraryAssetManager(fixture.loader, "notex"); }), "animation texture notex null");
    // The only frame of "a" shows "b", whose only frame shows "a". The library itself is still
    // built; here and in the two cases below, the error comes only when the movie is requested.
    auto loop = fixture.library(libraryJson(R"({"id":"a","layers":[{"name":"l","keyframes":[{"index":0,"duration":1,"ref":"b"}]}]},
        {"id":"b","layers":[{"name":"l","keyframes":[{"index":0,"duration":1,"ref":"a"}]}]})"), "loop");
    EXPECT_EQ(errorOf([&] { loop->createMovie("a"); }), "Movie 'a' contains itself");
    auto empty = fixture.library(libraryJson(R"({"id":"e","layers":[]})"), "empty");
    EXPECT_EQ(errorOf([&] { empty->createMovie("e"); }), "Movie 'e' has no frames or no label table");
    auto missingRef = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"l","keyframes":[{"index":0,"duration":1,"ref":"ghost"}]}]})"), "ref");
    EXPECT_EQ(errorOf([&] { missingRef->createMovie("m"); }), "No such id 'ghost'");
}

TEST(Library, OddlyTypedDescriptionsAreRefusedOrReadSafely) {
    const char* movies[] = {
        R"({"id":"m","layers":"not a list"})",
        R"({"id":"m","layers":[{"name":"a","keyframes":5}]})",
        R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":"3","duration":1}]}]})",
        R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":0.5,"duration":1}]}]})",
        R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":0,"duration":1,"ref":7,"loc":"x","scale":[],"alpha":"?"}]}]})",
        R"({"id":7,"layers":[{"name":null,"keyframes":[{"index":0,"duration":2,"label":["x"]}]}]})",
    };
    // Either outcome passes: the movie is made and can be played, or a std::runtime_error with a
    // text is thrown. Any other exception type is not caught here and fails the test.
    for (const char* movie : movies) {
        SCOPED_TRACE(movie);
        // A new fixture per description, so nothing is left in the loader from the round before.
        AnimationFixture fixture;
        try {
            auto library = fixture.library(libraryJson(movie));
            // Ids are taken from the library, since a description such as "id":7 does not say what
            // text it is filed under.
            for (const std::string& id : library->movieSymbols()) {
                auto made = library->createMovie(id);
                made->advanceTime(0);
                // Frames count from 0, so this is the last one. Jumping there exercises the frame
                // data as well as its loading.
                made->goTo(made->numFrames() - 1);
            }
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

// Counts uploads and releases of the atlas.
class CountingBackend : public IRenderBackend {
public:
    int destroyed = 0;
    std::string name() const override { return "counting"; }
    int pixelWidth() const override { return 1; }
    int pixelHeight() const override { return 1; }
    // The fixed id lets the test recognise the atlas later through backendId().
    TextureId createTexture(const PixelImage&) override { return 7; }
    void destroyTexture(TextureId) override { ++destroyed; }
    void beginFrame(std::uint32_t) override {}
    void setClip(std::optional<ClipRect>) override {}
    void drawTriangles(TextureId, BlendMode, std::span<const Vertex>, std::span<const int>) override {}
    void endFrame() override {}
    PixelImage readPixels() override { return {}; }
    FrameStats lastFrameStats() const override { return {}; }
};

TEST(Library, DisposeLeavesTheAtlasToTheImagesStillDrawingFromIt) {
    // Declared outside the inner block, because textures call destroyTexture() on it when they are
    // released, and the count is read once more after the fixture is gone.
    CountingBackend backend;
    // Four bytes per pixel: 64 * 64 * 4 = 16384, all set to 255.
    PixelImage pixels{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
    {
        AnimationFixture fixture(Texture::fromImage(backend, pixels));
        auto library = fixture.library(libraryJson(kHero));
        // Otherwise the fixture's own reference would keep the atlas alive and the count would
        // stay 0 after the last reset below.
        fixture.dropAtlas();
        auto image = library->createImage("dot");
        auto movie = library->createMovie("hero");
        library->dispose();
        // dispose() removes both entries from the loader, so from here only the image and the
        // movie hold the atlas.
        EXPECT_EQ(fixture.loader.getTexture("lib"), nullptr);
        EXPECT_EQ(fixture.loader.getObject("lib_config"), nullptr);
        EXPECT_EQ(backend.destroyed, 0); // still drawn by the image and the movie
        EXPECT_EQ(image->texture()->backendId(), 7u);
        image.reset();
        // The movie shows "dot" too, so it still holds the atlas after the image is gone.
        EXPECT_EQ(backend.destroyed, 0);
        movie.reset();
        EXPECT_EQ(backend.destroyed, 1); // released once, by the last holder
    }
    // Destroying the library and the fixture must not release the atlas a second time.
    EXPECT_EQ(backend.destroyed, 1);
}

} // namespace
} // namespace wsp
