#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace wsp {

// The samples of one play of a plain PCM WAV sound, turned into the mixer's format as the audio
// thread asks for them: read from the file itself (long sounds, so a music waiting for its screen
// holds no samples at all) or from the file's own samples kept in memory (short effects, which
// in the file's format take half or less of the mixer's stereo). At the mixer's own rate the
// conversion only widens the samples and copies mono to both sides, as a whole decode does, so a
// sound is heard the same either way.
// Made on the display thread; after its channel starts only the audio thread reads it.
class PcmStream {
public:
    struct Format {
        SDL_AudioFormat format = AUDIO_S16LSB;
        int channels = 1;
        int rate = 44100;
        std::uint64_t dataOffset = 0; // in the file
        std::uint64_t dataBytes = 0;  // whole frames, and only what the file really holds
        int frameBytes() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
        double lengthMs() const { return static_cast<double>(dataBytes / frameBytes()) * 1000.0 / rate; }
    };
    struct Target {
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 2;
        int rate = 44100;
    };

    // The format of a PCM WAV file whose samples can be read as they stand; nullopt for anything
    // else (other codecs, odd layouts), which SDL_mixer then decodes whole.
    static std::optional<Format> probe(const std::filesystem::path& file);

    // One play from `startMs`, the part from there repeated `loops` more times. `samples` are the
    // data chunk's bytes, or null to read them from `file`. Null when the file cannot be opened
    // or nothing is left to play.
    static std::unique_ptr<PcmStream> open(const Format& format, std::shared_ptr<const std::vector<std::uint8_t>> samples,
                                           const std::filesystem::path& file, const Target& target, double startMs,
                                           int loops);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Bytes in the target format the whole play comes to (resampling may round it by a frame).
    std::uint64_t outputBytes() const { return _outputBytes; }
    // Fills `len` bytes with the next samples, silence once the play is over.
    void fill(std::uint8_t* out, int len);
    // The mixer channel effect that plays it over a silent chunk.
    static void effect(int channel, void* stream, int len, void* self);

private:
    PcmStream() = default;
    std::size_t read(std::uint8_t* out, std::size_t bytes);
    void rewind();
    void fillDirect(std::uint8_t* out, int len);

    Format _format;
    std::shared_ptr<const std::vector<std::uint8_t>> _samples;
    std::FILE* _file = nullptr;
    SDL_AudioStream* _convert = nullptr;
    std::uint64_t _start = 0;     // bytes into the data where each pass begins
    std::uint64_t _at = 0;        // bytes into the data read so far
    std::uint64_t _outputBytes = 0;
    int _loopsLeft = 0;
    bool _flushed = false;
    bool _direct = false; // 16-bit at the mixer's rate: copied, no converter
};

} // namespace wsp
