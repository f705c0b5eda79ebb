#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/video/VideoFrame.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace wsp {

class FfmpegLibrary;

// Reads the first video stream of a local file through libavformat and libavcodec and converts
// each picture to RGBA with libswscale. Blocking, so it lives on a worker thread: the stream owns
// one per play. Every failure is a RuntimeError: FILE_NOT_FOUND or ACCESS_DENIED of Files when the
// file cannot be opened, DECODE_ERROR when it is not a video we can show.
// Pictures keep the size the stream announced, so a stream that changes size mid-way still fits
// the one texture it is shown in. Times never go backwards, whatever the file's timestamps say.
class VideoDecoder {
public:
    static constexpr int DECODE_ERROR = 2038;
    // Larger videos are refused rather than allocated.
    static constexpr int MAX_SIDE = 8192;

    // Opens the file and its decoder. `cancelled` breaks off blocking reads when it turns true.
    VideoDecoder(const std::filesystem::path& file, const std::atomic<bool>& cancelled);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // Length in milliseconds as the file states it; 0 when it does not.
    double durationMs() const { return _durationMs; }
    // The moment the last picture decoded so far stops being shown.
    double endMs() const { return _lastMs < 0 ? 0 : _lastMs + _frameMs; }

    // The next picture into `frame`; false at the end of the stream or once cancelled.
    bool next(VideoFrame& frame);

private:
    void release();
    void convert(VideoFrame& out);
    [[noreturn]] void fail(const std::string& what, int averror) const;

    std::filesystem::path _file;
    const std::atomic<bool>& _cancelled;
    const FfmpegLibrary* _av = nullptr; // loaded with the first video
    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr;
    SwsContext* _scaler = nullptr;
    int _streamIndex = -1;
    int _width = 0;
    int _height = 0;
    double _durationMs = 0;
    double _timeBaseMs = 0;
    double _frameMs = 40;
    double _lastMs = -1;
    long long _firstTimestamp = 0;
    bool _haveFirst = false;
    bool _draining = false;
    long long _decoded = 0;
};

} // namespace wsp
