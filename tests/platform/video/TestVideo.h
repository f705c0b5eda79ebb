/*
 * Encodes a list of colours into a video file: each colour fills one RGB picture, which is
 * converted to the encoder's pixel format, encoded and muxed into the container. The order of the
 * FFmpeg calls matters: the encoder is opened before its parameters are copied to the stream, and
 * the header is written before the first packet. Failures leave through one exit that frees
 * everything, and the first error text is returned.
 */
#pragma once
// Writes small test videos with FFmpeg's own encoders, so the tests need no fixture files: one
// solid colour per picture, at a fixed rate.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <string>
#include <vector>

namespace wsp::test {

struct Colour {
    int r, g, b;
};

// Tests fill this by position, so the order of the fields matters; naming only container and codec
// gives 64 by 48 at 10 pictures a second.
struct VideoSpec {
    const char* container; // libavformat's short name: "mp4", "avi", "matroska"
    const char* codec;     // encoder name: "mpeg4", "mjpeg", "ffv1"
    int width = 64;
    int height = 48;
    int fps = 10;
    int bFrames = 0; // pictures stored out of display order
};

// Empty on success, else what failed.
inline std::string writeTestVideo(const std::filesystem::path& file, const VideoSpec& video,
                                  const std::vector<Colour>& colours) {
    AVFormatContext* out = nullptr;
    AVCodecContext* enc = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    av_log_set_level(AV_LOG_ERROR); // deprecated-format notes for the JPEG pixel formats
    std::string error;
    // Keeps only the first failure, so a later one cannot hide the cause.
    auto check = [&](int r, const char* what) {
        if (r < 0 && error.empty()) error = std::string(what) + " failed: " + std::to_string(r);
        return r >= 0;
    };
    auto drainPackets = [&](AVStream* stream) {
        // A non-zero result ends the loop: normally the encoder wants another picture first, or it
        // is fully flushed.
        while (avcodec_receive_packet(enc, packet) == 0) {
            // Without a duration mp4 gives the last picture none, and players drop it.
            if (packet->duration == 0) packet->duration = 1;
            // The muxer may have replaced the stream's time base while writing the header. With a
            // base of 1/1000, picture 3 at 10 per second goes from 3 to 300.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (!check(av_interleaved_write_frame(out, packet), "write packet")) return false;
        }
        return true;
    };
    do {
        if (!check(avformat_alloc_output_context2(&out, nullptr, video.container, file.c_str()), "output")) break;
        const AVCodec* codec = avcodec_find_encoder_by_name(video.codec);
        if (codec == nullptr || codec->pix_fmts == nullptr) {
            error = std::string("no encoder ") + video.codec;
            break;
        }
        AVStream* stream = avformat_new_stream(out, nullptr);
        enc = avcodec_alloc_context3(codec);
        enc->width = video.width;
        enc->height = video.height;
        enc->time_base = AVRational{1, video.fps};
        enc->framerate = AVRational{video.fps, 1};
        enc->pix_fmt = codec->pix_fmts[0];
        enc->gop_size = 4;
        enc->max_b_frames = video.bFrames;
        enc->bit_rate = 2'000'000;
        // Must be set before the encoder opens: such containers keep the codec headers in one
        // place instead of in the packets.
        if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (!check(avcodec_open2(enc, codec, nullptr), "open encoder")) break;
        if (!check(avcodec_parameters_from_context(stream->codecpar, enc), "parameters")) break;
        stream->time_base = enc->time_base;
        if (!check(avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE), "open file")) break;
        if (!check(avformat_write_header(out, nullptr), "header")) break;

        frame = av_frame_alloc();
        packet = av_packet_alloc();
        frame->format = enc->pix_fmt;
        frame->width = video.width;
        frame->height = video.height;
        if (!check(av_frame_get_buffer(frame, 0), "frame buffer")) break;
        sws = sws_getContext(video.width, video.height, AV_PIX_FMT_RGB24, video.width, video.height, enc->pix_fmt,
                             SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(video.width) * video.height * 3);
        for (std::size_t i = 0; i < colours.size() && error.empty(); ++i) {
            for (std::size_t p = 0; p < rgb.size(); p += 3) {
                rgb[p] = static_cast<std::uint8_t>(colours[i].r);
                rgb[p + 1] = static_cast<std::uint8_t>(colours[i].g);
                rgb[p + 2] = static_cast<std::uint8_t>(colours[i].b);
            }
            // The encoder may still hold the previous picture's buffer, as with B-frames; writing
            // into it would change a picture not yet encoded.
            if (!check(av_frame_make_writable(frame), "writable")) break;
            const std::uint8_t* src[1] = {rgb.data()};
            const int srcStride[1] = {video.width * 3};
            sws_scale(sws, src, srcStride, 0, video.height, frame->data, frame->linesize);
            frame->pts = static_cast<std::int64_t>(i);
            if (!check(avcodec_send_frame(enc, frame), "encode")) break;
            drainPackets(stream);
        }
        if (!error.empty()) break;
        // A null frame makes the encoder hand out the pictures it still holds back; without it the
        // last ones could be lost.
        avcodec_send_frame(enc, nullptr);
        drainPackets(stream);
        check(av_write_trailer(out), "trailer");
    } while (false);
    // The free calls accept null, so a break from any step above can land here.
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    if (out != nullptr) {
        // Freeing the format context does not close the file, so that comes first.
        if (out->pb != nullptr) avio_closep(&out->pb);
        avformat_free_context(out);
    }
    return error;
}

} // namespace wsp::test
