/*
 * Paints short silent adverts pixel by pixel and hands them to Mpeg4Writer as frames. A name picks
 * its length from adverts() and its scene function from sceneOf, and encode wraps that function in
 * the draw callback. A scene works out its picture from the frame index alone and keeps no state.
 * It first paints the whole buffer, since Mpeg4Writer passes the same one for each frame, then
 * blends gems and sparkles over it.
 */
#include "AdvertMovieEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Mpeg4Writer.h"

namespace wsp::media {

namespace {

using Rgb = Mpeg4Writer::Rgb;
constexpr int W = AdvertMovieEncoder::WIDTH;
constexpr int H = AdvertMovieEncoder::HEIGHT;
constexpr double kPi = std::numbers::pi;

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The chip colours of the board, as in the intro movie.
constexpr std::array<Rgb, 6> kGems = {{{230, 60, 70}, {250, 170, 40}, {250, 225, 70},
                                       {80, 200, 90}, {70, 140, 240}, {170, 90, 220}}};

// Pixels lie row by row, so (10, 2) is element 2 * 480 + 10 = 970. There is no bounds check: code
// drawing near an edge must clip x and y first.
Rgb& at(std::vector<Rgb>& px, int x, int y) { return px[static_cast<std::size_t>(y * W + x)]; }

void gradient(std::vector<Rgb>& px, Rgb top, Rgb bottom) {
    for (int y = 0; y < H; ++y) {
        const Rgb c = mix(top, bottom, static_cast<double>(y) / H);
        for (int x = 0; x < W; ++x) at(px, x, y) = c;
    }
}

// A diamond gem lit from the upper left; `squeeze` narrows it as it turns (1: face on).
void gem(std::vector<Rgb>& px, double cx, double cy, double size, Rgb colour, double squeeze = 1, double alpha = 1) {
    // The sign of squeeze is dropped, so both faces look alike. The floor of 0.05 keeps the
    // divisor of dx above zero; a gem of size 80 seen edge on still reaches 4 pixels to each side.
    const double sx = std::max(0.05, std::abs(squeeze)) * size;
    for (int y = static_cast<int>(cy - size - 2); y <= static_cast<int>(cy + size + 2); ++y) {
        for (int x = static_cast<int>(cx - sx - 2); x <= static_cast<int>(cx + sx + 2); ++x) {
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            const double dx = (x - cx) / sx, dy = (y - cy) / size;
            const double dist = std::abs(dx) + std::abs(dy);
            if (dist > 1.04) continue;
            // The sum |dx| + |dy| is 1 on the diamond's outline. Cover falls from full at 0.98 to
            // none at 1.04, which smooths the slanted edges.
            const double edge = std::clamp((1.04 - dist) / 0.06, 0.0, 1.0) * alpha;
            const double light = 0.75 + 0.35 * (-dx - dy) * 0.5;
            Rgb c{std::min(255.0, colour.r * light), std::min(255.0, colour.g * light), std::min(255.0, colour.b * light)};
            if (dist > 0.85) c = mix(c, {40, 20, 40}, 0.5);
            const double hl = std::hypot(dx + 0.3, dy + 0.35);
            if (hl < 0.18) c = mix(c, {255, 255, 255}, 0.8 * (1 - hl / 0.18));
            at(px, x, y) = mix(at(px, x, y), c, edge);
        }
    }
}

void sparkle(std::vector<Rgb>& px, double sx, double sy, double strength, int arm = 5) {
    for (int k = -arm; k <= arm; ++k) {
        const double a = strength * (1 - std::abs(k) / (arm + 1.0));
        for (auto [x, y] : {std::pair{static_cast<int>(sx) + k, static_cast<int>(sy)},
                            std::pair{static_cast<int>(sx), static_cast<int>(sy) + k}}) {
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            at(px, x, y) = mix(at(px, x, y), {255, 255, 230}, a);
        }
    }
}

// Gems rain column by column onto a board; every few seconds a row flashes and falls away.
void rain(int index, std::vector<Rgb>& px) {
    const double seconds = static_cast<double>(index) / AdvertMovieEncoder::FPS;
    gradient(px, {30, 40, 110}, {110, 70, 160});
    const int cols = 7, rows = 5;
    const double cell = 34, left = (W - cols * cell) / 2, top = (H - rows * cell) / 2 + 10;
    for (int y = static_cast<int>(top - 6); y < static_cast<int>(top + rows * cell + 6); ++y) {
        for (int x = static_cast<int>(left - 6); x < static_cast<int>(left + cols * cell + 6); ++x) {
            at(px, x, y) = mix(at(px, x, y), {20, 20, 50}, 0.6);
        }
    }
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Lower rows and columns further left start first, so columns fill from the bottom up.
            // The bottom left gem starts at 0.1 s and the top right one at 1.4 s.
            const double start = 0.15 * c + 0.1 * (rows - r);
            const double p = std::clamp((seconds - start) / 0.6, 0.0, 1.0);
            if (p <= 0) continue;
            // The fall reaches its target at p = 1/3, springs back to 2/3 of the way at p = 2/3
            // and rests at p = 1. A bounce of 0 means y = -20, wholly above the picture.
            const double bounce = p < 1 ? 1 - std::abs(std::cos(p * kPi * 1.5)) * (1 - p) : 1;
            const double y = -20 + (top + r * cell + cell / 2 + 20) * bounce;
            // Every 2.5 seconds the whole board steps to the next colour in kGems.
            const std::size_t colour = static_cast<std::size_t>((c * 3 + r * 5 + static_cast<int>(seconds / 2.5)) % 6);
            gem(px, left + c * cell + cell / 2, y, 14, kGems[colour]);
        }
    }
    for (int s = 0; s < 16; ++s) {
        sparkle(px, std::fmod(s * 61.7 + 9, W), std::fmod(s * 37.3 + 5, H), 0.5 + 0.5 * std::sin(index * 0.3 + s * 1.9));
    }
}

// A heart beats in the middle while the six gems circle it.
void heart(int index, std::vector<Rgb>& px) {
    const double seconds = static_cast<double>(index) / AdvertMovieEncoder::FPS;
    gradient(px, {120, 30, 90}, {250, 140, 120});
    // The sixth power narrows the sine into short thumps, 1.1 a second, and cutting off its
    // negative half leaves a rest between them. The size swells from 62 to about 67.
    const double beat = 1 + 0.08 * std::pow(std::max(0.0, std::sin(seconds * kPi * 2.2)), 6);
    const double cx = W / 2.0, cy = H / 2.0 + 6, size = 62 * beat;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double u = (x - cx) / size, v = -(y - cy) / size + 0.25;
            // f is below zero inside the heart curve, with v negated above because rows grow
            // downwards. Its depth times 60 becomes the opacity, so the outline is soft and the
            // middle solid.
            const double f = std::pow(u * u + v * v - 0.5, 3) - u * u * v * v * v * 1.4;
            if (f < 0) {
                const double shade = 0.8 + 0.3 * (-u + v) * 0.5;
                at(px, x, y) = mix(at(px, x, y), {std::min(255.0, 235 * shade), 50 * shade, 70 * shade}, std::min(1.0, -f * 60));
            }
        }
    }
    for (std::size_t g = 0; g < kGems.size(); ++g) {
        const double a = seconds * 0.9 + static_cast<double>(g) * kPi / 3;
        gem(px, cx + std::cos(a) * 150, cy + std::sin(a) * 85, 16, kGems[g]);
    }
    sparkle(px, cx - size * 0.35, cy - size * 0.35, 0.5 + 0.5 * std::sin(seconds * 5), 7);
}

// One big gem turns in a burst of rays, its colour changing with each half turn.
void burst(int index, std::vector<Rgb>& px) {
    const double seconds = static_cast<double>(index) / AdvertMovieEncoder::FPS;
    const double cx = W / 2.0, cy = H / 2.0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double a = std::atan2(y - cy, x - cx) + seconds * 0.4;
            // Twelve whole waves fit in the circle, so the jump of atan2 from pi to -pi shows no
            // seam; a fractional count would leave one.
            const double ray = 0.5 + 0.5 * std::cos(a * 12);
            const double d = std::hypot(x - cx, y - cy) / W;
            at(px, x, y) = mix(mix({20, 90, 120}, {60, 190, 200}, ray * 0.5), {10, 30, 60}, d * 1.6);
        }
    }
    const double turn = seconds * 1.3;
    // Adding 0.5 moves the colour change to turn = pi / 2, where the gem is edge on and the swap
    // hardly shows. The first comes about 1.2 s in.
    const std::size_t colour = static_cast<std::size_t>(static_cast<int>(turn / kPi + 0.5) % 6);
    gem(px, cx, cy, 80, kGems[colour], std::cos(turn));
    for (int s = 0; s < 10; ++s) {
        const double a = s * 2 * kPi / 10 - seconds * 0.7;
        sparkle(px, cx + std::cos(a) * 120, cy + std::sin(a) * 100, 0.5 + 0.5 * std::sin(seconds * 4 + s), 6);
    }
}

using Scene = void (*)(int, std::vector<Rgb>&);

// Each name in adverts() needs a branch here, as encode calls the scene without a null check.
Scene sceneOf(const std::string& name) {
    if (name == "gem_rain.mp4") return rain;
    if (name == "heart_beat.mp4") return heart;
    if (name == "gem_burst.mp4") return burst;
    return nullptr;
}

bool encode(Scene scene, const std::filesystem::path& file, int frames, std::string& error) {
    Mpeg4Writer::Format format;
    format.width = W;
    format.height = H;
    format.fps = AdvertMovieEncoder::FPS;
    format.frames = frames;
    format.bitRate = 900'000;
    return Mpeg4Writer::write(file, format, [scene](int i, std::vector<Rgb>& px) { scene(i, px); }, error);
}

} // namespace

std::vector<AdvertMovieEncoder::Advert> AdvertMovieEncoder::adverts() {
    return {{"gem_rain.mp4", 7}, {"heart_beat.mp4", 6}, {"gem_burst.mp4", 8}};
}

bool AdvertMovieEncoder::write(const std::string& name, const std::filesystem::path& file, std::string& error) {
    for (const Advert& advert : adverts()) {
        if (name == advert.name) return encode(sceneOf(name), file, advert.seconds * FPS, error);
    }
    error = "no advert named " + name;
    return false;
}

bool AdvertMovieEncoder::writeClip(const std::filesystem::path& file, int frames, std::string& error) {
    // Mpeg4Writer refuses a count of zero or less, hence the minimum of one frame.
    return encode(rain, file, std::max(1, frames), error);
}

} // namespace wsp::media
