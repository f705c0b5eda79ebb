/*
 * Recognises plain PCM WAV files and delivers one play of their samples in the mixer's format.
 * probe() walks the file's chunks and notes where the samples lie and how they are laid out;
 * open() takes that description, picks memory or the file as source, and decides between straight
 * copying and an SDL converter. From then on fill() pulls: it asks read() for whole source frames,
 * goes back to the start position through rewind() while passes remain, and pads with silence. The
 * read position, the passes left and the converter's state carry over from one call to the next,
 * so calls must not overlap.
 */
#include "platform/sound/PcmStream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace wsp {

namespace {

// Put together byte by byte, so the result depends neither on the host's byte order nor on the
// pointer's alignment.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Closes the file on each of probe()'s many early returns. f is null when the open failed, and
// that must be checked before readAt(), which counts a short read as a failure.
struct File {
    std::FILE* f;
    explicit File(const std::filesystem::path& path) : f(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f != nullptr) std::fclose(f);
    }
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t bytes) const {
        return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, bytes, f) == bytes;
    }
};

constexpr std::size_t kFeedBytes = 4096;

} // namespace

std::optional<PcmStream::Format> PcmStream::probe(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    const File in(file);
    if (in.f == nullptr) return std::nullopt;
    // One buffer serves the RIFF header, each chunk header and the format body in turn, so a
    // chunk's size is copied out before the next read overwrites it.
    std::array<std::uint8_t, 40> head{};
    if (size < 12 || !in.readAt(0, head.data(), 12)) return std::nullopt;
    if (std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    std::optional<Format> found;
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        if (!in.readAt(at, head.data(), 8)) return std::nullopt;
        const std::uint32_t bytes = le32(head.data() + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            // 16 bytes is the basic format body. A longer one is read only as far as the buffer
            // reaches, which still covers the sub-format at byte 24.
            if (bytes < 16 || !in.readAt(body, head.data(), std::min<std::size_t>(bytes, head.size()))) return std::nullopt;
            std::uint16_t tag = le16(head.data());
            // The extensible header names the real format in its sub-format's first two bytes.
            if (tag == 0xFFFE && bytes >= 26) tag = le16(head.data() + 24);
            const int channels = le16(head.data() + 2);
            const auto rate = static_cast<int>(le32(head.data() + 4));
            const int align = le16(head.data() + 12);
            const int bits = le16(head.data() + 14);
            Format f;
            f.channels = channels;
            f.rate = rate;
            if (tag == 1 && bits == 8) f.format = AUDIO_U8;
            else if (tag == 1 && bits == 16) f.format = AUDIO_S16LSB;
            else if (tag == 1 && bits == 32) f.format = AUDIO_S32LSB;
            else if (tag == 3 && bits == 32) f.format = AUDIO_F32LSB;
            else return std::nullopt;
            // The block size must equal the packed frame, for example 4 bytes for 16-bit stereo.
            // Padded layouts are turned down because read() steps through the data by
            // frameBytes().
            if (channels < 1 || channels > 2 || rate < 1000 || rate > 384000 || align != f.frameBytes()) return std::nullopt;
            found = f;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // The samples can't be measured in frames before the format is known, so a data chunk
            // that comes first is refused.
            if (!found) return std::nullopt;
            // A cut file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(bytes, size - body);
            found->dataOffset = body;
            // Drops a trailing part of a frame: 1003 bytes of 16-bit stereo become 1000.
            found->dataBytes = held - held % static_cast<std::uint64_t>(found->frameBytes());
            if (found->dataBytes == 0) return std::nullopt;
            return found;
        }
        // Chunks start on even offsets, and the padding byte is not part of the size. A chunk at
        // 12 with 5 bytes has its body at 20, and the next one starts at 26.
        at = body + bytes + (bytes & 1u);
    }
    return std::nullopt;
}

std::unique_ptr<PcmStream> PcmStream::open(const Format& format, std::shared_ptr<const std::vector<std::uint8_t>> samples,
                                           const std::filesystem::path& file, const Target& target, double startMs,
                                           int loops) {
    std::unique_ptr<PcmStream> s(new PcmStream());
    s->_format = format;
    s->_samples = std::move(samples);
    if (s->_samples == nullptr) {
        s->_file = std::fopen(file.c_str(), "rb");
        if (s->_file == nullptr) return nullptr;
    } else {
        // The description may promise more than the vector holds; read() copies up to dataBytes
        // without looking at the vector's size, so the limit is set here.
        s->_format.dataBytes = std::min<std::uint64_t>(format.dataBytes, s->_samples->size());
    }
    const auto frame = static_cast<std::uint64_t>(format.frameBytes());
    const std::uint64_t frames = s->_format.dataBytes / frame;
    // Worked out in frames rather than bytes, so a pass can't begin in the middle of one. At 44100
    // Hz, 500 ms is frame 22050. A negative start counts as 0.
    auto startFrame = static_cast<std::uint64_t>(std::max(0.0, startMs) * format.rate / 1000.0);
    if (startFrame >= frames) return nullptr;
    s->_start = startFrame * frame;
    s->_loopsLeft = std::max(0, loops);
    const std::uint64_t passFrames = frames - startFrame;
    const auto targetFrame = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(target.format) / 8 * target.channels);
    // Rounded up so that the last fraction of a frame has room: 1000 frames from 44100 to 48000 Hz
    // come to 1088.4, counted as 1089, or 4356 bytes a pass in 16-bit stereo.
    const std::uint64_t outFrames =
        (passFrames * static_cast<std::uint64_t>(target.rate) + static_cast<std::uint64_t>(format.rate) - 1) /
        static_cast<std::uint64_t>(format.rate);
    s->_outputBytes = outFrames * targetFrame * static_cast<std::uint64_t>(s->_loopsLeft + 1);
    // 16-bit samples at the mixer's rate are copied as they stand: SDL's converter goes through
    // floats and comes back a step off on some samples.
    s->_direct = format.format == AUDIO_S16LSB && AUDIO_S16SYS == AUDIO_S16LSB && target.format == AUDIO_S16SYS &&
                 target.channels == 2 && format.rate == target.rate;
    if (s->_direct) {
        s->rewind();
        return s;
    }
    s->_convert = SDL_NewAudioStream(format.format, static_cast<Uint8>(format.channels), format.rate, target.format,
                                     static_cast<Uint8>(target.channels), target.rate);
    if (s->_convert == nullptr) return nullptr;
    s->rewind();
    return s;
}

PcmStream::~PcmStream() {
    if (_convert != nullptr) SDL_FreeAudioStream(_convert);
    if (_file != nullptr) std::fclose(_file);
}

// _at counts from the start of the samples, while the file position also includes the headers
// before them. Both go back to _start, so repeats skip the same opening part as the first pass.
void PcmStream::rewind() {
    _at = _start;
    if (_file != nullptr) std::fseek(_file, static_cast<long>(_format.dataOffset + _at), SEEK_SET);
}

// Gives whole frames only; 0 means the pass is over or the source yields nothing more.
std::size_t PcmStream::read(std::uint8_t* out, std::size_t bytes) {
    bytes = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, _format.dataBytes - _at));
    std::size_t got = 0;
    if (_samples != nullptr) {
        std::memcpy(out, _samples->data() + _at, bytes);
        got = bytes;
    } else {
        got = std::fread(out, 1, bytes, _file);
    }
    got -= got % static_cast<std::size_t>(_format.frameBytes());
    _at += got;
    return got;
}

void PcmStream::fill(std::uint8_t* out, int len) {
    if (_direct) {
        fillDirect(out, len);
        return;
    }
    int done = 0;
    while (done < len) {
        // Converted bytes are drained before more are fed. The converter may hold back input while
        // it resamples, so a feed can leave nothing ready and the loop simply feeds again.
        const int ready = SDL_AudioStreamAvailable(_convert);
        if (ready > 0) {
            const int got = SDL_AudioStreamGet(_convert, out + done, std::min(len - done, ready));
            if (got <= 0) break;
            done += got;
            continue;
        }
        if (_flushed) break;
        std::array<std::uint8_t, kFeedBytes> feed{};
        const std::size_t got = read(feed.data(), feed.size() - feed.size() % static_cast<std::size_t>(_format.frameBytes()));
        if (got > 0) {
            // A refused feed is treated like the end of the play: what is already converted still
            // comes out, then silence.
            if (SDL_AudioStreamPut(_convert, feed.data(), static_cast<int>(got)) != 0) _flushed = true;
            continue;
        }
        // The end of a pass (or a file that came up short): the next pass, or the converter's tail.
        if (_loopsLeft > 0) {
            --_loopsLeft;
            rewind();
            continue;
        }
        // Releases the samples the converter was holding back. The loop then drains them, and
        // _flushed ends it once nothing is left.
        SDL_AudioStreamFlush(_convert);
        _flushed = true;
    }
    if (done < len) std::memset(out + done, 0, static_cast<std::size_t>(len - done));
}

void PcmStream::fillDirect(std::uint8_t* out, int len) {
    const bool mono = _format.channels == 1;
    auto done = static_cast<std::size_t>(len);
    std::size_t at = 0;
    while (at < done) {
        // Mono is read into the back half of what is left and spread forward to both sides.
        const std::size_t frames = (done - at) / 4;
        if (frames == 0) break;
        std::uint8_t* into = mono ? out + at + frames * 2 : out + at;
        const std::size_t got = read(into, frames * (mono ? 2 : 4));
        if (got == 0) {
            if (_loopsLeft == 0) break;
            --_loopsLeft;
            rewind();
            continue;
        }
        if (mono) {
            std::uint8_t* to = out + at;
            for (std::size_t i = 0; i < got; i += 2) {
                // Both bytes are taken before anything is written. With 1024 frames left the
                // samples sit from byte 2048 on, and the writes, advancing 4 bytes for every 2
                // read, catch up only at the last sample.
                const std::uint8_t lo = into[i], hi = into[i + 1];
                to[i * 2] = lo;
                to[i * 2 + 1] = hi;
                to[i * 2 + 2] = lo;
                to[i * 2 + 3] = hi;
            }
            at += got * 2;
        } else {
            at += got;
        }
    }
    if (at < done) std::memset(out + at, 0, done - at);
}

// Replaces the buffer's content instead of mixing into it: fill() writes all len bytes, samples or
// zeros.
void PcmStream::effect(int, void* stream, int len, void* self) {
    static_cast<PcmStream*>(self)->fill(static_cast<std::uint8_t*>(stream), len);
}

} // namespace wsp
