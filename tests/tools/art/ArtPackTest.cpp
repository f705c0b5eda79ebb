// The generated art as the game reads it: every atlas through TextureAtlas, every animation
// library through LibraryAssetManager, with the names the board, the windows and the bonus
// phase ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "core/animation/LibraryAssetManager.h"
#include "core/animation/Movie.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/texture/TextureAtlas.h"

namespace fs = std::filesystem;
using namespace wsp;

namespace {

// Root of the generated art. Every path in these tests is built from this folder, so the build
// must define the macro as something a path can be made from, and the art must have been generated
// there before the tests run.
const fs::path kAssets = WISPENDALE_ASSET_DIR;

// Searches the whole tree below the folder. The suffix is compared with the end of the file name
// rather than with its extension, so "_config.json" picks out library configs and passes over
// other JSON files. A folder that does not exist makes the iterator throw, which fails the calling
// test.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes runs visit the files, and report
    // failures, in the same order on every machine.
    std::sort(found.begin(), found.end());
    return found;
}

// One animation library set up from its files on disk, without the game around it. The member
// order matters: the loader is built on the scheduler and the library on the loader, so they are
// declared in that order and destroyed in reverse.
struct LoadedLibrary {
    Scheduler scheduler;
    AssetLoader loader{scheduler, nullptr};
    PixelImage image;
    std::unique_ptr<LibraryAssetManager> library;
    Value config;

    // The bundle name is what remains of the file name once the suffix is cut off:
    // "gui_animations_config.json" has 26 characters, the suffix 12, so the first 14 give
    // "gui_animations". The file name must therefore end in "_config.json", and the PNG of the
    // same bundle must lie beside it.
    explicit LoadedLibrary(const fs::path& configFile) {
        const std::string name = configFile.filename().string();
        const std::string bundle = name.substr(0, name.size() - std::string_view("_config.json").size());
        config = Value::parseJson(Files::readText(configFile));
        image = loadPng((configFile.parent_path() / (bundle + ".png")).string());
        // Config and texture are registered before the manager is built, since the manager is
        // given only the loader and the bundle name. The two keys, the bundle with "_config" and
        // the bare bundle, have to agree with that name.
        loader.core().addObject(bundle + "_config", config);
        // The texture is created from the picture's size alone; the pixels stay in image, where
        // the tests read the real bounds.
        loader.core().addTexture(bundle, Texture::withSize(image.width, image.height));
        library = std::make_unique<LibraryAssetManager>(loader, bundle);
    }

    // Collects the labels of all frames of one movie into a single set, so a caller learns that a
    // label exists but not on which frame. Frames without labels are skipped. An unknown movie
    // gives an empty set, which makes every later contains() check fail instead of crashing.
    std::set<std::string> labels(const std::string& movie) const {
        std::set<std::string> out;
        for (const MovieMold& m : library->mold().movies) {
            if (m.id != movie) continue;
            for (const auto& frame : m.labels) {
                if (frame) out.insert(frame->begin(), frame->end());
            }
        }
        return out;
    }
};

// Puts back the suffix that the LoadedLibrary constructor cuts off, so tests can name a library by
// its bundle.
fs::path libraryFile(const std::string& folder, const std::string& bundle) { return kAssets / folder / (bundle + "_config.json"); }

} // namespace

TEST(ArtPack, EveryAtlasParsesAndEveryRegionLiesOnItsImage) {
    // The start-up atlases and those loaded when their window or event needs them.
    auto xmls = filesUnder(kAssets / "textures", ".xml");
    const auto onDemand = filesUnder(kAssets / "share" / "gui", ".xml");
    xmls.insert(xmls.end(), onDemand.begin(), onDemand.end());
    // A lower bound on the number of atlases: without it, an empty folder would leave the loop
    // with nothing to do and the test would pass.
    ASSERT_GE(xmls.size(), 12u);
    for (const fs::path& xml : xmls) {
        SCOPED_TRACE(xml.string());
        const std::string text = Files::readText(xml);
        const PixelImage image = loadPng(fs::path(xml).replace_extension(".png").string());
        // An ASSERT ends the whole test at the first broken atlas, because the checks below need
        // the picture; the EXPECTs go on and report every bad region.
        ASSERT_FALSE(image.empty());
        TextureAtlas atlas(Texture::withSize(image.width, image.height));
        std::string error;
        ASSERT_TRUE(atlas.parseXml(text, &error)) << error;
        EXPECT_EQ(atlas.skippedEntries(), 0);
        // The image name written in the XML must match the XML's own file name, the same pairing
        // by which the picture was loaded above.
        EXPECT_EQ(atlas.imagePath(), xml.stem().string() + ".png");

        // The atlas clips regions to its image, so the bounds are read from the XML itself.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        int count = 0;
        for (const pugi::xml_node& sub : doc.child("TextureAtlas").children("SubTexture")) {
            const int x = sub.attribute("x").as_int(), y = sub.attribute("y").as_int();
            const int w = sub.attribute("width").as_int(), h = sub.attribute("height").as_int();
            // A region may touch the right and bottom edges but not cross them: on a picture 1024
            // wide, x 1000 with width 24 passes and width 25 fails. A missing attribute reads as
            // 0, so an entry without width or height fails too.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image.width && y + h <= image.height)
                << sub.attribute("name").value();
            EXPECT_TRUE(atlas.getTexture(sub.attribute("name").value()));
            ++count;
        }
        // Entries are counted in the XML and compared with the names the atlas holds. Were two
        // entries to share a name and be kept as one, 10 entries would leave 9 names and the sizes
        // would differ.
        EXPECT_EQ(static_cast<std::size_t>(count), atlas.getNames().size()) << "names must be unique";
    }
}

// The finale's title of every locale (and the bonus phase's "Magic Time!") lies whole on its picture, its letters the locale's own:
// drawn byte by byte, the Russian title came out as twice as many Latin letters cut at both sides.
TEST(ArtPack, EveryFinaleTitleLiesWholeOnItsPicture) {
    const fs::path xml = kAssets / "textures/magic_time.xml";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Files::readText(xml).c_str()));
    const PixelImage image = loadPng(fs::path(xml).replace_extension(".png").string());
    int found = 0;
    for (const pugi::xml_node& sub : doc.child("TextureAtlas").children("SubTexture")) {
        const std::string name = sub.attribute("name").value();
        // Other pictures of this atlas may reach their edges, so only the titles and the bonus
        // text are examined.
        if (!name.starts_with("MagicTime_title_") && name != "MagicTime_text") continue;
        ++found;
        const int x0 = sub.attribute("x").as_int(), y0 = sub.attribute("y").as_int();
        const int w = sub.attribute("width").as_int(), h = sub.attribute("height").as_int();
        int inkAtTheEdges = 0;
        for (int y = y0; y < y0 + h; ++y) {
            // The three outermost columns on each side: for x0 100 and width 50 these are 100 to
            // 102 and 147 to 149. Top and bottom rows are not examined on their own.
            for (const int x : {x0, x0 + 1, x0 + 2, x0 + w - 3, x0 + w - 2, x0 + w - 1}) {
                // Pixels are four bytes in row order with alpha last. On a picture 1024 wide, the
                // pixel at x 5, y 2 has its alpha at (2 * 1024 + 5) * 4 + 3 = 8215. Any alpha
                // above 0 counts as ink, even a faint smoothed edge.
                if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 0) ++inkAtTheEdges;
            }
        }
        EXPECT_EQ(inkAtTheEdges, 0) << name << " runs off its picture";
    }
    // An exact count, so a title lost or renamed fails here instead of being passed over by the
    // name filter. Adding a locale's title means raising it.
    EXPECT_EQ(found, 6) << "five titles and the bonus phase's own";
}

// The window dim stretches the 16-pixel "black_square" over the whole stage: a filtering sampler
// reads half a texel past its edge, which must still be opaque black, or the dim fades to a light
// rim at the stage's borders.
TEST(ArtPack, TheDimSquareKeepsItsColourPastItsEdge) {
    int found = 0;
    for (const fs::path& xml : filesUnder(kAssets / "textures", ".xml")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Files::readText(xml).c_str()));
        for (const pugi::xml_node& sub : doc.child("TextureAtlas").children("SubTexture")) {
            if (std::string(sub.attribute("name").value()) != "black_square") continue;
            ++found;
            const PixelImage image = loadPng(fs::path(xml).replace_extension(".png").string());
            const int x0 = sub.attribute("x").as_int() - 1, y0 = sub.attribute("y").as_int() - 1;
            // The corners lie one pixel outside the region on each side. For x 10 and width 16, x0
            // is 9 and x1 is 9 + 16 + 1 = 26, while the square itself covers 10 to 25. The square
            // must therefore keep at least one pixel of picture around it.
            const int x1 = x0 + sub.attribute("width").as_int() + 1, y1 = y0 + sub.attribute("height").as_int() + 1;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Skips the inside and leaves the surrounding ring, which for a 16-pixel
                    // square is 68 pixels.
                    if (y != y0 && y != y1 && x != x0 && x != x1) continue;
                    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                    EXPECT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) << xml.filename() << " at " << x << "," << y;
                }
            }
        }
    }
    // More than one atlas may carry the square, and each copy is checked; finding none at all is a
    // failure.
    EXPECT_GE(found, 1);
}

TEST(ArtPack, EveryLibraryLoadsAndEveryMovieShowsOnlyItsOwnSymbols) {
    const auto configs = filesUnder(kAssets / "share", "_config.json");
    ASSERT_GE(configs.size(), 8u);
    for (const fs::path& file : configs) {
        SCOPED_TRACE(file.string());
        LoadedLibrary lib(file);
        const std::vector<std::string> images = lib.library->imageSymbols();
        const std::set<std::string> known(images.begin(), images.end());
        for (const std::string& symbol : images) {
            const Rectangle r = lib.library->getImageTexture(symbol)->region();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.x + r.width <= lib.image.width && r.y + r.height <= lib.image.height)
                << symbol;
        }
        // Building each movie, not just looking up its name, makes the library go through the
        // movie's data.
        for (const std::string& id : lib.library->movieSymbols()) {
            auto movie = lib.library->createMovie(id);
            ASSERT_TRUE(movie) << id;
        }
        for (const MovieMold& m : lib.library->mold().movies) {
            for (const LayerMold& layer : m.layers) {
                for (const KeyframeMold& key : layer.keyframes) {
                    // A keyframe without a reference places nothing and is skipped; the others
                    // must name something this same library knows, since nothing is looked up in
                    // another bundle.
                    if (key.ref) {
                        EXPECT_TRUE(lib.library->checkMovieExists(*key.ref)) << m.id << " shows " << *key.ref;
                    }
                }
            }
        }
    }
}

TEST(ArtPack, BoardLibraryHasEveryLookAndSequenceTheBoardPlays) {
    LoadedLibrary lib(libraryFile("share/gui", "gamefield_animations"));
    // The board's precache list, the mega colour and the looks chosen from chip and cell words.
    std::vector<std::string> looks = {"dPOT", "drop_it", "glass", "grass", "grass_flower", "heavy frog", "label", "light frog",
                                      "match", "no_swap", "obstacle", "rcell", "snake", "Star", "Take", "wall", "water",
                                      "water_fp", "water_splash", "dMAN", "efflypart", "hint_for_chip", "2stages", "arrow",
                                      "blastwave", "loader", "bomb", "efbomb", "efbomb11", "effly1", "efcross", "effowl",
                                      "fluff", "candy", "color7", "color31", "efcol31", "efhor", "efver", "cell_beat",
                                      "effective_match"};
    // Twelve prefixes with six numbers give 72 names. The underscore belongs to the prefix because
    // the names differ in it: "drag1" but "box_1".
    for (int c = 1; c <= 6; ++c) {
        for (const char* prefix : {"drag", "in_box_", "owl", "bottle", "bouquet_", "box_", "candy", "color", "cultivation_",
                                   "bell", "bomb", "color_wall_"}) {
            looks.push_back(prefix + std::to_string(c));
        }
    }
    for (int k = 1; k <= 5; ++k) looks.push_back("boster_" + std::to_string(k));
    for (int k = 1; k <= 15; ++k) looks.push_back("hint_border_" + std::to_string(k));
    // EXPECT rather than ASSERT, so one run lists every missing look.
    for (const std::string& id : looks) EXPECT_TRUE(lib.library->checkMovieExists(id)) << id;
    // These are asked for as images and not as movies, so they go through createImage, where a
    // throw is the sign of a missing symbol.
    for (const char* image : {"waterlily", "Sprite_obvodka_1", "label_png"}) EXPECT_NO_THROW(lib.library->createImage(image)) << image;

    // Labels that must be present for each movie. The check is one-way: a movie may have more
    // labels than its row lists. Spelling, case and spaces have to match the art exactly, as in
    // "light frog".
    const struct {
        const char* movie;
        std::vector<const char*> labels;
    } sequences[] = {
        {"color1", {"Idle_1", "Land", "Blink", "Swap", "FlyOut", "Cross", "Out_Idle_Cross", "Bomb", "Land_Bomb", "Horizon",
                    "Vertical", "Land_Horizon", "Land_Vertical", "Rope_Idle_1", "Rope_Idle_3"}},
        {"color31", {"Idle"}},
        {"owl3", {"Sleep"}},
        {"drag2", {"in", "Idle"}},
        {"snake", {"Wake_Idle2"}},
        {"candy4", {"Transform", "Idle_1", "Out_Crash"}},
        {"bomb", {"Stop_6"}},
        {"bomb3", {"Stop_1", "Stop_2", "Out"}},
        {"cultivation_5", {"Idle_1", "Grow", "Idle_2"}},
        {"light frog", {"Idle", "Turtle_charge"}},
        {"2stages", {"Idle_1", "Idle_2", "1_to_0"}},
        {"box_2", {"Out"}},
        {"glass", {"Idle_1", "Idle_2", "Idle_3", "Out", "Out_1", "Out_2"}},
        {"wall", {"Idle_1", "Idle_2", "Idle_3", "3_to_2", "2_to_1", "1_to_0"}},
        {"water", {"In_1", "Idle_11"}},
        {"fluff", {"In_1", "Idle_11"}},
        {"dMAN", {"In_1", "Idle", "Out"}},
        {"boster_3", {"Activate", "Stop"}},
    };
    for (const auto& s : sequences) {
        const std::set<std::string> have = lib.labels(s.movie);
        for (const char* label : s.labels) EXPECT_TRUE(have.contains(label)) << s.movie << " " << label;
    }
}

TEST(ArtPack, RuneMagicTimeAndWindowLibrariesHaveTheirMovies) {
    LoadedLibrary runes(libraryFile("share/gui", "gamefield_runes_animations"));
    for (const char* id : {"rune_1x1", "rune_2x2", "rune_1x2", "rune_3x3"}) {
        EXPECT_TRUE(runes.library->checkMovieExists(id)) << id;
        // Each rune size needs its own "collect" label; having the movie is not enough.
        EXPECT_TRUE(runes.labels(id).contains("collect")) << id;
    }
    LoadedLibrary magic(libraryFile("share/gui", "MagicTime1"));
    for (const char* id : {"MagicTime_fairy", "MagicTime_key", "MagicTime_star", "MagicTime_text", "fairy_pre_losing"}) {
        EXPECT_TRUE(magic.library->checkMovieExists(id)) << id;
    }
    for (const char* image : {"cloud_big", "cloud_small"}) EXPECT_NO_THROW(magic.library->createImage(image)) << image;
    EXPECT_TRUE(magic.labels("fairy_pre_losing").contains("Idle_1"));
    LoadedLibrary gui(libraryFile("share/gui", "gui_animations"));
    for (const char* id : {"reward_beams", "money_box", "window_show", "loader"}) EXPECT_TRUE(gui.library->checkMovieExists(id)) << id;
}

TEST(ArtPack, LaunchImagesHaveTheSizesTheyAreChosenBy) {
    const struct {
        const char* file;
        // The expected size is written out because the file name does not give it reliably:
        // "800.png" is named by its width, but "1920.png" by its height, being 1080 wide.
        int width, height;
    } launch[] = {{"600.png", 600, 1024}, {"800.png", 800, 1280}, {"1920.png", 1080, 1920}, {"1080.png", 1080, 2248}};
    for (const auto& l : launch) {
        const PixelImage image = loadPng((kAssets / l.file).string());
        EXPECT_EQ(image.width, l.width) << l.file;
        EXPECT_EQ(image.height, l.height) << l.file;
    }
    // For these pictures no size is fixed; they only have to load and not be empty.
    for (const char* file : {"progress_bg.png", "progress_filler.png", "contact_sheet.png"}) {
        EXPECT_FALSE(loadPng((kAssets / file).string()).empty()) << file;
    }
}
