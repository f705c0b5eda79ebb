#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/assets/AssetManager.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/RecordingBackend.h"
#include "platform/render/PngIO.h"
#include "platform/testsupport/Drain.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Pictures are decoded ahead of their turn on other threads; what a pass loads must not change.
class AssetManagerAheadTest : public ::testing::Test {
protected:
    testing::TempFolder tmp;
    Scheduler scheduler;
    AssetManager manager{scheduler, nullptr};
    std::vector<double> progress;

    // A picture whose size tells which file it is.
    std::string picture(const std::string& name, int width, int height) {
        PixelImage image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x7f);
        const std::string file = (tmp / name).string();
        EXPECT_TRUE(savePng(image, file));
        return file;
    }
    void pass() { scheduler.advanceTime(1.0 / 60); }
    void expectSize(const std::string& name, double width, double height) {
        const TexturePtr texture = manager.getTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->width(), width) << name;
        EXPECT_EQ(texture->height(), height) << name;
    }
};

// Pictures read ahead for a load still to come: that load takes them as if it had decoded them
// itself; one it never asks for is dropped when it ends; a missing file or one of another kind
// starts nothing and the load reports it as before.
TEST_F(AssetManagerAheadTest, PrefetchedPicturesAreTakenByTheirLoadOrDroppedWhenItEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> prefetched; // file names in tmp
        std::vector<std::string> queued;
        std::size_t started;
        bool loads;
    };
    picture("a.png", 12, 6);
    picture("b.png", 5, 9);
    std::ofstream(tmp / "c.json") << "{}";
    const Case cases[] = {
        {"taken by its load", {"a.png", "b.png"}, {"b.png", "a.png"}, 2, true},
        {"one never asked for", {"a.png", "b.png"}, {"b.png"}, 2, true},
        {"a missing file and a data file", {"gone.png", "c.json"}, {"c.json", "gone.png"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetManager m{scheduler, nullptr};
        std::vector<std::string> urls;
        for (const std::string& f : c.prefetched) urls.push_back((tmp / f).string());
        m.prefetch(urls);
        EXPECT_EQ(m.prefetched(), c.started);
        for (const std::string& f : c.queued) m.enqueue((tmp / f).string());
        std::vector<double> ratios;
        std::string failure;
        m.addEventListener(AssetManager::IO_ERROR, [&](const Event& e) { failure = e.data()["url"].asString(); });
        m.loadQueue([&](double r) { ratios.push_back(r); });
        for (int i = 0; i < 4; ++i) pass();
        EXPECT_EQ(m.prefetched(), 0u) << "a picture read ahead is still held";
        if (!c.loads) {
            EXPECT_EQ(failure, (tmp / "gone.png").string());
            continue;
        }
        ASSERT_FALSE(ratios.empty());
        EXPECT_EQ(ratios.back(), 1.0);
        ASSERT_NE(m.getTexture("b"), nullptr);
        EXPECT_EQ(m.getTexture("b")->width(), 5);
        EXPECT_EQ(m.getTexture("b")->height(), 9);
        EXPECT_EQ(m.getTexture("a") != nullptr, c.queued.size() == 2);
        if (TexturePtr a = m.getTexture("a")) {
            EXPECT_EQ(a->width(), 12);
        }
    }
}

TEST_F(AssetManagerAheadTest, EachPictureLandsInItsOwnPassInQueueOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        manager.enqueue(picture("p" + std::to_string(i) + ".png", 8 + i, 4 + 2 * i));
        names.push_back("p" + std::to_string(i));
        if (i == 4) {
            std::ofstream(tmp / "between.json") << "{}";
            manager.enqueue((tmp / "between.json").string());
        }
    }
    manager.loadQueue([&](double r) { progress.push_back(r); });
    for (std::size_t loaded = 0; loaded < 10; ++loaded) {
        pass();
        EXPECT_EQ(progress.size(), loaded + 1);
    }
    EXPECT_EQ(progress.back(), 1.0);
    for (int i = 0; i < 9; ++i) expectSize(names[static_cast<std::size_t>(i)], 8 + i, 4 + 2 * i);
    EXPECT_NE(manager.getObject("between"), nullptr);
}

// A queue replaced mid-run, and a file that turns up after it was first looked for: what is
// loaded is the file as it stands at its turn.
TEST_F(AssetManagerAheadTest, APictureIsTheFileAsItStandsAtItsTurn) {
    manager.enqueue(picture("a.png", 10, 10));
    manager.enqueue(picture("b.png", 20, 20));
    manager.enqueue(picture("c.png", 30, 30));
    manager.loadQueue([&](double r) { progress.push_back(r); });
    pass(); // a loaded; b and c decoded ahead
    expectSize("a", 10, 10);
    std::vector<AssetQueueElement> replaced = manager.queue();
    replaced[1] = {picture("d.png", 40, 40), "b", std::nullopt, {}};
    manager.loadQueue(std::move(replaced), [&](double r) { progress.push_back(r); });
    pass();
    expectSize("b", 40, 40);

    manager.purgeQueue();
    const std::string late = (tmp / "late.png").string();
    manager.enqueue(picture("first.png", 5, 5));
    manager.enqueue(late);
    std::string failed;
    manager.addEventListener(AssetManager::IO_ERROR, [&](const Event& e) { failed = e.data()["url"].asString(); });
    manager.loadQueue([&](double r) { progress.push_back(r); });
    picture("late.png", 6, 6); // after the run began, before its turn
    pass();
    pass();
    EXPECT_EQ(failed, "");
    expectSize("late", 6, 6);
}

TEST_F(AssetManagerAheadTest, AMissingOrBrokenPictureStopsTheLoadAtItsTurn) {
    manager.enqueue(picture("a.png", 10, 10));
    manager.enqueue((tmp / "missing.png").string());
    std::ofstream(tmp / "broken.png") << "not a png";
    manager.enqueue((tmp / "broken.png").string());
    std::vector<std::string> errors;
    manager.addEventListener(AssetManager::IO_ERROR, [&](const Event& e) { errors.push_back("io " + e.data()["text"].asString()); });
    manager.addEventListener(AssetManager::PARSE_ERROR, [&](const Event& e) { errors.push_back("parse " + e.data()["url"].asString()); });
    manager.loadQueue([&](double r) { progress.push_back(r); });
    pass();
    expectSize("a", 10, 10);
    EXPECT_TRUE(errors.empty());
    pass();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "io file not found: " + (tmp / "missing.png").string());
    // Resumed after the missing file, as a loader skips it.
    manager.setCurrentIndex(2);
    manager.loadQueue([&](double r) { progress.push_back(r); });
    pass();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "parse " + (tmp / "broken.png").string());
    // The manager goes with decodes that may still be running.
    manager.purgeQueue();
    for (int i = 0; i < 6; ++i) manager.enqueue(picture("q" + std::to_string(i) + ".png", 64, 64));
    manager.loadQueue([](double) {});
}

// One picture under two names (two files of the same bytes) is uploaded once while that upload
// lives; a picture that differs in a pixel, or is wanted at another scale, is its own upload.
TEST(AssetManagerUploads, FilesOfTheSameBytesShareOneUpload) {
    struct Case {
        const char* what;
        bool differs; // the second picture differs from the first in one pixel
        std::optional<double> secondScale;
        bool dropFirst; // the first name removed, its upload gone, before the second loads
        bool shared;
    };
    const Case cases[] = {
        {"same bytes", false, std::nullopt, false, true},
        {"one pixel differs", true, std::nullopt, false, false},
        {"another scale", false, 2.0, false, false},
        {"first upload gone", false, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder tmp;
        Scheduler scheduler;
        test::RecordingBackend backend;
        AssetManager manager(scheduler, &backend);
        PixelImage image{8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 0x7f)};
        ASSERT_TRUE(savePng(image, (tmp / "one.png").string()));
        if (c.differs) image.rgba[5] = 0x10;
        ASSERT_TRUE(savePng(image, (tmp / "two.png").string()));
        auto load = [&](const std::string& file, std::optional<double> scale) {
            std::optional<TextureOptions> options;
            if (scale) options = TextureOptions{*scale};
            manager.enqueueWithName((tmp / file).string(), std::nullopt, options);
            manager.loadQueue([](double) {});
            while (manager.isLoading()) scheduler.advanceTime(1.0 / 60);
        };
        load("one.png", std::nullopt);
        if (c.dropFirst) manager.removeTexture("one");
        load("two.png", c.secondScale);
        ASSERT_NE(manager.getTexture("two"), nullptr);
        EXPECT_EQ(backend.lastTexture, c.shared ? 1u : 2u);
        if (!c.dropFirst) {
            EXPECT_EQ(manager.getTexture("one") == manager.getTexture("two"), c.shared);
        }
    }
}

} // namespace
} // namespace wsp
