/*
 * Carries a turn between the rules engine and the screen. Batches of log records arrive in a byte
 * buffer that is shared with the engine host; readBatch walks them and handleRecord turns each
 * into a delayed call on the board, the effects or the sound, or handles it here. One kind of
 * record pauses the reading until the board's chips stand still, another asks for the end of the
 * turn, after which touch opens and the engine is told. A swap or a booster target closes touch
 * again and goes to the engine, whose next batch continues the circle. Delayed calls and events
 * live in recycled objects owned here, so destroy() must drop the scheduled work before those
 * stores go.
 */
#include "scene/GameFieldLogicController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"
#include "level/IGameBoostersController.h"
#include "level/LevelClassNames.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/Scheduler.h"
#include "platform/core/RuntimeError.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/input/TouchEvent.h"
#include "scene/Pools.h"

namespace wsp {

using P = GameFieldThreadProtocol;

namespace {

// The engine's event data are flat objects of numbers, texts and booleans, filled into the
// previous event's object in place: keys that come again in the same order keep their entries.
void fillObject(const CommandLogReader& reader, std::size_t index, Value& data) {
    ValueObject& object = data.objectRef();
    // Counts the leading entries already confirmed for this record. With {a, b, c} left from
    // before and a, x coming in, a is overwritten in place, b does not match x, so the object is
    // cut to {a} and x is appended.
    std::size_t kept = 0;
    auto visit = [&object, &kept](std::string_view name, const Amf3Codec::MemberValue& member) {
        using Kind = Amf3Codec::MemberValue::Kind;
        Value value;
        switch (member.kind) {
        case Kind::Null: break;
        case Kind::Boolean: value = Value(member.flag); break;
        case Kind::Whole: value = Value(member.whole); break;
        case Kind::Real: value = Value(member.real); break;
        case Kind::Text: value = Value(member.text); break;
        }
        if (kept < object.size()) {
            auto entry = object.begin() + static_cast<std::ptrdiff_t>(kept);
            if (entry->first == name) {
                entry->second = std::move(value);
                ++kept;
                return;
            }
            object.truncate(kept);
        }
        object.set(std::string(name), std::move(value));
        // Read back from the object instead of counted up, so it stays right whether set() added
        // an entry or replaced one.
        kept = object.size();
    };
    reader.visitObject(index, visit);
    // Drops entries of the previous event that this one did not bring: {a, b, c} followed by a and
    // b leaves kept at 2 and removes c.
    object.truncate(kept);
}

// Joins the current record's arguments with commas for the error report. Numbers come from
// std::to_string, so 5 reads 5.000000.
std::string describe(const CommandLogReader& reader) {
    std::string text;
    const auto arguments = reader.arguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CommandArgument& argument = arguments[i];
        if (!text.empty()) text += ',';
        // Asked before the tag, because the reader is set to leave objects undecoded; the object
        // is parsed here, on the error path, where its cost does not matter.
        if (reader.hasUndecodedObject(i)) {
            text += reader.object(i).dump();
            continue;
        }
        switch (argument.tag()) {
        case P::ARGUMENT_NUMBER: text += std::to_string(argument.as<double>()); break;
        case P::ARGUMENT_BOOLEAN: text += argument.as<bool>() ? "true" : "false"; break;
        case P::ARGUMENT_STRING: text += argument.as<std::string>(); break;
        case P::ARGUMENT_OBJECT: text += argument.as<CommandArgument::Object>().dump(); break;
        case P::ARGUMENT_NULL: text += "null"; break;
        default: text += "[list]"; break;
        }
    }
    return text;
}

} // namespace

// Calls the host every frame so its queued messages come one per frame.
class GameFieldLogicController::FrameTicker : public IAnimatable {
public:
    explicit FrameTicker(ThreadedGameFieldController* host) : _host(host) {}
    void advanceTime(double) override {
        if (_host != nullptr) _host->onEnterFrame();
    }
    // Not owned. destroy() sets it to null before it takes the ticker off the scheduler, so a tick
    // that still arrives finds no host to call.
    ThreadedGameFieldController* _host;
};

// Builds storage for a busy level up front, so that reading a batch seldom allocates. Board and
// effects may be null here and be given later through setViews(). The host gets its listener
// before the ticker joins the scheduler, so its first queued message has a receiver.
GameFieldLogicController::GameFieldLogicController(Setup setup)
    : BaseController(setup.parent),
      _scheduler(*setup.scheduler),
      _componentManager(setup.componentManager),
      _board(setup.board),
      _fx(setup.fx),
      _sound(setup.sound),
      _container(std::move(setup.container)),
      _config(std::move(setup.level)),
      _attempt(setup.attempt),
      _spendBooster(std::move(setup.spendBooster)),
      _incrementCash(std::move(setup.incrementCash)),
      _runtime(setup.runtime),
      _tracker(std::move(setup.clock)),
      _showRunBoosterEffect(std::move(setup.showRunBoosterEffect)),
      _hideBoosterTutorial(std::move(setup.hideBoosterTutorial)),
      _reportError(std::move(setup.reportError)),
      _touchRandom(std::move(setup.touchRandom)) {
    if (const auto found = _config.find("noSwaps"); found != _config.end() && found->is_array()) {
        for (const auto& code : *found) {
            if (code.is_number_integer()) _noSwaps.push_back(code.get<int32_t>());
        }
        // walled() looks codes up with a binary search, which needs them in ascending order.
        std::sort(_noSwaps.begin(), _noSwaps.end());
    }
    // An invisible sheet that catches touches for the whole board. It has no size until centre()
    // fits it to the board, and it is on the display list only while touch is open.
    _zone = std::make_shared<Quad>(0, 0, 0x000000);
    _zone->setAlpha(0);
    _zoneListener = _zone->addEventListener(TouchEvent::TOUCH, [this](const Event& e) { onZoneTouch(e); });
    if (_board != nullptr) {
        _boardCompleteListener =
            _board->boardEvents().addEventListener(ISceneBoard::COMPLETE, [this](const Event&) { centre(); });
    }
    // Event data are read into recycled objects, not decoded as JSON per record.
    _reader.decodeObjects(false);
    _reader.reserveLists(PREPARED_LIST_VALUES);
    _threadMessagesBytes = std::make_shared<std::vector<uint8_t>>();
    _callStore.reserve(PREPARED_CALLS + PREPARED_LARGE_CALLS);
    _freeCalls.reserve(PREPARED_CALLS + PREPARED_LARGE_CALLS);
    for (std::size_t i = 0; i < PREPARED_CALLS; ++i) {
        _callStore.push_back(std::make_unique<PendingCall>());
        _callStore.back()->record.reserve(PREPARED_RECORD_BYTES);
        _freeCalls.push_back(_callStore.back().get());
    }
    _freeLargeCalls.reserve(PREPARED_LARGE_CALLS);
    for (std::size_t i = 0; i < PREPARED_LARGE_CALLS; ++i) {
        _callStore.push_back(std::make_unique<PendingCall>());
        _callStore.back()->record.reserve(PREPARED_LARGE_RECORD_BYTES);
        // Tells runCall() which of the two free lists the object goes back to, so the big buffers
        // stay reserved for long records.
        _callStore.back()->large = true;
        _freeLargeCalls.push_back(_callStore.back().get());
    }
    _eventStore.reserve(PREPARED_EVENTS);
    _freeEvents.reserve(PREPARED_EVENTS);
    for (std::size_t i = 0; i < PREPARED_EVENTS; ++i) {
        _eventStore.push_back(std::make_unique<LogEvent>());
        _eventStore.back()->type.reserve(PREPARED_EVENT_TYPE_BYTES);
        _eventStore.back()->data.objectRef().reserve(PREPARED_EVENT_MEMBERS);
        _freeEvents.push_back(_eventStore.back().get());
    }
    // Reader for calls that are not nested; runCall() adds one for each deeper level as it is
    // first reached.
    _callReaders.push_back(std::make_unique<CommandLogReader>());
    _callReaders.back()->reserveLists(PREPARED_LIST_VALUES);
    _possibleMoves.reserve(1);
    // An empty list with its room already reserved, parked until the first list of moves arrives;
    // keepMoves in handleSystem() then takes it over.
    CommandArgument::VectorInt moves;
    moves.reserve(PREPARED_LIST_VALUES);
    _possibleMovesRoom = CommandArgument(std::move(moves));
    _threadedGameFieldController = std::make_unique<ThreadedGameFieldController>(std::move(setup.random));
    _threadedGameFieldController->setListener([this](const OneThreadEvent& event) { onThreadEvent(event); });
    _ticker = std::make_shared<FrameTicker>(_threadedGameFieldController.get());
    _scheduler.add(_ticker);
    if (_componentManager != nullptr) {
        _componentShowListener = _componentManager->addEventListener(
            ComponentManagerEvent::COMPONENT_SHOW, [this](const Event& e) { onComponent(e, true); });
        _componentHideListener = _componentManager->addEventListener(
            ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) { onComponent(e, false); });
    }
}

// destroy() returns at once when it has already run, so an explicit call before destruction is
// fine.
GameFieldLogicController::~GameFieldLogicController() { destroy(); }

// Moves the COMPLETE listener from the old board to the new one, so centre() answers to the
// current board. The old board must still exist at this point, because the listener is removed
// from it.
void GameFieldLogicController::setViews(ISceneBoard* board, ICommandFunctions* fx) {
    if (_board != nullptr && _boardCompleteListener != 0) {
        _board->boardEvents().removeEventListener(ISceneBoard::COMPLETE, _boardCompleteListener);
    }
    _boardCompleteListener = 0;
    _board = board;
    _fx = fx;
    if (_board != nullptr) {
        _boardCompleteListener =
            _board->boardEvents().addEventListener(ISceneBoard::COMPLETE, [this](const Event&) { centre(); });
    }
}

// Gives one object with two name lists, "animations" and "images". init() hands the same object to
// both the field's pools and the interface animations.
Value GameFieldLogicController::precacheList() {
    static const char* const kAnimations[] = {
        "dPOT", "drag1", "drag2", "drag3", "drag4", "drag5", "drag6", "drop_it", "glass", "grass", "grass_flower",
        "heavy frog", "in_box_1", "in_box_2", "in_box_3", "in_box_4", "in_box_5", "in_box_6", "label", "light frog",
        "match", "no_swap", "obstacle", "owl1", "owl2", "owl3", "owl4", "owl5", "owl6", "rcell", "snake", "Star",
        "Take", "wall", "water", "water_fp", "water_splash", "dMAN", "boster_1", "boster_2", "boster_3", "boster_4",
        "boster_5", "bottle1", "bottle2", "bottle3", "bottle4", "bottle5", "bottle6", "bouquet_1", "bouquet_2",
        "bouquet_3", "bouquet_4", "bouquet_5", "bouquet_6", "box_1", "box_2", "box_3", "box_4", "box_5", "box_6",
        "candy1", "candy2", "candy3", "candy4", "candy5", "candy6", "color1", "color2", "color3", "color4", "color5",
        "color6", "color31", "cultivation_1", "cultivation_2", "cultivation_3", "cultivation_4", "cultivation_5",
        "cultivation_6", "efflypart", "hint_border_1", "hint_border_2", "hint_border_3", "hint_border_4",
        "hint_border_5", "hint_border_6", "hint_border_7", "hint_border_8", "hint_border_9", "hint_border_10",
        "hint_border_11", "hint_border_12", "hint_border_13", "hint_border_14", "hint_border_15", "hint_for_chip",
        "2stages", "arrow", "bell1", "bell2", "bell3", "bell4", "bell5", "bell6", "blastwave", "loader", "bomb",
        "bomb1", "bomb2", "bomb3", "bomb4", "bomb5", "bomb6", "efbomb", "efbomb11", "effly1", "efcross", "effowl",
        "fluff"};
    Value animations = Value::array();
    for (const char* name : kAnimations) animations.push(Value(name));
    Value images = Value::array();
    for (const char* name : {"MagicTime_fairy", "MagicTime_star", "MagicTime_text", "diamond"}) images.push(Value(name));
    return Value::object({{"animations", animations}, {"images", images}});
}

// Fills the shared pools once for later levels. It throws std::logic_error without a scheduler or
// a loader. A missing main library ends the preparation quietly, while missing runes or interface
// libraries are passed over and the rest goes on.
void GameFieldLogicController::init(ApplicationServices& services) {
    if (services.scheduler == nullptr || services.loader == nullptr) {
        throw std::logic_error("the field's libraries need the scheduler and the asset loader");
    }
    if (!services.pools) services.pools = std::make_shared<Pools>(*services.scheduler);
    Pools& pools = *services.pools;
    // A main library in the pools means an earlier call has done the work.
    if (pools._library_main != nullptr) return;
    // Turns a failed load into a null pointer and a log line, so each caller below can decide
    // whether it can go on without that library.
    const auto library = [&services](const char* name) -> std::unique_ptr<Library> {
        try {
            return std::make_unique<LibraryAssetManager>(*services.loader, name);
        } catch (const std::exception& error) {
            log(LOG_NAME, "no library", name, error.what());
            return nullptr;
        }
    };
    std::unique_ptr<Library> main = library("gamefield_animations");
    if (!main) return;
    std::unique_ptr<Library> runes = library("gamefield_runes_animations");
    std::unique_ptr<Library> gui = library("MagicTime1");
    const Value precache = precacheList();
    // No level is set up yet, so the board area is 0: only the spare chip views are made now.
    pools.init(main.get(), runes.get(), services.loader, precache, [] {}, 0, services.progressController);
    // Effects and chips the engine's records name that the list leaves out: made now, not in the
    // middle of a cascade the first time a colour bomb, a good match, a candy or a colour wall
    // comes up.
    for (const char* name : {"efcol31", "effective_match", "candy", "color_wall_1", "color_wall_2", "color_wall_3",
                             "color_wall_4", "color_wall_5", "color_wall_6"}) {
        try {
            if (!pools.hasAnimation(name)) pools.animationFromPOOL(name);
        } catch (const std::exception& error) {
            log(LOG_NAME, "effect not prepared", name, error.what());
        }
    }
    if (!pools.guiAnimations) pools.guiAnimations = std::make_unique<PoolsGuiAnimations>(*services.scheduler);
    if (gui) {
        pools.guiAnimations->init(gui.get(), precache, [] {}, services.progressController);
    }
    // The pools were given raw pointers to these libraries above. Moving the owners into the pools
    // keeps the objects at the same addresses and alive as long as the pools are.
    pools.ownedLibraries.push_back(std::move(main));
    if (runes) pools.ownedLibraries.push_back(std::move(runes));
    if (gui) pools.ownedLibraries.push_back(std::move(gui));
}

// Takes effect only if set before the host reports thread_ready, because that is when the value is
// passed on to the engine.
void GameFieldLogicController::setStartBoostersConfig(ThreadedGameFieldController::StartBoostersConfig config) {
    _startBoostersConfig = std::move(config);
}

// Coordinates are cut toward zero to whole numbers, so 12.9 is passed on as 12. The magic-time and
// cash points below are treated alike.
void GameFieldLogicController::setPoint(const std::string& name, Point point) {
    if (host()) host()->setTargetPoint(name, static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
}
void GameFieldLogicController::setMagicTimePoint(Point point) {
    if (host()) host()->setMagicPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
}
void GameFieldLogicController::setCashPoint(Point point) {
    if (host()) host()->setCashPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
}
void GameFieldLogicController::setProperty(std::string_view name, ThreadedGameFieldController::PropertyValue value) {
    if (host()) host()->setProperty(name, value);
}
// Touch closes first, so the player cannot start a swap while the engine is ending the game.
void GameFieldLogicController::forceEndGame(bool win) {
    deactivateTouch();
    if (host()) host()->forceEndGame(win);
}
void GameFieldLogicController::continuePlay(int32_t delta) {
    if (host()) host()->continuePlay(delta);
}
void GameFieldLogicController::createRandomSpecChip(uint32_t type, int32_t quantity) {
    if (host()) host()->createRandomSpecChip(type, quantity);
}

// Follows the host's start-up in order: thread_ready sends the level, ready asks for the first
// state and announces GAME_READY, and each execCommands names a range of the buffer to read.
// Messages that come after destroy() are dropped.
void GameFieldLogicController::onThreadEvent(const OneThreadEvent& event) {
    if (_destroyed) return;
    if (event.action == "thread_ready") {
        try {
            host()->init(_config, _attempt, host()->gamePrototypeConfig().SUPPORT_SHAREABLE_BYTEARRAYS,
                         _startBoostersConfig, _threadMessagesBytes);
        } catch (const BoardDataError& error) {
            // The scene has checked the level before; a level the engine still refuses ends here.
            log(LOG_NAME, "level refused by the engine:", error.what());
            _failed = true;
        }
    } else if (event.action == "ready") {
        host()->updateState();
        dispatchEventWith(GAME_READY);
    } else if (event.action == "execCommands" && event.params) {
        const auto& params = *event.params;
        // The host may bring another buffer than the one it was given; positions in the message
        // refer to that one, so it is adopted before reading.
        if (params.buffer && params.buffer != _threadMessagesBytes) _threadMessagesBytes = params.buffer;
        // Negative positions become 0 before the cast; -1 turned into std::size_t would be the
        // largest offset there is.
        execCommands(static_cast<std::size_t>(std::max(params.readFrom, 0)),
                     static_cast<std::size_t>(std::max(params.readTo, 0)));
    }
}

// Takes a notice about new records. While reading is paused the notice is dropped, which loses
// nothing, since resume() reads on past the ranges announced meanwhile.
void GameFieldLogicController::execCommands(std::size_t readFrom, std::size_t readTo) {
    // A notice during a pause is read by the resume, which reads to the buffer's end.
    if (readingPaused()) return;
    // Already read by a resume that went to the end of the buffer.
    if (readTo < _readUpTo) return;
    // Notices can overlap what a resume has read. With _readUpTo at 500, a notice for 450 to 600
    // starts at 500, so no record runs twice.
    readBatch(std::max(readFrom, _readUpTo), readTo);
}

// Reads records until the range ends, the log proves damaged, or handleRecord() asks for a pause.
// One failing record is reported and the next is still read, because losing a single effect is
// better than losing the turn.
void GameFieldLogicController::readBatch(std::size_t readFrom, std::size_t readTo) {
    _reader.start(*_threadMessagesBytes, readFrom, readTo);
    for (;;) {
        try {
            if (!_reader.next()) break;
        } catch (const CommandLogError& error) {
            if (_reader.damaged()) {
                ++_damagedBatches;
                log(LOG_NAME, "batch damaged, the rest of it is skipped:", error.what());
                // Clears the saved pause position and marks everything in the buffer as read, so
                // neither a resume nor a late notice goes back into the damaged bytes.
                _readPosition = -1;
                _readUpTo = _threadMessagesBytes->size();
                // The record that would end the turn may be among those skipped. Without this wait
                // touch would stay closed for the rest of the level.
                waitForChips(0);
                return;
            }
            // A record its argument table refuses: that record only.
            reportRecordError(error);
            continue;
        }
        // Stays true when the handler throws, so an error in one record does not count as a pause.
        bool goOn = true;
        try {
            goOn = handleRecord();
        } catch (const std::exception& error) {
            reportRecordError(error);
        }
        if (!goOn) {
            // handleRecord() has already saved where to go on. Moving _readUpTo along keeps a
            // later notice from starting before this place.
            _readUpTo = _reader.position();
            return;
        }
    }
    _readPosition = -1;
    // Taken as a maximum, so a batch that ended earlier than one already read does not open the
    // later part for a second reading.
    _readUpTo = std::max(_readUpTo, _reader.position());
}

void GameFieldLogicController::reportRecordError(const std::exception& error) {
    std::string args;
    // Describing the arguments can fail for the very reason the record did. That second error is
    // swallowed, so the report still goes out, with the arguments left empty.
    try {
        args = describe(_reader);
    } catch (...) {
    }
    log(LOG_NAME, "record failed:", _reader.name(), "|||||||", _reader.delay(), "|||||||", args, error.what());
    // The shipped game logs nothing: the record goes out as an error report too. Errors carry no
    // stack here, so the error's own text stands for it.
    if (_componentManager == nullptr || !_reportError) return;
    // A RuntimeError carries its own number; every other exception is reported as 0.
    const auto* numbered = dynamic_cast<const RuntimeError*>(&error);
    std::string delay = std::to_string(_reader.delay());
    // Strips the zeros std::to_string pads with: 0.250000 becomes 0.25, and 2.000000 becomes "2.",
    // whose dot the next line removes.
    delay.erase(delay.find_last_not_of('0') + 1);
    if (!delay.empty() && delay.back() == '.') delay.pop_back();
    _reportError(std::to_string(numbered != nullptr ? numbered->errorID() : 0), error.what(),
                 _reader.name() + " ||||||| " + delay + " ||||||| " + args);
}

// Routes one record by its command id. The result is false in one case, the wait for the board,
// which stops readBatch(); unknown ids are passed over and reading goes on.
bool GameFieldLogicController::handleRecord() {
    switch (_reader.commandId()) {
    case P::COMMAND_SYSTEM:
        if (_reader.functionId() == P::SYSTEM_FUNCTION_WAITING_FOR_BOARD) {
            // The reader already stands behind this record, so resume() starts with the following
            // one and does not meet the same wait again.
            _readPosition = static_cast<std::ptrdiff_t>(_reader.position());
            _scheduler.delayCall(Scheduler::CallKey(this), _reader.delay(), [this] { checkBoardComplete(); });
            return false;
        }
        handleSystem();
        return true;
    case P::COMMAND_BOARD:
        if (_board != nullptr) scheduleFunction(_board, _reader.functionId());
        return true;
    case P::COMMAND_FX:
        if (_fx != nullptr) scheduleFunction(_fx, _reader.functionId());
        return true;
    case P::COMMAND_SOUND:
        if (_sound != nullptr) scheduleFunction(_sound, _reader.functionId());
        return true;
    case P::COMMAND_INCREMENT_CASH_FAKE_VALUE:
        if (_incrementCash) {
            _scheduler.delayCall(Scheduler::CallKey(this), _reader.delay(), [this] {
                if (_incrementCash) _incrementCash();
            });
        }
        return true;
    default:
        return true;
    }
}

// Puts a log function on the scheduler for the record's delay. The closure holds just this object
// and a pointer; the arguments stay encoded in the recycled call until runCall() reads them.
void GameFieldLogicController::scheduleFunction(ICommandFunctions* target, uint32_t functionId) {
    // Comes before takeCall(), so if it throws for a bad id, no recycled object is left outside
    // its free list.
    target->checkFunction(functionId);
    PendingCall* call = takeCall(_reader.position() - _reader.offset());
    call->target = target;
    call->functionId = functionId;
    const auto begin = _threadMessagesBytes->begin();
    // The bytes are copied because the engine starts its log again at 0 after a turn, and may have
    // written over the record before the delay is over.
    call->record.assign(begin + static_cast<std::ptrdiff_t>(_reader.offset()),
                        begin + static_cast<std::ptrdiff_t>(_reader.position()));
    _scheduler.delayCall(Scheduler::CallKey(this), _reader.delay(), [this, call] { runCall(*call); });
}

// Lends a call object. Long records prefer one with a large buffer; when none is left they take an
// ordinary one, whose buffer grows when the record is copied in. With the ordinary list empty a
// new object is made and later joins that list.
GameFieldLogicController::PendingCall* GameFieldLogicController::takeCall(std::size_t recordBytes) {
    if (recordBytes > PREPARED_RECORD_BYTES && !_freeLargeCalls.empty()) {
        PendingCall* call = _freeLargeCalls.back();
        _freeLargeCalls.pop_back();
        return call;
    }
    if (_freeCalls.empty()) {
        _callStore.push_back(std::make_unique<PendingCall>());
        // Room for every stored call, so that the push_back in runCall()'s Release does not have
        // to allocate. That runs in a destructor, where a failed allocation would end the program.
        _freeCalls.reserve(_callStore.capacity());
        return _callStore.back().get();
    }
    PendingCall* call = _freeCalls.back();
    _freeCalls.pop_back();
    return call;
}

// Decodes and runs one stored record once its delay is over. The object goes back after
// callFunction() returns, so work scheduled from inside that function cannot be given the buffer
// still being read.
void GameFieldLogicController::runCall(PendingCall& call) {
    // Handed back even when the call throws.
    struct Release {
        GameFieldLogicController& owner;
        PendingCall& call;
        ~Release() {
            (call.large ? owner._freeLargeCalls : owner._freeCalls).push_back(&call);
            --owner._callDepth;
        }
    } release{*this, call};
    // A called function may cause another runCall() before it returns, and the outer arguments
    // still belong to the outer reader. Each depth therefore has its own: depth 0 uses reader 0, a
    // call within it reader 1. They are held by pointer, so growing the vector does not move a
    // reader in use.
    if (_callReaders.size() <= _callDepth) _callReaders.push_back(std::make_unique<CommandLogReader>());
    CommandLogReader& reader = *_callReaders[_callDepth++];
    reader.start(call.record, 0, call.record.size());
    // The copy holds a single record, so one next() is enough.
    if (reader.next()) call.target->callFunction(call.functionId, reader.arguments());
}

// Handles the records meant for this controller itself: the end-of-turn wait, events for the
// scene, the booster's confirmation and the move timing.
void GameFieldLogicController::handleSystem() {
    const auto arguments = _reader.arguments();
    // Keeps the engine's list of possible moves for the time after this record, when _reader has
    // gone on to others. restrictionSwappable() and the move tracker read it when touch opens.
    const auto keepMoves = [this, &arguments] {
        // The first list moves into the prepared one, so that longer lists later fit.
        if (_possibleMoves.empty() && !arguments.empty()) _possibleMoves.push_back(std::move(_possibleMovesRoom));
        _possibleMoves.resize(arguments.size());
        std::copy(arguments.begin(), arguments.end(), _possibleMoves.begin());
    };
    switch (_reader.functionId()) {
    case P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE:
        // Until a tracking record has been seen, the arguments of this record are not taken for a
        // list of moves.
        if (_trackingRecordsSeen) keepMoves();
        waitForChips(_reader.delay());
        break;
    case P::SYSTEM_FUNCTION_DISPATCH_EVENT: {
        // fillEvent() reads the first argument as text without a check of its own, so other
        // records stop here.
        if (arguments.empty() || !arguments[0].is<std::string>()) break;
        LogEvent* event = takeEvent();
        try {
            // Filled now even when the event is to be sent later, because the arguments are gone
            // once the reader moves on. If it throws, the object is put back and readBatch()
            // reports the record.
            fillEvent(*event);
        } catch (...) {
            _freeEvents.push_back(event);
            throw;
        }
        if (_reader.delay() > 0) {
            _scheduler.delayCall(Scheduler::CallKey(this), _reader.delay(), [this, event] { dispatchLogEvent(*event); });
        } else {
            // Without a delay the listeners run inside the reading loop, before the next record is
            // handled, which keeps such events in log order.
            dispatchLogEvent(*event);
        }
        break;
    }
    case P::SYSTEM_FUNCTION_RUN_BOOSTER:
        // The booster is spent only when the engine confirms with true; on false, or with none
        // armed, nothing is charged.
        if (_activatedBooster && !arguments.empty() && arguments[0].is<bool>() && arguments[0].as<bool>()) {
            runBoosterDone();
        }
        break;
    case P::SYSTEM_FUNCTION_SUCCESS_MOVE:
    case P::SYSTEM_FUNCTION_FAIL_MOVE:
    case P::SYSTEM_FUNCTION_START_TRACKING:
        // At once, not after the record's delay: a move is timed up to the turn it started.
        _trackingRecordsSeen = true;
        keepMoves();
        if (_componentManager == nullptr) break;
        if (_reader.functionId() == P::SYSTEM_FUNCTION_START_TRACKING) {
            _tracker.init(this, _runtime);
        } else if (_reader.functionId() == P::SYSTEM_FUNCTION_SUCCESS_MOVE) {
            _tracker.endWait(MoveTimeTracker::TYPE_SUCCESS, false);
        } else {
            _tracker.endWait(MoveTimeTracker::TYPE_FAIL);
        }
        break;
    default:
        break;
    }
}

GameFieldLogicController::LogEvent* GameFieldLogicController::takeEvent() {
    if (_freeEvents.empty()) {
        _eventStore.push_back(std::make_unique<LogEvent>());
        // As in takeCall(): the room is made here so that giving the event back, which happens in
        // a destructor, does not allocate.
        _freeEvents.reserve(_eventStore.capacity());
        return _eventStore.back().get();
    }
    LogEvent* event = _freeEvents.back();
    _freeEvents.pop_back();
    return event;
}

// Copies type, bubbling flag and data into a recycled event. The first argument must be text; a
// missing or non-boolean second one means no bubbling.
void GameFieldLogicController::fillEvent(LogEvent& event) {
    const auto arguments = _reader.arguments();
    event.type = arguments[0].as<std::string>();
    event.bubbles = arguments.size() > 1 && arguments[1].is<bool>() && arguments[1].as<bool>();
    if (arguments.size() > 2 && _reader.hasUndecodedObject(2)) {
        // Fetches back the object set aside earlier. If this event last carried a number, its old
        // object sits in spare, and the swap lets fillObject() reuse its entries.
        if (!event.data.isObject() && event.spare.isObject()) std::swap(event.data, event.spare);
        fillObject(_reader, 2, event.data);
        return;
    }
    // An event without object data keeps the object's storage aside for the next one.
    if (event.data.isObject()) std::swap(event.data, event.spare);
    if (arguments.size() <= 2) {
        event.data = Value();
        return;
    }
    const CommandArgument& data = arguments[2];
    switch (data.tag()) {
    case P::ARGUMENT_NUMBER: event.data = Value(data.as<double>()); break;
    case P::ARGUMENT_BOOLEAN: event.data = Value(data.as<bool>()); break;
    case P::ARGUMENT_STRING: event.data = Value(data.as<std::string>()); break;
    // Lists and null have no form here and arrive at the listeners as an empty value.
    default: event.data = Value(); break;
    }
}

void GameFieldLogicController::dispatchLogEvent(LogEvent& event) {
    // Back to the free list even when a listener throws.
    struct Release {
        GameFieldLogicController& owner;
        LogEvent& event;
        ~Release() { owner._freeEvents.push_back(&event); }
    } release{*this, event};
    // Once this returns the object is free again and the next event record may refill it.
    dispatchLentEvent(event.type, event.bubbles, event.data);
}

// Completes a booster the engine has confirmed: takes it from the user's stock, resets the bar,
// tells the scene, then disarms.
void GameFieldLogicController::runBoosterDone() {
    // A copy, because the armed booster is cleared below while the id is still needed for the
    // event.
    const std::string id = *_activatedBooster;
    // Reported when there is no spending callback or it returns nothing, so the event still
    // carries a type.
    int32_t boosterType = 3;
    const std::optional<int32_t> spent = _spendBooster ? _spendBooster(id) : std::nullopt;
    if (spent) {
        boosterType = *spent;
    } else {
        log(LOG_NAME, "booster spent without a record of the user:", id);
    }
    if (IGameBoostersController* bar = boosterBar()) bar->resetActivatedBoosterPos();
    dispatchEventWith(RUN_BOOSTER, false,
                      Value::object({{"booster_id", Value(id)}, {"booster_type", Value(boosterType)}}));
    // Cleared after the event, so listeners still find the booster armed while they run.
    _activatedBooster.reset();
    // The bar still holds the spent booster as armed otherwise: its next tap would only disarm.
    if (IGameBoostersController* bar = boosterBar()) bar->deactivate();
}

// Null when the bar is not open. runBoosterDone() asks for it a second time instead of keeping the
// pointer, since a listener to its event may have closed the bar.
IGameBoostersController* GameFieldLogicController::boosterBar() const {
    if (_componentManager == nullptr || !_componentManager->isOpened(LevelClassNames::COMPONENT_GAME_BOOSTERS)) return nullptr;
    return dynamic_cast<IGameBoostersController*>(_componentManager->takeController(LevelClassNames::COMPONENT_GAME_BOOSTERS).get());
}

void GameFieldLogicController::waitForChips(double delay) {
    // A new wait replaces a pending one.
    _scheduler.cancel(_waitingMoveDelay);
    _waitingMoveDelay = _scheduler.delayCall(Scheduler::CallKey(this), delay, [this] {
        // The call is running and its handle is spent; with 0 stored, a later wait does not try to
        // cancel it.
        _waitingMoveDelay = 0;
        checkChipsMove();
    });
}

// Ends the turn now if the chips already stand, or leaves a flag for the next MOVE_COMPLETE.
// Without a board there is nothing to wait for and the turn ends at once.
void GameFieldLogicController::checkChipsMove() {
    if (_board != nullptr && _board->chipsInMove() > 0) {
        _waitingForChips = true;
        listenForMoveComplete();
        return;
    }
    _waitingForChips = true;
    chipsStopped();
}

// Opens touch and tells the engine that the screen has caught up. If chips are moving again it
// returns with _waitingForChips still set, so the next MOVE_COMPLETE tries once more.
void GameFieldLogicController::chipsStopped() {
    if (_board != nullptr && _board->chipsInMove() > 0) return; // moving again: the next moveComplete
    _waitingForChips = false;
    activateTouch();
    if (host()) {
        host()->no_chips_in_move();
        // The engine's log starts again at 0.
        _readUpTo = 0;
    }
}

// The counterpart of checkChipsMove() for a paused log: reading goes on at once if the chips
// stand, otherwise with MOVE_COMPLETE.
void GameFieldLogicController::checkBoardComplete() {
    if (_board != nullptr && _board->chipsInMove() > 0) {
        _waitingForBoard = true;
        listenForMoveComplete();
        return;
    }
    resume();
}

// Added on the first wait and kept until destroy(); the two flags decide what a MOVE_COMPLETE
// does. Callers have checked that there is a board.
void GameFieldLogicController::listenForMoveComplete() {
    if (_moveCompleteListener != 0) return;
    // One listener serves both waits: a settled board first resumes reading, then the chips check.
    _moveCompleteListener = _board->boardEvents().addEventListener(ISceneBoard::MOVE_COMPLETE, [this](const Event&) {
        if (_waitingForBoard) {
            _waitingForBoard = false;
            resume();
        }
        // Comes after resume() and counts the chips again in chipsStopped(), because the records
        // just read may have set some moving.
        if (_waitingForChips) chipsStopped();
    });
}

// Continues behind the record that paused the log. Without a saved position, or after destroy(),
// it does nothing.
void GameFieldLogicController::resume() {
    if (_destroyed || _readPosition < 0) return;
    const auto from = static_cast<std::size_t>(_readPosition);
    // Cleared before reading, since readBatch() may meet another wait and save a new position that
    // must survive.
    _readPosition = -1;
    const std::size_t size = _threadMessagesBytes->size();
    // The end handed over is the index of the last byte, 99 for a buffer of 100. An empty buffer
    // is treated apart, because 0 - 1 would wrap round to the largest std::size_t.
    readBatch(from, size == 0 ? 0 : size - 1);
}

// Hands the board to the player. Any hint still pending is cancelled first, so that only one chain
// of hints runs.
void GameFieldLogicController::activateTouch() {
    if (_destroyed) return;
    _scheduler.cancel(_hintDellay);
    _hintDellay = 0;
    if (_container) _container->addChild(_zone); // topmost
    // A restriction that can no longer be swapped would leave the player no legal move.
    if (restricted() && !restrictionSwappable()) {
        log(LOG_NAME, "swap restriction lifted, its cells cannot swap:", _availableStartCell, _availableEndCell);
        liftRestriction();
    }
    if (_componentManager != nullptr) _tracker.startWait(_possibleMoves);
    // Set before the event below, so a listener that sets a swap restriction has its pair tested
    // at once against the standing chips.
    _touchActive = true;
    dispatchEventWith(WAIT_USER_ACTION);
    _canActivateBooster = true;
    scheduleHint();
}

// Shows a possible figure after WAIT_UNTIL_HINT and then schedules itself again, so the hint
// repeats while the player is idle. It stops when deactivateTouch() cancels it or when touch is
// found closed.
void GameFieldLogicController::scheduleHint() {
    _hintDellay = _scheduler.delayCall(Scheduler::CallKey(this), WAIT_UNTIL_HINT, [this] {
        _hintDellay = 0;
        if (!_touchActive) return;
        if (_board != nullptr) {
            _board->cancelFakeSwap();
            _board->showFigure();
        }
        scheduleHint();
    });
}

// Undoes activateTouch(). The chosen start cell is kept, because swap() closes touch before move()
// uses it.
void GameFieldLogicController::deactivateTouch() {
    _scheduler.cancel(_hintDellay);
    _hintDellay = 0;
    if (_zone) _zone->removeFromParent();
    _touchActive = false;
    _canActivateBooster = false;
}

// Limits the player to one pair of cells, in either order, and returns whether the limit stands. A
// board width of 0 means the size is not known yet; the pair is then accepted without the first
// test.
bool GameFieldLogicController::setAvailableSwapIndexes(int32_t first, int32_t second) {
    // Cells off the board or apart could never be swapped: such a restriction would forbid every
    // swap for the rest of the level, so none is set.
    const int32_t width = boardWidth();
    const int32_t cells = width * boardHeight();
    if (width > 0 && (first < 0 || second < 0 || first >= cells || second >= cells || !checkPlayerMove(first, second, width))) {
        log(LOG_NAME, "swap restriction refused, the cells are off the board or not neighbours:", first, second);
        liftRestriction();
        return false;
    }
    // Stored before the second test, which reads the pair from these fields.
    _availableStartCell = first;
    _availableEndCell = second;
    // Hints could point to a figure outside the allowed pair, so they are off until the
    // restriction is used up or lifted.
    if (_board != nullptr) _board->setAvailableShowFigure(false);
    // Touch goes on only once the board stands, so its chips are final now; a restriction set while
    // they still move is tested when touch goes on.
    if (_touchActive && !restrictionSwappable()) {
        log(LOG_NAME, "swap restriction refused, its cells cannot swap:", first, second);
        liftRestriction();
        return false;
    }
    return true;
}

bool GameFieldLogicController::restrictionSwappable() const {
    const int32_t a = _availableStartCell;
    const int32_t b = _availableEndCell;
    if (!canStart(a) || !canStart(b) || walled(a, b) || !checkPlayerMove(a, b, boardWidth())) return false;
    // A swap that matches nothing is swapped back, and the lesson would wait for ever for a move:
    // once the engine has listed its moves, the pair must be one of them.
    if (_possibleMoves.empty() || !_possibleMoves.front().is<CommandArgument::VectorInt>()) return true;
    // The list is flat, with a negative number between groups. In 3, 4, 12, 20, -1, 9, 10 the
    // first two numbers of each group form a swap, here 3 with 4 and 9 with 10, and the others are
    // passed over. A pair of 10 and 9 therefore matches the second group.
    const auto& flat = _possibleMoves.front().as<CommandArgument::VectorInt>();
    bool first = true;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (flat[i] < 0) {
            first = true;
            continue;
        }
        if (first && i + 1 < flat.size()) {
            const int32_t mover = flat[i], target = flat[i + 1];
            if ((mover == a && target == b) || (mover == b && target == a)) return true;
        }
        first = false;
    }
    return false;
}

void GameFieldLogicController::liftRestriction() {
    // allowed() takes two negative cells to mean that every cell is free.
    _availableStartCell = _availableEndCell = -1;
    if (_board != nullptr) _board->setAvailableShowFigure(true);
    dispatchEventWith(SWAP_RESTRICTION_LIFTED);
}

// Tells whether two cells share an edge. On a width of 9, cells 4 and 13 are both in column 4 and
// 9 apart, so they do; 8 and 9 differ by 1 but lie in different rows, so they do not. A cell is
// not its own neighbour, as 0 is neither difference.
bool GameFieldLogicController::checkPlayerMove(int32_t first, int32_t second, int32_t width) {
    if (first < 0 || second < 0 || width <= 0) return false;
    if (first % width == second % width) return std::abs(first - second) == width;
    if (first / width == second / width) return std::abs(first - second) == 1;
    return false;
}

// Gives 0 when there is no host. handleTouch() then finds every cell off the board, and
// checkPlayerMove() refuses.
int32_t GameFieldLogicController::boardWidth() const {
    return _threadedGameFieldController ? _threadedGameFieldController->gamePrototypeConfig().FIELD_WIDTH_CELLS : 0;
}

int32_t GameFieldLogicController::boardHeight() const {
    return _threadedGameFieldController ? _threadedGameFieldController->gamePrototypeConfig().FIELD_HEIGHT_CELLS : 0;
}

void GameFieldLogicController::onZoneTouch(const Event& event) {
    const auto* touchEvent = dynamic_cast<const TouchEvent*>(&event);
    if (touchEvent == nullptr || !_touchActive) return;
    const Touch* touch = touchEvent->getTouch(*_zone);
    if (touch == nullptr) return;
    const Point local = touch->getLocation(*_zone);
    // The location is relative to the zone, while cells are counted from the container's origin. A
    // touch 10 in from a zone placed at 70 therefore becomes 80.
    handleTouch(touch->phase, Point{local.x + _zone->x(), local.y + _zone->y()});
}

// Supports both dragging and tapping twice. Began chooses the first cell, Moved swaps as soon as
// the finger reaches a neighbour, and Ended swaps when a second tap was on one. Lifting the finger
// on the first cell keeps it chosen.
void GameFieldLogicController::handleTouch(TouchPhase phase, Point point) {
    if (!_touchActive) return;
    const int32_t width = boardWidth();
    const int32_t height = boardHeight();
    // Floor, not truncation: a touch just left of or above the board is off it, not in column 0.
    const auto column = static_cast<int32_t>(std::floor(point.x / CELL_SIZE));
    const auto row = static_cast<int32_t>(std::floor(point.y / CELL_SIZE));
    if (column < 0 || row < 0 || column >= width || row >= height) return;
    // Cells are numbered row by row: column 3 of row 2 on a width of 9 is cell 21.
    const int32_t cell = row * width + column;
    switch (phase) {
    case TouchPhase::Began:
        if (_activatedBooster) {
            targetBooster(cell);
        } else if (_startCell < 0 || !checkPlayerMove(_startCell, cell, width)) {
            // A tap on a neighbour of the chosen cell does not get here, so it is left for Ended
            // to swap. A cell that cannot move leaves the earlier choice and its highlight in
            // place.
            if (canStart(cell)) {
                if (_startCell >= 0 && _board != nullptr) _board->highlightChip(_startCell, false);
                _startCell = cell;
                _endCell = -1;
                if (_board != nullptr) _board->highlightChip(cell, true);
            }
        }
        break;
    case TouchPhase::Moved:
        if (_startCell >= 0 && cell != _startCell) tryEnd(cell);
        break;
    case TouchPhase::Ended:
        if (_startCell >= 0) tryEnd(cell);
        break;
    default:
        break;
    }
}

// A cell that cannot be the target resets _endCell, so no earlier target is left over. Cells
// further away are remembered but do not swap.
void GameFieldLogicController::tryEnd(int32_t cell) {
    _endCell = canEnd(cell) ? cell : -1;
    if (_endCell >= 0 && checkPlayerMove(_startCell, _endCell, boardWidth())) swap();
}

bool GameFieldLogicController::allowed(int32_t cell) const {
    if (_availableStartCell < 0 && _availableEndCell < 0) return true;
    return cell == _availableStartCell || cell == _availableEndCell;
}

bool GameFieldLogicController::canStart(int32_t cell) const {
    return cell >= 0 && _board != nullptr && _board->canMove(cell) && allowed(cell);
}

bool GameFieldLogicController::canEnd(int32_t cell) const {
    return canStart(cell) && !walled(_startCell, cell);
}

// Looks for a barrier between two neighbours. The code is twice the lower cell, plus 1 for a pair
// side by side: cells 5 and 6 give 11, cells 5 and 14 on a width of 9 give 10. For cells that are
// apart the answer has no meaning; callers also test checkPlayerMove().
bool GameFieldLogicController::walled(int32_t first, int32_t second) const {
    if (first < 0 || second < 0 || _noSwaps.empty()) return false;
    const int32_t low = std::min(first, second);
    const int32_t code = std::abs(first - second) == 1 ? 2 * low + 1 : 2 * low;
    return std::binary_search(_noSwaps.begin(), _noSwaps.end(), code);
}

void GameFieldLogicController::swap() {
    if ((_availableStartCell >= 0 || _availableEndCell >= 0) && _componentManager != nullptr) {
        // Must come before move(), which clears the restriction this test relies on.
        _tracker.endWait(MoveTimeTracker::TYPE_TUTORIAL, true);
    }
    deactivateTouch();
    move();
}

// Starts the animation on the board and sends the same swap to the engine, whose records decide
// what follows. If either chip can no longer move, touch opens again and the engine hears nothing.
void GameFieldLogicController::move() {
    if (_board == nullptr || !_board->canMove(_startCell) || !_board->canMove(_endCell)) {
        activateTouch();
        return;
    }
    _board->highlightChip(_startCell, false);
    _board->swapChips(_startCell, _endCell, SWAP_ANIMATION_TIME);
    // The number, not the name, is bound: a bound string would not fit the call's inline room.
    const int slide = 1 + static_cast<int>(_touchRandom.index(3));
    _scheduler.delayCall(Scheduler::CallKey(this), 0.0, [this, slide] { playSound("slide_" + std::to_string(slide)); });
    if (host()) host()->move(_startCell, _endCell);
    // The restriction goes together with the chosen cells, so it covers a single swap.
    _startCell = _endCell = _availableStartCell = _availableEndCell = -1;
    _board->setAvailableShowFigure(true);
}

// Decides by booster id whether a cell is a valid target, first by its chip and, if there is none,
// by the cell itself.
bool GameFieldLogicController::boosterTargetAccepted(int32_t cell) const {
    if (_board == nullptr || !_activatedBooster) return false;
    const std::string& id = *_activatedBooster;
    const std::optional<uint32_t> chip = _board->chipWord(cell);
    if (chip) {
        const uint32_t special = BitwiseMasks::getChipSpecialType(*chip);
        // Boosters 1 to 3 refuse two special types. A colourless chip of type 31 is thus turned
        // down here but taken by booster 4, which wants a colour or type 31, and by booster 5,
        // which takes every chip.
        if (id == "1" || id == "2" || id == "3") return special != 31 && special != 27;
        if (id == "4") return special != 27 && (BitwiseMasks::hasColor(*chip) || special == 31);
        return id == "5";
    }
    const std::optional<uint32_t> cellWord = _board->cellWord(cell);
    if (!cellWord) return false;
    if (id == "1") {
        // Without a chip, booster 1 needs something in the cell itself: type 1 counts only with a
        // block count or glass counter above 0, types 2 to 4 count as they are. Booster 4 has no
        // chipless target.
        const uint32_t type = BitwiseMasks::getCellType(*cellWord);
        return (type == 1 && (BitwiseMasks::getCellBlockCount(*cellWord) > 0 ||
                              BitwiseMasks::getCellGlassCounter(*cellWord) > 0)) ||
               type == 2 || type == 3 || type == 4;
    }
    return id == "2" || id == "3" || id == "5";
}

// Sends an armed booster to a cell. A refused cell changes nothing: the booster stays armed and
// touch stays open for another try.
void GameFieldLogicController::targetBooster(int32_t cell) {
    if (!boosterTargetAccepted(cell)) return;
    const std::string id = *_activatedBooster;
    deactivateTouch();
    _scheduler.delayCall(Scheduler::CallKey(this), 0.0, [this] { playSound("booster_bee_fly"); });
    _scheduler.delayCall(Scheduler::CallKey(this), BOOSTER_FLY_TIME,
                         [this, id] { playSound("booster_ident_" + id); });
    if (_showRunBoosterEffect) _showRunBoosterEffect(cell, "boster_" + id, "Activate");
    const int32_t width = boardWidth();
    // The engine is asked after the same BOOSTER_FLY_TIME as the second sound, so the board
    // changes when the flight is over. The booster stays armed until the engine's confirmation
    // reaches runBoosterDone().
    _boosterRequest = _scheduler.delayCall(Scheduler::CallKey(this), BOOSTER_FLY_TIME, [this, id, cell, width] {
        _boosterRequest = 0;
        // Splits the cell number into column and row: 21 on a width of 9 is column 3, row 2.
        if (host()) host()->runBooster(id, cell % width, cell / width);
    });
    _scheduler.delayCall(Scheduler::CallKey(this), 0.0, [this] {
        if (_hideBoosterTutorial) _hideBoosterTutorial();
    });
    if (_componentManager != nullptr) _tracker.endWait(MoveTimeTracker::TYPE_BOOSTER, true);
}

// Sounds that start here take the same callFunction() path as the log's sound records, as function
// 0.
void GameFieldLogicController::playSound(const std::string& id) {
    if (_sound == nullptr) return;
    const std::array<CommandArgument, 4> arguments{CommandArgument(id), CommandArgument(1), CommandArgument(1),
                                                   CommandArgument(true)};
    _sound->callFunction(0, arguments);
}

// Runs when the board reports COMPLETE. It centres the part inside the border: with a field of
// 700, a board of 770 and a left offset of 1, dx is 35 and left is 70, so the container moves by
// -35. The inner 630 then starts at 35 and leaves 35 on each side.
void GameFieldLogicController::centre() {
    if (_board == nullptr || !host()) return;
    const auto& field = host()->gamePrototypeConfig().GAME_FIELD;
    const double width = _board->boardWidth();
    const double height = _board->boardHeight();
    const double left = _board->leftOffset() * 70.0;
    const double top = _board->topOffset() * 70.0;
    if (_container) {
        const auto dx = static_cast<int32_t>((field.width - width + 140) / 2);
        const auto dy = static_cast<int32_t>((field.height - height + 140) / 2);
        _container->setPosition(_container->x() + dx - left, _container->y() + dy - top);
    }
    // Covers the inner area only, so touches on the border of 70 on each side do not reach the
    // zone.
    _touchZone = Rectangle{left, top, width - 140, height - 140};
    _zone->setSize(_touchZone.width, _touchZone.height);
    _zone->setPosition(left, top);
}

// Stops the move timing while one of these three windows is shown, so the time spent there does
// not count as thinking about a move.
void GameFieldLogicController::onComponent(const Event& event, bool shown) {
    const std::string& name = event.data()["name"].asString();
    if (name != "component_get_booster" && name != "component_hint" && name != "component_end_level_message") return;
    if (shown) {
        _tracker.stop();
    } else {
        _tracker.play();
    }
}

void GameFieldLogicController::destroy() {
    if (_destroyed) return;
    // Set first, so that whatever the steps below set off finds reading, touch and host messages
    // already switched off.
    _destroyed = true;
    // The host stays until this object goes (destroy may run inside its own message delivery);
    // the listener ignores it from now on.
    if (_threadedGameFieldController) _threadedGameFieldController->dispose();
    if (_ticker) {
        _ticker->_host = nullptr;
        _scheduler.remove(_ticker.get());
    }
    // The board must still exist here, as both listeners are taken off it.
    if (_board != nullptr) {
        if (_moveCompleteListener != 0) _board->boardEvents().removeEventListener(ISceneBoard::MOVE_COMPLETE, _moveCompleteListener);
        if (_boardCompleteListener != 0) _board->boardEvents().removeEventListener(ISceneBoard::COMPLETE, _boardCompleteListener);
    }
    _moveCompleteListener = _boardCompleteListener = 0;
    _scheduler.cancel(_waitingMoveDelay);
    _waitingMoveDelay = 0;
    // Every call scheduled from the log and every pause check; a pending resume never reads.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    _readPosition = -1;
    if (_componentManager != nullptr) {
        _tracker.destruct();
        _componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, _componentShowListener);
        _componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _componentHideListener);
    }
    deactivateTouch();
    if (_zone) _zone->removeEventListener(TouchEvent::TOUCH, _zoneListener);
    // centre() adds to the container's present position, so the container is put back to its
    // origin for its next user.
    if (_container) _container->setPosition(0, 0);
    _threadMessagesBytes->clear();
}

} // namespace wsp
