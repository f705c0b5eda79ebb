#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wsp::media {

// Encodes frames drawn in RGB as MPEG-4 video in an MP4 file, silent, the way the intro movie is
// made: the native encoder on one thread with the bit-exact flags, and RGB turned into YUV 4:2:0
// here, so the same pictures give the same file on every build.
class Mpeg4Writer {
public:
    struct Rgb {
        double r, g, b;
    };
    struct Format {
        int width = 0;
        int height = 0;
        int fps = 25;
        int frames = 0;
        long bitRate = 1'000'000;
    };
    // Fills the picture (width times height, row by row) of the frame with that index.
    using Draw = std::function<void(int index, std::vector<Rgb>& pixels)>;

    // Writes the movie; false with a message in `error` when encoding fails.
    static bool write(const std::filesystem::path& file, const Format& format, const Draw& draw, std::string& error);
};

} // namespace wsp::media
