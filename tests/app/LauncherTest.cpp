#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/PngIO.h"

#if defined(WISPENDALE_LAUNCHER) && defined(WISPENDALE_ASSET_DIR)

namespace wsp {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// One headless run of the launcher over the generated pack, in a fresh storage folder.
struct LauncherRun {
    Strings lines;
    int status = -1;
    PixelImage shot;
};

LauncherRun launch(const std::string& name, const Strings& args) {
    const fs::path dir = fs::temp_directory_path() / ("wsp_launcher_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "storage");
    const fs::path shot = dir / "shot.png";
    std::string command = std::string("'") + WISPENDALE_LAUNCHER + "' --headless --data '" + WISPENDALE_ASSET_DIR +
                          "' --storage '" + (dir / "storage").string() + "' --screenshot '" + shot.string() + "'";
    for (const std::string& a : args) command += " " + a;
    LauncherRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    run.status = ::pclose(out);
    run.shot = loadPng(shot.string());
    fs::create_directories(WISPENDALE_RENDER_OUT);
    if (run.shot.width > 0) savePng(run.shot, std::string(WISPENDALE_RENDER_OUT) + "/launcher_" + name + ".png");
    fs::remove_all(dir);
    return run;
}

std::ptrdiff_t find(const Strings& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

std::string joined(const Strings& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

int differingPixels(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d > 24) ++n;
    }
    return n;
}

// While the dialog waits, the launch image chosen for the screen fills it and nothing is sent;
// once the headless fake accepts, the loading screen comes up over the same picture.
TEST(Launcher, ShowsTheLaunchImageAsksForConsentThenShowsTheLoadingScreen) {
    const LauncherRun waiting = launch("waiting", {"--size", "720x1280", "--frames", "20", "--consent", "wait"});
    ASSERT_EQ(waiting.status, 0) << joined(waiting.lines);
    EXPECT_NE(find(waiting.lines, "launch image: 800.png"), -1) << joined(waiting.lines);
    EXPECT_NE(find(waiting.lines, "consent dialog: We respect your personal data [Learn more | Accept and play]"), -1)
        << joined(waiting.lines);
    EXPECT_EQ(find(waiting.lines, "analytics:"), -1) << "nothing is sent before consent";
    EXPECT_EQ(find(waiting.lines, "loading screen:"), -1);
    ASSERT_EQ(waiting.shot.width, 720);
    // The picture covers the window: its centre is the launch image's centre.
    const PixelImage image = loadPng(std::string(WISPENDALE_ASSET_DIR) + "/800.png");
    ASSERT_GT(image.width, 0);
    auto px = [](const PixelImage& p, int x, int y) {
        return &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4];
    };
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(px(waiting.shot, 360, 640)[c], px(image, image.width / 2, image.height / 2)[c], 24) << c;
    }

    const LauncherRun accepted = launch("accepted", {"--size", "720x1280", "--frames", "40", "--consent", "accept"});
    ASSERT_EQ(accepted.status, 0) << joined(accepted.lines);
    const auto answer = find(accepted.lines, "consent answer: 1");
    const auto firstRecord = find(accepted.lines, "analytics:");
    const auto loading = find(accepted.lines, "loading screen:");
    ASSERT_NE(answer, -1) << joined(accepted.lines);
    ASSERT_NE(loading, -1) << joined(accepted.lines);
    EXPECT_GT(firstRecord, answer) << "records go out after the answer";
    EXPECT_NE(find(accepted.lines, R"(analytics: {"event_type":"gdpr","str1":"gdpr_accept"})"), -1);
    EXPECT_EQ(find(accepted.lines, "start-up failed"), -1) << joined(accepted.lines);
    // The loading screen (tips, play button) is drawn over the launch image.
    const int changed = differingPixels(waiting.shot, accepted.shot);
    EXPECT_GT(changed, 720 * 1280 / 100) << "the play button";
    EXPECT_LT(changed, 720 * 1280 / 2) << "its background is the launch image";
}

TEST(Launcher, LearnMoreOpensTheLegalPageAndAsksAgain) {
    const LauncherRun run = launch("learn", {"--size", "1920x1080", "--frames", "20", "--consent", "learn"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_NE(find(run.lines, "launch image: 800.png"), -1) << "landscape is compared as held";
    const auto opened = find(run.lines, "open url: https://");
    ASSERT_NE(opened, -1) << joined(run.lines);
    Strings after(run.lines.begin() + opened, run.lines.end());
    EXPECT_NE(find(after, "consent dialog:"), -1) << "asked again: " << joined(run.lines);
    EXPECT_NE(find(after, "loading screen:"), -1) << joined(run.lines);
}

} // namespace
} // namespace wsp

#endif
