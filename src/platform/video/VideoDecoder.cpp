/*
 * Turns a video file into a sequence of RGBA pictures with times in milliseconds. The constructor
 * opens container, stream and codec in that order and throws if a step fails; next() then
 * alternates between taking pictures from the codec and feeding it packets, and passes each
 * picture through convert(). FFmpeg's functions are called through the table in _av, and the state
 * kept between calls makes one decoder good for one pass through the file.
 */
#include "platform/video/VideoDecoder.h"

#include <cerrno>
#include <string>

#include "platform/files/Files.h"
#include "platform/video/FfmpegLibrary.h"

namespace wsp {
namespace {

std::string averrorText(const FfmpegLibrary& av, int averror) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.strerror(averror, text, sizeof text);
    return text;
}

// FFmpeg polls this during blocking input and output; a nonzero result makes the operation end
// with AVERROR_EXIT.
int interrupted(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; }

} // namespace

VideoDecoder::VideoDecoder(const std::filesystem::path& file, const std::atomic<bool>& cancelled)
    : _file(file), _cancelled(cancelled) {
    std::string missing;
    _av = FfmpegLibrary::get(missing);
    if (_av == nullptr) throw RuntimeError(DECODE_ERROR, file.string() + ": " + missing);
    try {
        _format = _av->formatAllocContext();
        if (_format == nullptr) fail("out of memory", AVERROR(ENOMEM));
        _format->interrupt_callback.callback = &interrupted;
        _format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&_cancelled);
        int r = _av->formatOpenInput(&_format, file.c_str(), nullptr, nullptr); // frees _format on failure
        if (r < 0) {
            // These errors of the file system keep their own error codes through Files; other
            // failures to open count as an unreadable video.
            if (r == AVERROR(ENOENT) || r == AVERROR(EACCES) || r == AVERROR(EPERM) || r == AVERROR(ENOTDIR))
                throw Files::errorFromErrno(AVUNERROR(r), "open", file);
            fail("not a video file we can read", r);
        }
        if ((r = _av->formatFindStreamInfo(_format, nullptr)) < 0) fail("no stream information", r);
        const AVCodec* decoder = nullptr;
        _streamIndex = _av->findBestStream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        // A negative index is itself the error code, so fail() can put it into words.
        if (_streamIndex < 0 || decoder == nullptr) fail("no video stream with a known codec", _streamIndex);
        const AVStream* stream = _format->streams[_streamIndex];
        _codec = _av->codecAllocContext(decoder);
        if (_codec == nullptr) fail("out of memory", AVERROR(ENOMEM));
        if ((r = _av->codecParametersToContext(_codec, stream->codecpar)) < 0) fail("codec parameters", r);
        if ((r = _av->codecOpen(_codec, decoder, nullptr)) < 0) fail("cannot open the decoder", r);
        _width = _codec->width;
        _height = _codec->height;
        if (_width <= 0 || _height <= 0 || _width > MAX_SIDE || _height > MAX_SIDE)
            fail("picture size " + std::to_string(_width) + "x" + std::to_string(_height) + " is out of range", 0);

        _timeBaseMs = av_q2d(stream->time_base) * 1000;
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // 25 pictures a second give 1000 / 25 = 40 ms. A rate outside 1 to 10000 ms per picture
        // leaves the default in _frameMs.
        if (rate.num > 0 && rate.den > 0) {
            const double ms = 1000 / av_q2d(rate);
            if (ms >= 1 && ms <= 10000) _frameMs = ms;
        }
        if (_format->duration > 0 && _format->duration != AV_NOPTS_VALUE)
            _durationMs = static_cast<double>(_format->duration) * 1000 / AV_TIME_BASE;
        else if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
            _durationMs = static_cast<double>(stream->duration) * _timeBaseMs;

        _packet = _av->packetAlloc();
        _frame = _av->frameAlloc();
        if (_packet == nullptr || _frame == nullptr) fail("out of memory", AVERROR(ENOMEM));
    } catch (...) {
        // A constructor that throws gets no destructor call, so what was allocated so far is freed
        // here.
        release();
        throw;
    }
}

VideoDecoder::~VideoDecoder() { release(); }

// Works on a half-built decoder: FFmpeg's free functions accept null, and those given the
// pointer's address reset it to null. _scaler is passed by value, so it is cleared by hand.
void VideoDecoder::release() {
    if (_av == nullptr) return;
    _av->swsFreeContext(_scaler);
    _scaler = nullptr;
    _av->frameFree(&_frame);
    _av->packetFree(&_packet);
    _av->codecFreeContext(&_codec);
    _av->formatCloseInput(&_format);
}

void VideoDecoder::fail(const std::string& what, int averror) const {
    std::string text = _file.string() + ": " + what;
    if (averror < 0) text += " (" + averrorText(*_av, averror) + ")";
    throw RuntimeError(DECODE_ERROR, text);
}

// A codec can need several packets before it yields a picture, or yield several from one, so each
// round asks for a picture first and reads a packet only on AVERROR(EAGAIN).
bool VideoDecoder::next(VideoFrame& frame) {
    while (!_cancelled.load()) {
        int r = _av->codecReceiveFrame(_codec, _frame);
        if (r == 0) {
            convert(frame);
            _av->frameUnref(_frame);
            ++_decoded;
            return true;
        }
        if (r == AVERROR_EOF) {
            // A stream that ends without one picture is an error, not an empty video.
            if (_decoded == 0) fail("no picture could be decoded", 0);
            return false;
        }
        if (r != AVERROR(EAGAIN)) fail("decoding failed", r);
        if (_draining) return false; // a decoder that never reports its end

        r = _av->readFrame(_format, _packet);
        if (r == AVERROR_EXIT) return false; // cancelled mid-read
        if (r == AVERROR_EOF) {
            _av->codecSendPacket(_codec, nullptr); // flush the pictures still held back
            _draining = true;
            continue;
        }
        if (r == AVERROR(EAGAIN)) continue;
        if (r < 0) fail("reading failed", r);
        if (_packet->stream_index == _streamIndex) {
            // A damaged packet is skipped, as players do: the decoder recovers at the next key frame.
            (void)_av->codecSendPacket(_codec, _packet);
        }
        _av->packetUnref(_packet);
    }
    return false;
}

void VideoDecoder::convert(VideoFrame& out) {
    const auto format = static_cast<AVPixelFormat>(_frame->format);
    if (_frame->width <= 0 || _frame->height <= 0 || _frame->width > MAX_SIDE || _frame->height > MAX_SIDE ||
        format == AV_PIX_FMT_NONE)
        fail("damaged picture", 0);
    // Reuses the scaler while size and format stay the same and builds another when they change;
    // the target stays _width by _height.
    _scaler = _av->swsGetCachedContext(_scaler, _frame->width, _frame->height, format, _width, _height, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (_scaler == nullptr) fail("cannot convert pictures of this format", 0);
    out.image.width = _width;
    out.image.height = _height;
    out.image.rgba.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    std::uint8_t* planes[4] = {out.image.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {_width * 4, 0, 0, 0};
    if (_av->swsScale(_scaler, _frame->data, _frame->linesize, 0, _frame->height, planes, strides) <= 0)
        fail("cannot convert the picture", 0);

    double ms;
    const long long stamp = _frame->best_effort_timestamp;
    // A picture without a timestamp follows the last one by one frame: after 80 ms it gets 120
    // with the default 40.
    if (stamp == AV_NOPTS_VALUE) {
        ms = _lastMs < 0 ? 0 : _lastMs + _frameMs;
    } else {
        if (!_haveFirst) {
            _firstTimestamp = stamp;
            _haveFirst = true;
        }
        // With a time base of 1/90000, a first stamp of 9000 and this one 12600, 3600 ticks come
        // to 40 ms.
        ms = static_cast<double>(stamp - _firstTimestamp) * _timeBaseMs;
    }
    // A step back is held at the last time: 60 after 80 becomes 80.
    if (ms < _lastMs) ms = _lastMs;
    if (ms < 0) ms = 0;
    out.timeMs = ms;
    _lastMs = ms;
}

} // namespace wsp
