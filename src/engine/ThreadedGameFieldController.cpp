/*
 * Runs one level's engine behind a few guarded operations and gathers what it does into a binary
 * log. The engine writes records into *m_out; flush() brings them into the shared buffer and
 * queues an "execCommands" message, which a later onEnterFrame() hands to the listener. The log is
 * one run of bytes that may lie in two vectors: a record's log offset is m_outBase plus its place
 * in *m_out, and the records there end at m_end. _readFromPos and _readToPos are log offsets too.
 * Operations that drive the engine do nothing once dispose() has dropped the controller.
 */
#include "engine/ThreadedGameFieldController.h"

#include "engine/Amf3Codec.h"
#include "engine/CheckedLevel.h"
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LogCopy.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>

namespace wsp {

namespace {

// Element counts are read back as signed 16-bit numbers.
constexpr std::size_t kMaxVectorLength = 32767;
// A string's length goes out as an unsigned 16-bit number, so it reaches twice as far as a vector
// count. It counts bytes, not characters.
constexpr std::size_t kMaxStringBytes = 65535;
// Reserved by prepareLog() for both the side vector and the shared buffer, because flush() swaps
// their storage and either may hold the next long turn.
constexpr std::size_t kLogReserve = 64 * 1024;
// The least growLog() adds past m_end, so that a run of short records shares one resize.
constexpr std::size_t kLogRoom = 1024;

// Big-endian into room already there.
template <std::size_t Bytes>
void putBig(uint8_t* bytes, uint64_t value)
{
    // The highest byte goes first: with two bytes, 258 is shifted by 8 and then by 0, giving 01
    // 02.
    for (std::size_t i = 0; i < Bytes; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * (Bytes - 1 - i)));
    }
}

// Big-endian; the log grows by the whole field at once rather than byte by byte.
template <std::size_t Bytes>
void writeBig(std::vector<uint8_t>& out, uint64_t value)
{
    const std::size_t start = out.size();
    out.resize(start + Bytes);
    uint8_t* bytes = out.data() + start;
    for (std::size_t i = 0; i < Bytes; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * (Bytes - 1 - i)));
    }
}

void writeU16(std::vector<uint8_t>& out, uint32_t value) { writeBig<2>(out, value); }

// The double's bits are copied unchanged, so NaN, infinities and negative zero are written like
// any other value.
void writeF64(std::vector<uint8_t>& out, double value) { writeBig<8>(out, std::bit_cast<uint64_t>(value)); }

// The index in the message is the argument's place in the record, counted from 0.
void checkCount(std::size_t count, std::size_t index)
{
    if (count > kMaxVectorLength) {
        throw CommandLogError("ThreadedGameFieldController::writeCommand() argument " + std::to_string(index) +
                              ": a vector of " + std::to_string(count) + " elements; at most " +
                              std::to_string(kMaxVectorLength) + " fit a record");
    }
}

void checkString(std::size_t bytes, std::size_t index)
{
    if (bytes > kMaxStringBytes) {
        throw CommandLogError("ThreadedGameFieldController::writeCommand() argument " + std::to_string(index) +
                              ": a string of " + std::to_string(bytes) + " bytes; at most " +
                              std::to_string(kMaxStringBytes) + " fit a record");
    }
}

// Writes a 16-bit count, then each element as a big-endian 32-bit word. {5, -2} becomes 00 02, 00
// 00 00 05, FF FF FF FE: ten bytes. putWords() in the header lays out the same bytes for records
// of known size, so the two must change together.
template <typename Vector>
void writeVector(std::vector<uint8_t>& out, const Vector& vector, std::size_t index)
{
    checkCount(vector.size(), index);
    writeU16(out, static_cast<uint32_t>(vector.size()));
    // Grown once and filled in place: hint lists of a hundred entries go out several times a turn.
    const std::size_t start = out.size();
    out.resize(start + 4 * vector.size());
    uint8_t* bytes = out.data() + start;
    for (auto element : vector) {
        // Conversion to unsigned wraps modulo 2^32, so a negative int keeps its two's complement
        // bits; the tag written before the vector tells the reader which sign to apply.
        const auto word = static_cast<uint32_t>(element);
        bytes[0] = static_cast<uint8_t>(word >> 24);
        bytes[1] = static_cast<uint8_t>(word >> 16);
        bytes[2] = static_cast<uint8_t>(word >> 8);
        bytes[3] = static_cast<uint8_t>(word);
        bytes += 4;
    }
}

// The class names the log's error has always given for values it cannot carry.
std::string className(const nlohmann::ordered_json& value)
{
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::array:
        return "Array";
    case Type::string:
        return "String";
    case Type::boolean:
        return "Boolean";
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        return "Number";
    case Type::null:
        return "null";
    // Binary and discarded values end here. A JSON object does not come this way, as both callers
    // ask for a name only after is_object() has failed.
    default:
        return value.type_name();
    }
}

// Writes one argument as its tag followed by its value. A check that fails throws with the tag,
// and perhaps part of the value, already in the log; the caller must then cut the log back, as
// writeCommand() does through abortRecord().
void writeArgument(std::vector<uint8_t>& out, const CommandArgument& argument, std::size_t index)
{
    out.push_back(argument.tag());
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, double>) {
                writeF64(out, value);
            } else if constexpr (std::is_same_v<T, bool>) {
                out.push_back(value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::string>) {
                checkString(value.size(), index);
                writeU16(out, static_cast<uint32_t>(value.size()));
                out.insert(out.end(), value.begin(), value.end());
            } else if constexpr (std::is_same_v<T, CommandArgument::VectorUint> ||
                                 std::is_same_v<T, CommandArgument::VectorInt>) {
                writeVector(out, value, index);
            } else if constexpr (std::is_same_v<T, CommandArgument::Object>) {
                // The Object type can hold any JSON value, so an array, a text or a null wrapped
                // in it is refused here.
                if (!value.is_object()) {
                    throw CommandLogError("ThreadedGameFieldController::writeCommand() unsupported argument Type: " +
                                          className(value));
                }
                Amf3Codec::encodeObject(value, out);
            } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
                // The tag alone.
            } else {
                // What remains is a list of vectors: an outer count, then each inner vector with a
                // count of its own. Both levels keep to the same limit.
                checkCount(value.size(), index);
                writeU16(out, static_cast<uint32_t>(value.size()));
                for (const auto& inner : value) {
                    writeVector(out, inner, index);
                }
            }
        },
        argument.value());
}

} // namespace

ThreadedGameFieldController::ThreadedGameFieldController(RandomSource random) : m_random(std::move(random))
{
    // The colour-goal counters sit in a row at the top of the screen until the presentation
    // reports where they really are.
    for (int colour = 1; colour <= 6; ++colour) {
        // Colours 1 to 6 get x = 100 to 600 at y = 0; setTargetPoint() later overwrites an entry
        // under the same key.
        m_config.targetPoints["Target" + std::to_string(colour) + "_type1"] =
            GamePrototypeConfig::Point{100.0 * colour, 0};
    }
    m_config.targetPoints["Target7_type1"] = GamePrototypeConfig::Point{600, 0};
    // Queued before the logic controller exists, so it stays ahead of any message queued while
    // that is being built.
    sendToControllerCommand("thread_ready");
    // Built in the body, when the log, the queue and the settings are all ready, because it
    // receives this host and may use it at once.
    _controller = std::make_unique<ThreadedGameFieldLogicController>(*this, m_config, m_random);
}

// Defined here because unique_ptr needs the complete logic controller type to delete it, and the
// header only declares that class.
ThreadedGameFieldController::~ThreadedGameFieldController() = default;

void ThreadedGameFieldController::onEnterFrame()
{
    if (!m_subscribed) {
        return;
    }
    // The subscription ends one frame after the last delivery: three messages take frames 1 to 3,
    // and frame 4 finds the queue empty. A message queued by the listener in frame 3 goes out in
    // frame 4 instead.
    if (m_eventsHead == _eventsQueue.size()) {
        m_subscribed = false;
        return;
    }
    // Taken off the queue first: the listener may queue more or dispose the host.
    OneThreadEvent event = std::move(_eventsQueue[m_eventsHead++]);
    if (m_eventsHead == _eventsQueue.size()) {
        _eventsQueue.clear();
        m_eventsHead = 0;
    }
    // Without a listener the message is dropped, not kept for one set later.
    if (m_listener) {
        m_listener(event);
    }
}

void ThreadedGameFieldController::init(const nlohmann::json& data, int32_t attempt, bool useShareableBytearrays,
                                       const StartBoostersConfig& startBoostersConfig,
                                       std::shared_ptr<std::vector<uint8_t>> messagesByteArray)
{
    if (!_controller) {
        return;
    }
    // The buffer must be in place before setConfig(), which already runs the engine and lets it
    // write and announce records.
    prepareLog(useShareableBytearrays, std::move(messagesByteArray));
    _controller->setConfig(data, attempt, startBoostersConfig);
    setAsideUnannounced();
}

void ThreadedGameFieldController::init(std::shared_ptr<const CheckedLevel> level, int32_t attempt,
                                       bool useShareableBytearrays, const StartBoostersConfig& startBoostersConfig,
                                       std::shared_ptr<std::vector<uint8_t>> messagesByteArray)
{
    if (!_controller) {
        return;
    }
    prepareLog(useShareableBytearrays, std::move(messagesByteArray));
    _controller->setConfig(std::move(level), attempt, startBoostersConfig);
    setAsideUnannounced();
}

void ThreadedGameFieldController::prepareLog(bool useShareableBytearrays,
                                             std::shared_ptr<std::vector<uint8_t>> messagesByteArray)
{
    // Replaces whatever setProperty() stored under this name before init().
    m_config.SUPPORT_SHAREABLE_BYTEARRAYS = useShareableBytearrays;
    // A log that already holds records goes on in the new buffer from its first announcement.
    if (m_out != &m_side || m_outBase > 0) {
        // Copied out first, because the reference may point to m_joined or to the old buffer, and
        // the bytes may partly come from m_side, which is overwritten next. _readFromPos stays as
        // it was: log offsets do not change when the bytes move.
        std::vector<uint8_t> whole = this->messagesByteArray();
        m_side = std::move(whole);
        m_out = &m_side;
        m_outBase = 0;
        m_end = m_side.size();
    }
    _messagesSharedBuffer = messagesByteArray ? std::move(messagesByteArray) : std::make_shared<std::vector<uint8_t>>();
    // Room for a long turn from the start, so the first turns of a level do not grow the log and
    // the side vector step by step; the two trade their storage at each rest.
    m_side.reserve(kLogReserve);
    _messagesSharedBuffer->reserve(kLogReserve);
    _eventsQueue.reserve(16);
}

// Returns a reference into live storage: the next record, announcement or rest may change it, so a
// caller that needs the bytes longer has to copy them. Only when the log is split between the
// buffer and m_side is it joined, into m_joined.
const std::vector<uint8_t>& ThreadedGameFieldController::messagesByteArray() const
{
    trimLog();
    if (m_out != &m_side || m_outBase == 0) {
        return *m_out;
    }
    m_joined.assign(_messagesSharedBuffer->begin(), _messagesSharedBuffer->begin() + static_cast<std::ptrdiff_t>(m_outBase));
    m_joined.insert(m_joined.end(), m_side.begin(), m_side.end());
    return m_joined;
}

// Moves the tail past _readFromPos out of the buffer. With 500 bytes written and 380 announced,
// 120 go to m_side, the buffer is cut to 380, m_outBase becomes 380 and m_end 120. The next record
// then starts at log offset 500, just as if nothing had moved.
void ThreadedGameFieldController::setAsideUnannounced()
{
    // Records already going to the side vector have not touched the buffer.
    if (m_out == &m_side) {
        return;
    }
    trimLog();
    std::vector<uint8_t>& buffer = *m_out;
    const auto announced = static_cast<std::size_t>(_readFromPos);
    if (buffer.size() == announced) {
        return;
    }
    // (A lost game still counts its moves down to 0 when it is ended by force again.)
    m_side.assign(buffer.begin() + static_cast<std::ptrdiff_t>(announced), buffer.end());
    buffer.resize(announced);
    m_out = &m_side;
    m_outBase = announced;
    m_end = m_side.size();
}

// Makes the vector at least end bytes long, with zeroed room behind. If m_end is 2000 and the
// record ends at 2040, the size becomes 3024 and later records up to there need no resize. It must
// run while m_end still marks the old end, and pointers into the log must be taken afterwards, as
// the storage may move.
void ThreadedGameFieldController::growLog(std::size_t end)
{
    m_out->resize(std::max(end, m_end + kLogRoom));
}

// The operations that let the engine write end with setAsideUnannounced(). A new one must do so
// too, or unannounced bytes would stay in the buffer a paused reader is still using.
void ThreadedGameFieldController::updateState()
{
    if (_controller) {
        _controller->updateState();
        setAsideUnannounced();
    }
}

void ThreadedGameFieldController::move(int32_t startCell, int32_t endCell)
{
    // A missing state is tested by itself, since it would compare equal to an input state that is
    // missing as well.
    if (!_controller || _controller->state() == nullptr || _controller->state() != _controller->inputState()) {
        return;
    }
    const int32_t area = m_config.FIELD_AREA;
    // Cells are indexes from 0 to area - 1: with an area of 81, cell 80 passes and 81 is ignored.
    // Whether the two cells touch is not tested here.
    if (startCell < 0 || startCell >= area || endCell < 0 || endCell >= area) {
        return;
    }
    _controller->inputState()->playerMove(startCell, endCell);
    setAsideUnannounced();
}

void ThreadedGameFieldController::runBooster(std::string_view boosterId, int32_t indexX, int32_t indexY)
{
    if (_controller) {
        _controller->runBooster(boosterId, indexX, indexY);
        setAsideUnannounced();
    }
}

void ThreadedGameFieldController::createRandomSpecChip(uint32_t type, int32_t quantity)
{
    if (_controller) {
        _controller->createRandomSpecChip(type, quantity);
        setAsideUnannounced();
    }
}

void ThreadedGameFieldController::continuePlay(int32_t addMoves)
{
    if (_controller) {
        _controller->continuePlay(addMoves);
        setAsideUnannounced();
    }
}

void ThreadedGameFieldController::forceEndGame(bool win)
{
    if (_controller) {
        _controller->forceEndGame(win);
        setAsideUnannounced();
    }
}

void ThreadedGameFieldController::no_chips_in_move()
{
    // The buffer keeps its bytes until the next announcement.
    trimLog();
    // Records still unannounced in m_side are dropped, so flush() has to come before the rest.
    // With base, end and _readFromPos at 0, the next record starts a new log, and flush() sees
    // m_outBase == 0 and swaps it in whole.
    m_side.clear();
    m_out = &m_side;
    m_outBase = 0;
    m_end = 0;
    _readFromPos = 0;
}

// Looks the name up among switches, timings and then points, and stores through a pointer into
// m_config. The kind is checked before the store, so a refused call changes nothing. There is no
// conversion between kinds: true for FALL_ANIMATION_TIME throws instead of becoming 1.0. Entries
// of targetPoints are not found here; they go through setTargetPoint().
void ThreadedGameFieldController::setProperty(std::string_view name, PropertyValue value)
{
    GamePrototypeConfig& c = m_config;
    const std::map<std::string_view, bool*> switches{
        {"SUPPORT_SHAREABLE_BYTEARRAYS", &c.SUPPORT_SHAREABLE_BYTEARRAYS},
        {"SHOW_EFFECTIVE_MATCH", &c.SHOW_EFFECTIVE_MATCH},
        {"SHOW_FROG_PRE_ANIMATION", &c.SHOW_FROG_PRE_ANIMATION},
        {"SHOW_SMART_HINTS", &c.SHOW_SMART_HINTS},
        {"SHOW_GOALS_HINTS", &c.SHOW_GOALS_HINTS},
        {"SHOW_COLLECT_STAR", &c.SHOW_COLLECT_STAR},
        {"HAS_BORDERS", &c.HAS_BORDERS},
        {"deprecateChipRotation", &c.deprecateChipRotation}};
    const std::map<std::string_view, double*> timings{
        {"SWAP_ANIMATION_TIME", &c.SWAP_ANIMATION_TIME},
        {"HINT_ANIMATION_TIME", &c.HINT_ANIMATION_TIME},
        {"SHUFFLE_ANIMATION_TIME", &c.SHUFFLE_ANIMATION_TIME},
        {"WAIT_UNTIL_HINT", &c.WAIT_UNTIL_HINT},
        {"START_SPLASH_DURATION", &c.START_SPLASH_DURATION},
        {"START_BOOSTERS_IN_DELAY", &c.START_BOOSTERS_IN_DELAY},
        {"START_BOOSTERS_ANIMATION_DELAY", &c.START_BOOSTERS_ANIMATION_DELAY},
        {"CHIP_ANIMATION_SPEED", &c.CHIP_ANIMATION_SPEED},
        {"DELAY_BETWEEN_COLLECT_FX", &c.DELAY_BETWEEN_COLLECT_FX},
        {"COLLECT_SUPERCHIP_ANIMATION_TIME", &c.COLLECT_SUPERCHIP_ANIMATION_TIME},
        {"COLLECT_ANIMATION_TIME", &c.COLLECT_ANIMATION_TIME},
        {"COLLECT_CASH_ANIMATION_TIME", &c.COLLECT_CASH_ANIMATION_TIME},
        {"COLLECT_RUNE_ADDITIONAL_ANIMATION_TIME", &c.COLLECT_RUNE_ADDITIONAL_ANIMATION_TIME},
        {"GOAL_FLY_ANIMATION_TIME", &c.GOAL_FLY_ANIMATION_TIME},
        {"OWL_ANIMATION_TIME", &c.OWL_ANIMATION_TIME},
        {"BOMB_ANIMATION_TIME", &c.BOMB_ANIMATION_TIME},
        {"LINEAR_BOMB_ANIMATION_TIME", &c.LINEAR_BOMB_ANIMATION_TIME},
        {"MULTICHIP_ANIMATION_TIME", &c.MULTICHIP_ANIMATION_TIME},
        {"PRE_MAGIC_TIME_DELAY", &c.PRE_MAGIC_TIME_DELAY},
        {"POST_MAGIC_TIME_DELAY", &c.POST_MAGIC_TIME_DELAY},
        {"MAGIC_TIME_ANIMATION_TIME", &c.MAGIC_TIME_ANIMATION_TIME},
        {"MAGIC_TIME_END_DURATION", &c.MAGIC_TIME_END_DURATION},
        {"FALL_ANIMATION_TIME", &c.FALL_ANIMATION_TIME}};
    if (auto found = switches.find(name); found != switches.end()) {
        if (!std::holds_alternative<bool>(value)) {
            throw std::invalid_argument("setProperty: " + std::string(name) + " takes a boolean");
        }
        *found->second = std::get<bool>(value);
        return;
    }
    if (auto found = timings.find(name); found != timings.end()) {
        if (!std::holds_alternative<double>(value)) {
            throw std::invalid_argument("setProperty: " + std::string(name) + " takes a number");
        }
        *found->second = std::get<double>(value);
        return;
    }
    const std::map<std::string_view, GamePrototypeConfig::Point*> points{
        {"movesPoint", &c.movesPoint}, {"magicFromPoint", &c.magicFromPoint}, {"cashPoint", &c.cashPoint}};
    if (auto found = points.find(name); found != points.end()) {
        if (!std::holds_alternative<GamePrototypeConfig::Point>(value)) {
            throw std::invalid_argument("setProperty: " + std::string(name) + " takes a point");
        }
        *found->second = std::get<GamePrototypeConfig::Point>(value);
        return;
    }
    throw std::invalid_argument("setProperty: no setting named \"" + std::string(name) + "\"");
}

void ThreadedGameFieldController::setTargetPoint(const std::string& name, int32_t x, int32_t y)
{
    m_config.targetPoints[name] = GamePrototypeConfig::Point{static_cast<double>(x), static_cast<double>(y)};
}

void ThreadedGameFieldController::setMagicPoint(int32_t x, int32_t y)
{
    m_config.magicFromPoint = GamePrototypeConfig::Point{static_cast<double>(x), static_cast<double>(y)};
}

void ThreadedGameFieldController::setCashPoint(int32_t x, int32_t y)
{
    m_config.cashPoint = GamePrototypeConfig::Point{static_cast<double>(x), static_cast<double>(y)};
}

// Messages still queued are discarded undelivered. The presentation may go on holding its share of
// the buffer; only this object's share is released. A second call finds nothing left to release.
void ThreadedGameFieldController::dispose()
{
    _readFromPos = 0;
    _readToPos = 0;
    m_side.clear();
    m_side.shrink_to_fit();
    m_joined.clear();
    m_joined.shrink_to_fit();
    // Has to happen before the buffer is released, since m_out may point into it. Whatever the
    // controller writes during its own dispose() then lands in a live, empty vector.
    m_out = &m_side;
    m_outBase = 0;
    m_end = 0;
    _messagesSharedBuffer.reset();
    _eventsQueue.clear();
    m_eventsHead = 0;
    m_subscribed = false;
    if (_controller) {
        _controller->dispose();
        _controller.reset();
    }
}

// Writes the header, then the arguments one by one, with either the whole record kept or none of
// it. An error from beginRecord() needs no undoing, as ids and count are checked before the log is
// touched.
void ThreadedGameFieldController::writeCommand(uint32_t commandId, uint32_t functionId, double delay,
                                               const std::vector<CommandArgument>& arguments)
{
    beginRecord(commandId, functionId, delay, arguments.size());
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            appendArgument(arguments[i], i);
        }
    } catch (...) {
        // A half record would make every later one unreadable.
        abortRecord();
        throw;
    }
    // Until here m_end stands just behind the header while the vector's size runs ahead with the
    // arguments, so trimLog() must not be called in between: it would cut them off.
    m_end = log().size();
}

// Lets the templates in the header reach the limits kept in this source. The wsp:: is needed:
// without it the name would find this member again and call itself without end.
void ThreadedGameFieldController::checkCount(std::size_t count, std::size_t index) { wsp::checkCount(count, index); }

void ThreadedGameFieldController::checkString(std::size_t bytes, std::size_t index)
{
    wsp::checkString(bytes, index);
}

void ThreadedGameFieldController::beginRecord(uint32_t commandId, uint32_t functionId, double delay,
                                              std::size_t count)
{
    // With 0 argument bytes only the 13-byte header is laid out. The zeroed room behind it must
    // then go, or the first push_back would land after that room instead of right behind the
    // header.
    beginFixedRecord(commandId, functionId, delay, count, 0);
    // The arguments are appended to the vector itself.
    trimLog();
}

// Called only when an id or the count is out of range, so if both ids fit, the count is at fault.
// Where both are wrong, the ids are reported.
void ThreadedGameFieldController::refuseHeader(uint32_t commandId, uint32_t functionId, std::size_t count)
{
    if (commandId > 0xFFFF || functionId > 0xFFFF) {
        throw CommandLogError("ThreadedGameFieldController::writeCommand() command " + std::to_string(commandId) +
                              ", function " + std::to_string(functionId) + ": ids are 16-bit");
    }
    throw CommandLogError("ThreadedGameFieldController::writeCommand() " + std::to_string(count) +
                          " arguments; at most " + std::to_string(kMaxArguments) + " fit a record");
}

// Returns to the marks saved by beginFixedRecord(). If the log ended at 500 with _readToPos at
// 462, a record begun there set it to 502; after a failure both are 500 and 462 again, and flush()
// does not see the attempt.
void ThreadedGameFieldController::abortRecord()
{
    log().resize(m_recordStart);
    m_end = m_recordStart;
    _readToPos = m_recordReadTo;
}

// Every number travels as a double, which holds any 32-bit integer exactly. 1.0 is written as 00,
// then 3F F0 and six zero bytes. One insert of nine bytes spares the vector nine separate size
// checks.
void ThreadedGameFieldController::appendNumber(double value)
{
    std::array<uint8_t, 9> field;
    field[0] = 0;
    putBig<8>(field.data() + 1, std::bit_cast<uint64_t>(value));
    log().insert(log().end(), field.begin(), field.end());
}

void ThreadedGameFieldController::appendString(std::string_view value, std::size_t index)
{
    checkString(value.size(), index);
    log().push_back(2);
    writeU16(log(), static_cast<uint32_t>(value.size()));
    log().insert(log().end(), value.begin(), value.end());
}

// The append functions and putFixed() must agree on tags and layout, because write() picks a path
// by the kinds of all its arguments: the same vector comes through here when it shares a record
// with a JSON object, and through putFixed() when every argument has a known size.
void ThreadedGameFieldController::appendInts(const std::vector<int32_t>& value, std::size_t index)
{
    log().push_back(4);
    writeVector(log(), value, index);
}

void ThreadedGameFieldController::appendUints(const std::vector<uint32_t>& value, std::size_t index)
{
    // An unsigned 4294967295 and a signed -1 give the same four bytes FF; only tag 3 against tag 4
    // keeps them apart.
    log().push_back(3);
    writeVector(log(), value, index);
}

// Takes a pointer and a count so that fixed and growable lists share one path. {{1, 2}, {}} takes
// 15 bytes: tag, outer count, 2 + 8 for the first vector and 2 for the empty one. With a count of
// 0 the pointer is never read.
void ThreadedGameFieldController::appendVectors(const std::vector<int32_t>* first, std::size_t count, std::size_t index)
{
    log().push_back(7);
    checkCount(count, index);
    writeU16(log(), static_cast<uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        writeVector(log(), first[i], index);
    }
}

void ThreadedGameFieldController::appendArgument(const CommandArgument& value, std::size_t index)
{
    writeArgument(log(), value, index);
}

void ThreadedGameFieldController::appendObject(const CommandArgument::Object& value)
{
    if (!value.is_object()) {
        throw CommandLogError("ThreadedGameFieldController::writeCommand() unsupported argument Type: " +
                              className(value));
    }
    log().push_back(5);
    Amf3Codec::encodeObject(value, log());
}

void ThreadedGameFieldController::appendMembers(Amf3Codec::Members members)
{
    log().push_back(5);
    Amf3Codec::encodeMembers(members, log());
}

// Brings pending records into the shared buffer and announces the range from _readFromPos to
// _readToPos, the latter being 2 bytes into the last record. Without new bytes nothing is queued,
// so repeated calls are harmless.
void ThreadedGameFieldController::flush()
{
    const std::size_t length = m_outBase + m_end;
    if (length == 0 || length <= static_cast<std::size_t>(_readFromPos)) {
        return;
    }
    trimLog();
    if (m_out == &m_side) {
        // There is no buffer before init() or after dispose().
        if (!_messagesSharedBuffer) {
            _messagesSharedBuffer = std::make_shared<std::vector<uint8_t>>();
        }
        std::vector<uint8_t>& buffer = *_messagesSharedBuffer;
        if (m_outBase == 0) {
            // The whole log since the rest: the buffer's old bytes become the next side vector.
            buffer.swap(m_side);
        } else {
            buffer.resize(m_outBase);
            // The buffer still holds the announced part, so the side bytes continue it: 380 bytes
            // plus 120 give the 500 that the log offsets expect.
            appendLogBytes(buffer, m_side.data(), m_side.data() + m_side.size());
        }
        // Clearing keeps the capacity, so the next batch after a rest is written into storage
        // already paid for.
        m_side.clear();
        m_out = &buffer;
        m_outBase = 0;
        m_end = buffer.size();
    }
    sendToControllerCommand("execCommands", OneThreadEvent::Params{_messagesSharedBuffer, _readFromPos, _readToPos});
    // Moved on only after the message has been queued, since that message needs the old value as
    // its start.
    _readFromPos = static_cast<int32_t>(length);
}

void ThreadedGameFieldController::sendToControllerCommand(std::string commandName,
                                                          std::optional<OneThreadEvent::Params> params)
{
    // With room for 16 and 5 already read, the 11 unread messages move to the front and 5 places
    // come free without a new allocation. If none has been read, push_back grows the queue as
    // usual.
    if (m_eventsHead > 0 && _eventsQueue.size() == _eventsQueue.capacity()) {
        // Full of read messages at the front: the unread ones move up instead of the queue growing.
        _eventsQueue.erase(_eventsQueue.begin(), _eventsQueue.begin() + static_cast<std::ptrdiff_t>(m_eventsHead));
        m_eventsHead = 0;
    }
    _eventsQueue.push_back(OneThreadEvent{std::move(commandName), std::move(params)});
    m_subscribed = true;
}

} // namespace wsp
