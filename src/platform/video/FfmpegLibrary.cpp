/*
 * Opens four FFmpeg shared libraries at run time and fills a table of function pointers from them.
 * The first get() runs load() for the whole process; later calls only read the stored outcome, so
 * a failed load is not tried again. Sonames carry the major versions of the headers compiled
 * against, which keeps structure layouts and function signatures matched.
 */
#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libavutil/version.h>
#include <libswscale/version.h>
}

#include <dlfcn.h>

#include <mutex>

namespace wsp {

namespace {

std::string soname(const char* name, int major) { return "lib" + std::string(name) + ".so." + std::to_string(major); }

} // namespace

const FfmpegLibrary* FfmpegLibrary::get(std::string& error) {
    static std::once_flag once;
    static FfmpegLibrary library;
    static bool loaded = false;
    static std::string failure;
    // A thread arriving during the load waits here until it ends, so loaded, failure and the table
    // can be read below without a lock.
    std::call_once(once, [] {
        loaded = library.load(failure);
        if (loaded) {
            // FFmpeg's own chatter (deprecated formats, recovered packets) would flood the game's
            // log; what matters reaches the caller as errors.
            library.logSetLevel(AV_LOG_ERROR);
        }
    });
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &library;
}

bool FfmpegLibrary::load(std::string& error) {
    // Each library holds its dependencies (avformat needs avcodec and avutil); none is closed.
    void* handles[4] = {};
    // avutil comes first since the others depend on it; the order also fixes the handle indexes
    // used below. A major version of 58 for avutil would give libavutil.so.58.
    const std::string names[4] = {soname("avutil", LIBAVUTIL_VERSION_MAJOR), soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
                                  soname("avformat", LIBAVFORMAT_VERSION_MAJOR),
                                  soname("swscale", LIBSWSCALE_VERSION_MAJOR)};
    for (int i = 0; i < 4; ++i) {
        // RTLD_NOW resolves the library's undefined functions at once, so a mismatch shows up as a
        // null handle here and not at a later call.
        handles[i] = ::dlopen(names[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            const char* why = ::dlerror();
            error = "the video libraries cannot be loaded: " + std::string(why ? why : names[i]);
            return false;
        }
    }
    bool missing = false;
    // Casts each address to the type of the slot it fills. Only the first missing symbol is
    // reported, but the search goes on, and one gap makes load() fail as a whole.
    auto find = [&](void* handle, const char* symbol, auto& slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(handle, symbol));
        if (slot == nullptr && !missing) {
            missing = true;
            error = "the video libraries lack " + std::string(symbol);
        }
    };
    void* util = handles[0];
    void* codec = handles[1];
    void* format = handles[2];
    void* scale = handles[3];
    find(util, "av_strerror", strerror);
    find(util, "av_log_set_level", logSetLevel);
    find(util, "av_frame_alloc", frameAlloc);
    find(util, "av_frame_free", frameFree);
    find(util, "av_frame_unref", frameUnref);
    find(format, "avformat_alloc_context", formatAllocContext);
    find(format, "avformat_open_input", formatOpenInput);
    find(format, "avformat_find_stream_info", formatFindStreamInfo);
    find(format, "av_find_best_stream", findBestStream);
    find(format, "avformat_close_input", formatCloseInput);
    find(format, "av_read_frame", readFrame);
    find(codec, "avcodec_alloc_context3", codecAllocContext);
    find(codec, "avcodec_parameters_to_context", codecParametersToContext);
    find(codec, "avcodec_open2", codecOpen);
    find(codec, "avcodec_free_context", codecFreeContext);
    find(codec, "avcodec_receive_frame", codecReceiveFrame);
    find(codec, "avcodec_send_packet", codecSendPacket);
    find(codec, "av_packet_alloc", packetAlloc);
    find(codec, "av_packet_free", packetFree);
    find(codec, "av_packet_unref", packetUnref);
    find(scale, "sws_getCachedContext", swsGetCachedContext);
    find(scale, "sws_scale", swsScale);
    find(scale, "sws_freeContext", swsFreeContext);
    return !missing;
}

} // namespace wsp
