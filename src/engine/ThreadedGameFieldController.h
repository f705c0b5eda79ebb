#pragma once

#include "board/GamePrototypeConfig.h"
#include "engine/Amf3Codec.h"
#include "engine/CommandArgument.h"
#include "engine/OneThreadEvent.h"
#include "engine/RandomSource.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

class CheckedLevel;
class ThreadedGameFieldLogicController;

// The turn engine's only door to the outside, one per level played. The presentation calls its
// operations; everything the engine has to show comes back as records of the command log, which
// the host announces with "execCommands".
//
// The engine runs on the caller's thread: messages to the presentation are queued and handed out
// one per frame by onEnterFrame, which the owner calls every frame, and never during the call that
// queued them. (A background-worker mode was designed for the engine; nothing switches it on, so it
// is not built.) The log and its marks belong to this object rather than to the process, so several
// engines can run side by side, each owning its board settings and its random source.
//
// The presentation's buffer is not a copy of the log but, once announced, the log itself. Between
// two calls it holds exactly what was last announced, as a paused reader may read on to its end:
// after a rest the records go to a side vector, which trades places with the buffer's contents at
// the next announcement (the buffer keeps its old bytes until then); records a call leaves
// unannounced are moved aside when it returns.
class ThreadedGameFieldController {
public:
    using Listener = std::function<void(const OneThreadEvent&)>;
    // Special type -> number of start-booster chips the player chose.
    using StartBoostersConfig = std::map<uint32_t, int32_t>;
    using PropertyValue = std::variant<bool, double, GamePrototypeConfig::Point>;

    explicit ThreadedGameFieldController(RandomSource random = RandomSource());
    ~ThreadedGameFieldController();
    ThreadedGameFieldController(const ThreadedGameFieldController&) = delete;
    ThreadedGameFieldController& operator=(const ThreadedGameFieldController&) = delete;

    // The presentation's "one_thread_event" handler.
    void setListener(Listener listener) { m_listener = std::move(listener); }
    // True while messages wait for delivery (the host then wants frame ticks).
    bool isSubscribedToFrames() const { return m_subscribed; }
    // One frame: delivers the oldest queued message, or ends the subscription when none is left.
    void onEnterFrame();

    // ---- operations of the presentation ----

    // Reads the level and runs the engine to the first wait for input. A broken level throws
    // BoardDataError before anything is written or queued.
    void init(const nlohmann::json& data, int32_t attempt, bool useShareableBytearrays,
              const StartBoostersConfig& startBoostersConfig, std::shared_ptr<std::vector<uint8_t>> messagesByteArray);
    // The same for a level checked once and shared by many games (the headless runner's), neither
    // copied nor checked again.
    void init(std::shared_ptr<const CheckedLevel> level, int32_t attempt, bool useShareableBytearrays,
              const StartBoostersConfig& startBoostersConfig, std::shared_ptr<std::vector<uint8_t>> messagesByteArray);
    void updateState();
    // Ignored unless the engine waits for input and both cells lie on the board.
    void move(int32_t startCell, int32_t endCell);
    // The logic controller decides; a booster it refuses is answered with RUN_BOOSTER false.
    void runBooster(std::string_view boosterId, int32_t indexX, int32_t indexY);
    void createRandomSpecChip(uint32_t type, int32_t quantity);
    void continuePlay(int32_t addMoves);
    void forceEndGame(bool win);
    // The board has come to rest after a WAITING_FOR_CHIPS_MOVE record: the next batch starts at 0.
    void no_chips_in_move();
    // Sets a boolean switch, a timing or a screen point ("movesPoint", "magicFromPoint",
    // "cashPoint") of the board settings by its name; throws std::invalid_argument for a name
    // that is no setting or a value of the wrong kind.
    void setProperty(std::string_view name, PropertyValue value);
    void setTargetPoint(const std::string& name, int32_t x, int32_t y);
    void setMagicPoint(int32_t x, int32_t y);
    void setCashPoint(int32_t x, int32_t y);
    void dispose();

    // ---- the command log, written by every part of the engine ----

    // Appends one record. Throws CommandLogError for an argument the log cannot carry; the log is
    // then unchanged.
    void writeCommand(uint32_t commandId, uint32_t functionId, double delay = 0,
                      const std::vector<CommandArgument>& arguments = {});
    // The same record written straight from the values, without building an argument list: the
    // engine's hot paths use it so a turn allocates next to nothing. Each value has the kind its
    // C++ type says (any number, bool, text, vector of int or uint, a fixed or growable list of int
    // vectors, JSON object, AMF3 members with or without a layout, nullptr, or a CommandArgument).
    template <typename... Args>
    void write(uint32_t commandId, uint32_t functionId, double delay, const Args&... args)
    {
        if constexpr ((IsFixed<Args>::value && ...)) {
            // Sized first (which also refuses what does not fit), then laid out in one piece: the
            // engine writes some ninety records a move.
            std::size_t bytes = 0;
            std::size_t index = 0;
            ((bytes += fixedSize(args, index++)), ...);
            uint8_t* out = beginFixedRecord(commandId, functionId, delay, sizeof...(Args), bytes);
            ((out = putFixed(out, args)), ...);
            if constexpr ((std::is_same_v<Args, Amf3Codec::LaidOut> || ...)) {
                // Sized by its room only: the record ends where its last argument does.
                m_end = static_cast<std::size_t>(out - log().data());
            }
        } else {
            beginRecord(commandId, functionId, delay, sizeof...(Args));
            try {
                std::size_t index = 0;
                (appendValue(args, index++), ...);
            } catch (...) {
                abortRecord();
                throw;
            }
            m_end = log().size();
        }
    }
    // Announces the records written since the last announcement.
    void flush();
    void sendToControllerCommand(std::string commandName, std::optional<OneThreadEvent::Params> params = {});

    // The whole log, announced or not.
    const std::vector<uint8_t>& messagesByteArray() const;
    int32_t readFromPos() const { return _readFromPos; }
    int32_t readToPos() const { return _readToPos; }
    std::size_t queuedMessages() const { return _eventsQueue.size() - m_eventsHead; }

    // The board settings of this level: the host's own object is the one the presentation shares
    // (board size, timings, switches, screen points), so the board view reads and sets it here
    // rather than keeping a copy. Chip animation names: ThreadedGameFieldLogicController::
    // getAnimationNameByData; generator keys: CustomGeneratorsController::readType.
    GamePrototypeConfig& gamePrototypeConfig() { return m_config; }
    RandomSource& random() { return m_random; }
    // None after dispose.
    ThreadedGameFieldLogicController* controller() { return _controller.get(); }

private:
    template <typename T>
    struct IsVectorArray : std::false_type {};
    template <std::size_t N>
    struct IsVectorArray<std::array<std::vector<int32_t>, N>> : std::true_type {};

    // The kinds whose record size is known before writing: all but JSON objects and argument lists.
    template <typename T>
    struct IsFixed
        : std::bool_constant<std::is_arithmetic_v<T> || std::is_same_v<T, std::nullptr_t> ||
                             std::is_convertible_v<const T&, std::string_view> ||
                             std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<uint32_t>> ||
                             std::is_same_v<T, std::vector<std::vector<int32_t>>> || IsVectorArray<T>::value ||
                             std::is_convertible_v<const T&, Amf3Codec::Members> ||
                             std::is_same_v<T, Amf3Codec::LaidOut>> {};

    // Bytes of one argument with its tag; throws CommandLogError for a text or list too long.
    template <typename T>
    static std::size_t fixedSize(const T& value, std::size_t index)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return 2;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return 9;
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return 1;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text(value);
            checkString(text.size(), index);
            return 3 + text.size();
        } else if constexpr (std::is_convertible_v<const T&, Amf3Codec::Members>) {
            return 1 + Amf3Codec::membersSize(value);
        } else if constexpr (std::is_same_v<T, Amf3Codec::LaidOut>) {
            return 1 + Amf3Codec::laidOutRoom(value);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<uint32_t>>) {
            checkCount(value.size(), index);
            return 3 + 4 * value.size();
        } else {
            checkCount(value.size(), index);
            std::size_t bytes = 3;
            for (const auto& inner : value) {
                checkCount(inner.size(), index);
                bytes += 2 + 4 * inner.size();
            }
            return bytes;
        }
    }

    template <typename T>
    static uint8_t* putFixed(uint8_t* out, const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            out[0] = 1;
            out[1] = value ? 1 : 0;
            return out + 2;
        } else if constexpr (std::is_arithmetic_v<T>) {
            out[0] = 0;
            return putU64(out + 1, std::bit_cast<uint64_t>(static_cast<double>(value)));
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            out[0] = 6;
            return out + 1;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text(value);
            out[0] = 2;
            out = putU16(out + 1, text.size());
            std::memcpy(out, text.data(), text.size());
            return out + text.size();
        } else if constexpr (std::is_convertible_v<const T&, Amf3Codec::Members>) {
            out[0] = 5;
            return Amf3Codec::putMembers(value, out + 1);
        } else if constexpr (std::is_same_v<T, Amf3Codec::LaidOut>) {
            out[0] = 5;
            return Amf3Codec::putLaidOut(value, out + 1);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<uint32_t>>) {
            out[0] = std::is_same_v<T, std::vector<int32_t>> ? 4 : 3;
            return putWords(out + 1, value);
        } else {
            out[0] = 7;
            out = putU16(out + 1, value.size());
            for (const auto& inner : value) {
                out = putWords(out, inner);
            }
            return out;
        }
    }

    template <typename Vector>
    static uint8_t* putWords(uint8_t* out, const Vector& words)
    {
        out = putU16(out, words.size());
        std::size_t i = 0;
#if defined(__SSE2__)
        // Four words at a time: the bytes of each 16-bit half swapped, then the halves.
        for (; i + 4 <= words.size(); i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words.data() + i));
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
            out += 16;
        }
#endif
        for (; i < words.size(); ++i) {
            const auto word = words[i];
            const uint32_t big = __builtin_bswap32(static_cast<uint32_t>(word));
            std::memcpy(out, &big, 4);
            out += 4;
        }
        return out;
    }
    static uint8_t* putU16(uint8_t* out, std::size_t value)
    {
        out[0] = static_cast<uint8_t>(value >> 8);
        out[1] = static_cast<uint8_t>(value);
        return out + 2;
    }
    static uint8_t* putU64(uint8_t* out, uint64_t value)
    {
        const uint64_t big = __builtin_bswap64(value);
        std::memcpy(out, &big, 8);
        return out + 8;
    }
    static void checkCount(std::size_t count, std::size_t index);
    static void checkString(std::size_t bytes, std::size_t index);

    // Header of a record whose arguments take bytes more; returns where they go. Always inline, so
    // the checks of ids and counts known where the engine writes fold away, and the growth of a
    // record of known size is a few stores rather than a call to memset.
    [[gnu::always_inline]] uint8_t* beginFixedRecord(uint32_t commandId, uint32_t functionId, double delay, std::size_t count,
                              std::size_t bytes)
    {
        if (commandId > 0xFFFF || functionId > 0xFFFF || count > kMaxArguments) [[unlikely]] {
            refuseHeader(commandId, functionId, count);
        }
        std::vector<uint8_t>& log = *m_out;
        m_recordStart = m_end;
        m_recordReadTo = _readToPos;
        // The header (two 16-bit ids, the delay, the argument count) is laid out in place; the log
        // takes the whole record when its size is known, else the header alone. It grows into room
        // zeroed ahead a kilobyte at a time, not by a resize per record.
        const std::size_t end = m_recordStart + 13 + bytes;
        if (end > log.size()) [[unlikely]] {
            growLog(end);
        }
        m_end = end;
        uint8_t* header = log.data() + m_recordStart;
        putU16(header, commandId);
        putU16(header + 2, functionId);
        putU64(header + 4, std::bit_cast<uint64_t>(delay));
        header[12] = static_cast<uint8_t>(count);
        _readToPos = static_cast<int32_t>(m_outBase + m_recordStart + 2);
        return header + 13;
    }
    // Throws the error for ids over 16 bits or too many arguments.
    [[noreturn]] static void refuseHeader(uint32_t commandId, uint32_t functionId, std::size_t count);
    static constexpr std::size_t kMaxArguments = 127;
    void beginRecord(uint32_t commandId, uint32_t functionId, double delay, std::size_t count);
    void prepareLog(bool useShareableBytearrays, std::shared_ptr<std::vector<uint8_t>> messagesByteArray);
    // Where the next record goes.
    std::vector<uint8_t>& log() { return *m_out; }
    // Zeroed room past the log's end, for records laid out in place.
    void growLog(std::size_t end);
    // Drops that room again: wherever the log is read or changes place.
    void trimLog() const { m_out->resize(m_end); }
    // At the end of every operation: bytes written since the last announcement leave the buffer.
    void setAsideUnannounced();
    void abortRecord();
    void appendNumber(double value);
    void appendString(std::string_view value, std::size_t index);
    void appendInts(const std::vector<int32_t>& value, std::size_t index);
    void appendUints(const std::vector<uint32_t>& value, std::size_t index);
    void appendVectors(const std::vector<int32_t>* first, std::size_t count, std::size_t index);
    void appendArgument(const CommandArgument& value, std::size_t index);
    void appendObject(const CommandArgument::Object& value);
    void appendMembers(Amf3Codec::Members members);

    template <typename T>
    void appendValue(const T& value, std::size_t index)
    {
        if constexpr (std::is_same_v<T, bool>) {
            log().push_back(1);
            log().push_back(value ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
            appendNumber(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            log().push_back(6);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            appendString(std::string_view(value), index);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            appendInts(value, index);
        } else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) {
            appendUints(value, index);
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<int32_t>>>) {
            appendVectors(value.data(), value.size(), index);
        } else if constexpr (std::is_same_v<T, CommandArgument::Object>) {
            appendObject(value);
        } else if constexpr (std::is_convertible_v<const T&, Amf3Codec::Members>) {
            appendMembers(value);
        } else if constexpr (IsVectorArray<T>::value) {
            appendVectors(value.data(), value.size(), index);
        } else {
            appendArgument(CommandArgument(value), index);
        }
    }

    GamePrototypeConfig m_config;
    RandomSource m_random;
    std::unique_ptr<ThreadedGameFieldLogicController> _controller;
    int32_t _readFromPos = 0;
    int32_t _readToPos = 0;
    std::size_t m_recordStart = 0;
    int32_t m_recordReadTo = 0;
    // The presentation's buffer: the log up to its last announcement (or older bytes after a rest).
    std::shared_ptr<std::vector<uint8_t>> _messagesSharedBuffer;
    // Records not yet in the buffer: the whole log after a rest, else the bytes past m_outBase.
    std::vector<uint8_t> m_side;
    // The buffer or m_side, and the offset in the log of its first byte.
    std::vector<uint8_t>* m_out = &m_side;
    std::size_t m_outBase = 0;
    // The end of the records in *m_out; past it, up to its size, lies the zeroed room.
    std::size_t m_end = 0;
    // messagesByteArray() while the log lies in both.
    mutable std::vector<uint8_t> m_joined;
    // Read from a moving head and emptied once read out, so its room is kept: a deque takes and
    // frees a block every few messages.
    std::vector<OneThreadEvent> _eventsQueue;
    std::size_t m_eventsHead = 0;
    bool m_subscribed = false;
    Listener m_listener;
};

} // namespace wsp
