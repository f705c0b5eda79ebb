#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace wsp {

// FFmpeg's libraries, opened with the first video rather than with the program: linked in, they
// cost every start a few dozen milliseconds of loading for a movie a returning player never
// sees. Opened once per process (a library stays loaded) on the thread that asks first, the
// video's worker; the calls the decoder makes are reached through this table. The names are
// those of the major versions the game was built against, so the structures agree.
class FfmpegLibrary {
public:
    // The loaded libraries, or null with the reason in `error` (kept for every later call).
    static const FfmpegLibrary* get(std::string& error);

    decltype(&::av_strerror) strerror = nullptr;
    decltype(&::av_log_set_level) logSetLevel = nullptr;
    decltype(&::av_frame_alloc) frameAlloc = nullptr;
    decltype(&::av_frame_free) frameFree = nullptr;
    decltype(&::av_frame_unref) frameUnref = nullptr;
    decltype(&::avformat_alloc_context) formatAllocContext = nullptr;
    decltype(&::avformat_open_input) formatOpenInput = nullptr;
    decltype(&::avformat_find_stream_info) formatFindStreamInfo = nullptr;
    decltype(&::av_find_best_stream) findBestStream = nullptr;
    decltype(&::avformat_close_input) formatCloseInput = nullptr;
    decltype(&::av_read_frame) readFrame = nullptr;
    decltype(&::avcodec_alloc_context3) codecAllocContext = nullptr;
    decltype(&::avcodec_parameters_to_context) codecParametersToContext = nullptr;
    decltype(&::avcodec_open2) codecOpen = nullptr;
    decltype(&::avcodec_free_context) codecFreeContext = nullptr;
    decltype(&::avcodec_receive_frame) codecReceiveFrame = nullptr;
    decltype(&::avcodec_send_packet) codecSendPacket = nullptr;
    decltype(&::av_packet_alloc) packetAlloc = nullptr;
    decltype(&::av_packet_free) packetFree = nullptr;
    decltype(&::av_packet_unref) packetUnref = nullptr;
    decltype(&::sws_getCachedContext) swsGetCachedContext = nullptr;
    decltype(&::sws_scale) swsScale = nullptr;
    decltype(&::sws_freeContext) swsFreeContext = nullptr;

private:
    FfmpegLibrary() = default;
    bool load(std::string& error);
};

} // namespace wsp
