/*
 * Draws a four-second sunrise and has Mpeg4Writer encode it. drawFrame is the draw callback and
 * derives the picture from the frame index alone, so frames share no state. It paints from back to
 * front: sky and sun, hills, gems, sparkles, and last the fade. The order matters because each
 * layer blends over what is already in the buffer.
 */
#include "IntroMovieEncoder.h"

#include "Mpeg4Writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace wsp::media {

namespace {

using Rgb = Mpeg4Writer::Rgb;

Rgb mixColour(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The chip colours of the board, one gem each.
constexpr std::array<Rgb, 6> kGems = {{{230, 60, 70}, {250, 170, 40}, {250, 225, 70},
                                       {80, 200, 90}, {70, 140, 240}, {170, 90, 220}}};

void drawFrame(int index, std::vector<Rgb>& px) {
    const int w = IntroMovieEncoder::WIDTH, h = IntroMovieEncoder::HEIGHT;
    // Dividing by FRAMES - 1 makes the last frame exactly t = 1, which the fade needs to end on
    // full black. FRAMES must therefore be above 1.
    const double t = static_cast<double>(index) / (IntroMovieEncoder::FRAMES - 1);
    const Rgb skyTop = mixColour({20, 24, 70}, {90, 160, 230}, t);
    const Rgb skyLow = mixColour({120, 60, 110}, {255, 210, 150}, t);
    const double sunX = w * 0.7, sunY = h * (0.75 - 0.4 * t), sunR = 34;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = mixColour(skyTop, skyLow, static_cast<double>(y) / h);
            const double d = std::hypot(x - sunX, y - sunY);
            const double glow = std::exp(-d / 70) * 0.6;
            c = mixColour(c, {255, 230, 160}, glow);
            // The disc is solid up to 1.5 pixels inside its radius and then blends into the glow,
            // so the rim has no jagged steps.
            if (d < sunR) c = mixColour({255, 240, 190}, c, std::max(0.0, d - sunR + 1.5) / 1.5);
            // Two layers of hills, the near one darker.
            const double far = h * 0.68 + 18 * std::sin(x * 0.012 + 1.3) + 9 * std::sin(x * 0.031);
            const double near = h * 0.8 + 22 * std::sin(x * 0.009 + 4.0) + 6 * std::sin(x * 0.05 + 2);
            // Hills are painted after the sun so that it rises from behind them: at t = 0 its
            // centre is at row 270, while the far ridge there is near row 260. The near hills
            // follow and cover the far ones.
            if (y > far) c = mixColour(c, mixColour({40, 80, 60}, {90, 170, 90}, t), std::min(1.0, (y - far) / 1.5));
            if (y > near) c = mixColour(c, mixColour({25, 60, 40}, {60, 140, 70}, t), std::min(1.0, (y - near) / 1.5));
            px[static_cast<std::size_t>(y * w + x)] = c;
        }
    }
    // Gems drop in one after another and settle with a small bounce.
    for (std::size_t g = 0; g < kGems.size(); ++g) {
        // Starts are staggered by 0.08 of the movie. The sixth gem starts at t = 0.5 and rests at
        // 0.75, well before the fade out.
        const double start = 0.1 + 0.08 * static_cast<double>(g);
        const double p = std::clamp((t - start) / 0.25, 0.0, 1.0);
        if (p <= 0) continue;
        const double bounce = p < 1 ? 1 - std::abs(std::cos(p * std::numbers::pi * 1.5)) * (1 - p) : 1;
        const double cx = w * (0.22 + 0.11 * static_cast<double>(g));
        // With bounce 0 the gem is centred 30 rows above the picture, more than its size of 26, so
        // it enters unseen. It rests at row 198; at p = 2/3 it has sprung back up to row 122.
        const double cy = -30 + (h * 0.55 + 30) * bounce;
        const double size = 26;
        for (int y = static_cast<int>(cy - size - 2); y <= static_cast<int>(cy + size + 2); ++y) {
            for (int x = static_cast<int>(cx - size - 2); x <= static_cast<int>(cx + size + 2); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const double dx = (x - cx) / size, dy = (y - cy) / size;
                const double dist = std::abs(dx) + std::abs(dy); // a diamond
                if (dist > 1.04) continue;
                const double edge = std::clamp((1.04 - dist) / 0.06, 0.0, 1.0);
                // Light from the upper left, a darker rim, a white highlight.
                const double light = 0.75 + 0.35 * (-dx - dy) * 0.5;
                Rgb c{kGems[g].r * light, kGems[g].g * light, kGems[g].b * light};
                if (dist > 0.85) c = mixColour(c, {40, 20, 40}, 0.5);
                const double hl = std::hypot(dx + 0.3, dy + 0.35);
                if (hl < 0.18) c = mixColour(c, {255, 255, 255}, 0.8 * (1 - hl / 0.18));
                auto& dst = px[static_cast<std::size_t>(y * w + x)];
                dst = mixColour(dst, {std::min(255.0, c.r), std::min(255.0, c.g), std::min(255.0, c.b)}, edge);
            }
        }
    }
    // Sparkles twinkle on fixed places.
    for (int s = 0; s < 24; ++s) {
        // Taking the remainder by h * 0.6 = 216 keeps the sparkle centres in the sky, since the
        // far ridge never rises above row 217.
        const double sx = std::fmod(s * 97.3 + 13, w), sy = std::fmod(s * 53.1 + 7, h * 0.6);
        const double twinkle = 0.5 + 0.5 * std::sin(index * 0.35 + s * 1.7);
        for (int k = -4; k <= 4; ++k) {
            const double a = twinkle * (1 - std::abs(k) / 5.0);
            for (auto [x, y] : {std::pair{static_cast<int>(sx) + k, static_cast<int>(sy)},
                                std::pair{static_cast<int>(sx), static_cast<int>(sy) + k}}) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                auto& dst = px[static_cast<std::size_t>(y * w + x)];
                dst = mixColour(dst, {255, 255, 230}, a);
            }
        }
    }
    // Fade in from and out to black.
    const double fade = std::min({1.0, t / 0.08, (1 - t) / 0.08});
    for (auto& c : px) c = {c.r * fade, c.g * fade, c.b * fade};
}

} // namespace

bool IntroMovieEncoder::write(const std::filesystem::path& file, std::string& error) {
    Mpeg4Writer::Format format;
    format.width = WIDTH;
    format.height = HEIGHT;
    format.fps = FPS;
    format.frames = FRAMES;
    format.bitRate = 1'500'000;
    return Mpeg4Writer::write(file, format, drawFrame, error);
}

} // namespace wsp::media
