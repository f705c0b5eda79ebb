#include "IntroMovieEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace wsp::media {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb mixColour(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The chip colours of the board, one gem each.
constexpr std::array<Rgb, 6> kGems = {{{230, 60, 70}, {250, 170, 40}, {250, 225, 70},
                                       {80, 200, 90}, {70, 140, 240}, {170, 90, 220}}};

void drawFrame(int index, std::vector<Rgb>& px) {
    const int w = IntroMovieEncoder::WIDTH, h = IntroMovieEncoder::HEIGHT;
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
            if (d < sunR) c = mixColour({255, 240, 190}, c, std::max(0.0, d - sunR + 1.5) / 1.5);
            // Two layers of hills, the near one darker.
            const double far = h * 0.68 + 18 * std::sin(x * 0.012 + 1.3) + 9 * std::sin(x * 0.031);
            const double near = h * 0.8 + 22 * std::sin(x * 0.009 + 4.0) + 6 * std::sin(x * 0.05 + 2);
            if (y > far) c = mixColour(c, mixColour({40, 80, 60}, {90, 170, 90}, t), std::min(1.0, (y - far) / 1.5));
            if (y > near) c = mixColour(c, mixColour({25, 60, 40}, {60, 140, 70}, t), std::min(1.0, (y - near) / 1.5));
            px[static_cast<std::size_t>(y * w + x)] = c;
        }
    }
    // Gems drop in one after another and settle with a small bounce.
    for (std::size_t g = 0; g < kGems.size(); ++g) {
        const double start = 0.1 + 0.08 * static_cast<double>(g);
        const double p = std::clamp((t - start) / 0.25, 0.0, 1.0);
        if (p <= 0) continue;
        const double bounce = p < 1 ? 1 - std::abs(std::cos(p * std::numbers::pi * 1.5)) * (1 - p) : 1;
        const double cx = w * (0.22 + 0.11 * static_cast<double>(g));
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

std::uint8_t clampByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void toYuv(const std::vector<Rgb>& px, AVFrame* frame) {
    const int w = IntroMovieEncoder::WIDTH, h = IntroMovieEncoder::HEIGHT;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb& c = px[static_cast<std::size_t>(y * w + x)];
            frame->data[0][y * frame->linesize[0] + x] = clampByte(16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b);
        }
    }
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            Rgb sum{0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const Rgb& c = px[static_cast<std::size_t>((2 * y + k / 2) * w + 2 * x + k % 2)];
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
            }
            frame->data[1][y * frame->linesize[1] + x] = clampByte(128 - 0.148 * sum.r - 0.291 * sum.g + 0.439 * sum.b);
            frame->data[2][y * frame->linesize[2] + x] = clampByte(128 + 0.439 * sum.r - 0.368 * sum.g - 0.071 * sum.b);
        }
    }
}

std::string averr(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Owns the libav objects of one encoding run.
struct Session {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Session() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

bool drain(Session& s, AVStream* stream, AVFrame* frame, std::string& error) {
    int rc = avcodec_send_frame(s.codec, frame);
    if (rc < 0) {
        error = "encoder refused a frame: " + averr(rc);
        return false;
    }
    while ((rc = avcodec_receive_packet(s.codec, s.packet)) >= 0) {
        av_packet_rescale_ts(s.packet, s.codec->time_base, stream->time_base);
        s.packet->stream_index = stream->index;
        if ((rc = av_interleaved_write_frame(s.format, s.packet)) < 0) {
            error = "writing a packet failed: " + averr(rc);
            return false;
        }
    }
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) {
        error = "encoding failed: " + averr(rc);
        return false;
    }
    return true;
}

} // namespace

bool IntroMovieEncoder::write(const std::filesystem::path& file, std::string& error) {
    Session s;
    const std::string name = file.string();
    int rc = avformat_alloc_output_context2(&s.format, nullptr, "mp4", name.c_str());
    if (rc < 0 || s.format == nullptr) {
        error = "no MP4 muxer: " + averr(rc);
        return false;
    }
    s.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) {
        error = "no MPEG-4 encoder in libavcodec";
        return false;
    }
    AVStream* stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(encoder);
    if (stream == nullptr || s.codec == nullptr) {
        error = "out of memory";
        return false;
    }
    s.codec->width = WIDTH;
    s.codec->height = HEIGHT;
    s.codec->time_base = AVRational{1, FPS};
    s.codec->framerate = AVRational{FPS, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->gop_size = FPS;
    s.codec->max_b_frames = 0;
    s.codec->bit_rate = 1'500'000;
    s.codec->thread_count = 1;
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(s.codec, encoder, nullptr)) < 0) {
        error = "opening the encoder failed: " + averr(rc);
        return false;
    }
    avcodec_parameters_from_context(stream->codecpar, s.codec);
    stream->time_base = s.codec->time_base;
    if ((rc = avio_open(&s.format->pb, name.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot write " + name + ": " + averr(rc);
        return false;
    }
    if ((rc = avformat_write_header(s.format, nullptr)) < 0) {
        error = "writing the header failed: " + averr(rc);
        return false;
    }
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (s.frame == nullptr || s.packet == nullptr) {
        error = "out of memory";
        return false;
    }
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = WIDTH;
    s.frame->height = HEIGHT;
    if ((rc = av_frame_get_buffer(s.frame, 0)) < 0) {
        error = "no frame buffer: " + averr(rc);
        return false;
    }
    std::vector<Rgb> pixels(static_cast<std::size_t>(WIDTH * HEIGHT));
    for (int i = 0; i < FRAMES; ++i) {
        if ((rc = av_frame_make_writable(s.frame)) < 0) {
            error = "frame not writable: " + averr(rc);
            return false;
        }
        drawFrame(i, pixels);
        toYuv(pixels, s.frame);
        s.frame->pts = i;
        if (!drain(s, stream, s.frame, error)) return false;
    }
    if (!drain(s, stream, nullptr, error)) return false;
    if ((rc = av_write_trailer(s.format)) < 0) {
        error = "writing the trailer failed: " + averr(rc);
        return false;
    }
    return true;
}

} // namespace wsp::media
