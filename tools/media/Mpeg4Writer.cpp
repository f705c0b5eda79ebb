/*
 * Runs one encoding from drawn pictures to a finished MP4 file through libavcodec and libavformat.
 * write sets up the muxer and encoder, opens the file and writes the header, then for each frame
 * draws, converts with toYuv and passes the result to drain, which moves finished packets into the
 * file. A last drain without a frame and the trailer complete the movie. Session holds the library
 * objects, so an early return frees whatever exists by then.
 */
#include "Mpeg4Writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wsp::media {

namespace {

using Rgb = Mpeg4Writer::Rgb;

// Clamping comes before the narrowing cast, as a value such as 260 would otherwise wrap round to
// 4.
std::uint8_t clampByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void toYuv(const std::vector<Rgb>& px, int w, int h, AVFrame* frame) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb& c = px[static_cast<std::size_t>(y * w + x)];
            // Luma uses the limited video range: black gives 16 and white 16 + 0.859 * 255,
            // rounded to 235. Rows are stepped by linesize, which may exceed the width because of
            // padding.
            frame->data[0][y * frame->linesize[0] + x] = clampByte(16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b);
        }
    }
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            Rgb sum{0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // k walks the 2 by 2 block that shares one chroma sample: k / 2 picks the row and
                // k % 2 the column. Odd sizes would leave pixels out, so write refuses them.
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
    // Members start as null and the free calls accept that, so this works after a failure at any
    // step. The file is closed before the context that holds its handle is freed.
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

// Sends one frame and writes every packet that is ready; a null frame tells the encoder to flush.
// One frame need not yield one packet: EAGAIN means it wants more input and AVERROR_EOF that it is
// empty, and both count as success.
bool drain(Session& s, AVStream* stream, AVFrame* frame, std::string& error) {
    int rc = avcodec_send_frame(s.codec, frame);
    if (rc < 0) {
        error = "encoder refused a frame: " + averr(rc);
        return false;
    }
    while ((rc = avcodec_receive_packet(s.codec, s.packet)) >= 0) {
        // The encoder counts in frames, but avformat_write_header may choose a finer time base for
        // the stream, so timestamps are converted here.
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

bool Mpeg4Writer::write(const std::filesystem::path& file, const Format& f, const Draw& draw, std::string& error) {
    if (f.width <= 0 || f.height <= 0 || f.width % 2 || f.height % 2 || f.fps <= 0 || f.frames <= 0) {
        error = "not a movie format";
        return false;
    }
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
    s.codec->width = f.width;
    s.codec->height = f.height;
    s.codec->time_base = AVRational{1, f.fps};
    s.codec->framerate = AVRational{f.fps, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->gop_size = f.fps;
    s.codec->max_b_frames = 0;
    s.codec->bit_rate = f.bitRate;
    s.codec->thread_count = 1;
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the codec headers once in the file's own header. The flag must be set before
    // avcodec_open2, which then produces them for the copy into codecpar.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(s.codec, encoder, nullptr)) < 0) {
        error = "opening the encoder failed: " + averr(rc);
        return false;
    }
    avcodec_parameters_from_context(stream->codecpar, s.codec);
    stream->time_base = s.codec->time_base;
    // The file is opened after the encoder, so a failure up to here leaves an existing file alone.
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
    s.frame->width = f.width;
    s.frame->height = f.height;
    if ((rc = av_frame_get_buffer(s.frame, 0)) < 0) {
        error = "no frame buffer: " + averr(rc);
        return false;
    }
    std::vector<Rgb> pixels(static_cast<std::size_t>(f.width * f.height));
    for (int i = 0; i < f.frames; ++i) {
        // The encoder may still hold a reference to the last picture; this gives the frame its own
        // buffer before toYuv overwrites it.
        if ((rc = av_frame_make_writable(s.frame)) < 0) {
            error = "frame not writable: " + averr(rc);
            return false;
        }
        draw(i, pixels);
        toYuv(pixels, f.width, f.height, s.frame);
        s.frame->pts = i;
        if (!drain(s, stream, s.frame, error)) return false;
    }
    if (!drain(s, stream, nullptr, error)) return false;
    // The trailer writes the index players need to find the packets, so it must follow the flush.
    if ((rc = av_write_trailer(s.format)) < 0) {
        error = "writing the trailer failed: " + averr(rc);
        return false;
    }
    return true;
}

} // namespace wsp::media
