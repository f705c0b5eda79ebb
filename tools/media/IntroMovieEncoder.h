#pragma once

#include <filesystem>
#include <string>

namespace wsp::media {

// Draws the intro movie the loading screen plays on the first run (a dawn over rolling hills,
// gems dropping in, sparkles); Mpeg4Writer encodes it, so the file is the same byte for byte on
// every build.
class IntroMovieEncoder {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 360;
    static constexpr int FPS = 25;
    static constexpr int FRAMES = 100;

    // Writes the movie; false with a message in `error` when encoding fails.
    static bool write(const std::filesystem::path& file, std::string& error);
};

} // namespace wsp::media
