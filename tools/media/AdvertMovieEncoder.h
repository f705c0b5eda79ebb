#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wsp::media {

// Draws the game's own house adverts, silent and without words so they need no translation:
// gems raining onto a board, a heart of lives beating among orbiting gems, and a gem turning
// in a burst of light. Each is a few seconds of MPEG-4 in an MP4 file (Mpeg4Writer).
class AdvertMovieEncoder {
public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 270;
    static constexpr int FPS = 25;
    static constexpr const char* FOLDER = "video/ads";

    struct Advert {
        const char* name;
        int seconds;
    };
    // The adverts, by file name under FOLDER.
    static std::vector<Advert> adverts();

    // Writes one advert; false with a message in `error` for an unknown name or a failed encoding.
    static bool write(const std::string& name, const std::filesystem::path& file, std::string& error);
    // A short clip of the first advert, `frames` long, for tests that need a real video.
    static bool writeClip(const std::filesystem::path& file, int frames, std::string& error);
};

} // namespace wsp::media
