/*
 * Keeps the player's profile on disk, asks a server for the time and carries out the removal of
 * personal data. A save goes through a chain of stages held in _process: "state" is written first,
 * then "state_backup", then "state" again if a newer profile came in meanwhile. Failed stages are
 * retried with growing pauses, and finishSaves replaces the chain with one blocking write when the
 * run ends. Removal first stops all saving, then asks the server, and deletes local files only
 * after a successful answer. Delayed calls check _alive before they touch the controller.
 */
#include "data/server/DesktopServerController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "core/Logger.h"
#include "data/server/ProfileFiles.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/state/StateFileText.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/FileReader.h"
#include "platform/files/FileStream.h"
#include "platform/files/Files.h"
#include "platform/net/UrlLoader.h"
#include "platform/net/UrlRequest.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

// The base class is built before the members, so services.clock is read while services is still
// whole; the move into _s comes after it.
DesktopServerController::DesktopServerController(Services services, IBaseController* parent)
    : ServerController(services.clock, parent), _s(std::move(services)) {
    // The configured offset is set before the server is asked, so it is already in place while the
    // request runs or when no server is set.
    if (_s.config != nullptr && _s.config->contains("server_time_offset")) {
        serverTimeOffset(_s.config->get("server_time_offset").asNumber(0));
    }
    checkServerTime();
}

// Cleanup is best effort: an exception is logged here and goes no further, so leftovers cannot
// stop the start.
void DesktopServerController::removeStaleTemporaries() {
    // Writes that a killed run left half done; nothing of this run writes these files yet.
    try {
        static const std::vector<std::string> targets = {"state", "state_backup", "state_split", "WPDConfig.json"};
        const std::size_t removed = Files::removeStaleTemporaries(_s.storage, targets);
        if (removed > 0) log(LOG_NAME, "removed stale temporary files:", removed);
    } catch (const std::exception& e) {
        log(LOG_NAME, "stale temporary files not removed", e.what());
    }
}

// Pending saves are finished first, while the scheduler calls and members they use still exist.
// Clearing *_alive then turns guarded calls that are still held elsewhere, for example by the
// foreground gate, into no-ops.
DesktopServerController::~DesktopServerController() {
    if (!_finished) finishSaves();
    *_alive = false;
    _s.scheduler.cancel(_writeCall);
    _s.scheduler.cancel(_removeTimeout);
    _s.scheduler.cancel(_timeTimeout);
}

// --- server time ---

void DesktopServerController::checkServerTime() {
    if (_s.http == nullptr || _s.serverForCheckTimeUrl.empty()) return;
    // The loader and its listeners are made once and reused; adding listeners on each check would
    // handle one answer several times.
    if (!_timeLoader) {
        _timeLoader = std::make_unique<UrlLoader>(*_s.http);
        _timeLoader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) {
            _s.scheduler.cancel(_timeTimeout);
            const std::string text = _timeLoader->text();
            if (text.empty()) return;
            char* end = nullptr;
            const double ms = std::strtod(text.c_str(), &end);
            // strtod leaves end at the start when there is no number, so a text such as "error" is
            // dropped, while "1500 ms" still gives 1500. The second test is true only for NaN.
            if (end == text.c_str() || ms != ms) return;
            // A time of 0 or less keeps the device clock, as if there were no answer.
            if (ms > 0) setServerTime(ms);
        });
        auto failed = [this](const Event&) { _s.scheduler.cancel(_timeTimeout); };
        _timeLoader->addEventListener(UrlLoader::IO_ERROR, failed);
        _timeLoader->addEventListener(UrlLoader::SECURITY_ERROR, failed);
    }
    // On a repeated check the earlier timer has to go, or it would close the new request before
    // its own time is up.
    _s.scheduler.cancel(_timeTimeout);
    _timeLoader->load(UrlRequest::get(_s.serverForCheckTimeUrl));
    std::weak_ptr<bool> alive = _alive;
    _timeTimeout = _s.scheduler.delayCall(SERVER_TIME_LOAD_TIMEOUT_DELAY, [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        _timeTimeout = 0;
        _timeLoader->close();
    });
}

// --- saving ---

void DesktopServerController::savePlayerInfo(const Value& state, std::function<void()> callback) {
    // While saving is blocked the call is dropped whole: the profile is not kept and the callback
    // is never called.
    if (_blocked || _deleteUserInProgress) return;
    _lastState = state;
    if (callback) _savedWaiting.push_back(std::move(callback));
    // finishSaves returns early when it has already run or when no stage is active. Setting a
    // stage and clearing _finished gets past both tests, and finishSaves sets _finished again
    // itself.
    if (_finished) {
        // No frames are left to carry a write: whatever is saved now is written at once.
        _process = PROCESS_SAVE_MAIN;
        _finished = false;
        const Finish finish = finishSaves();
        if (!finish.saved) log(LOG_NAME, "save after the end of the run failed", finish.text);
        return;
    }
    if (_process == PROCESS_SAVE_BACKUP_AFTER_ERROR && !_writing) {
        // A backup that keeps failing must not hold back "state": its write is atomic, so the
        // new profile goes there now and the backup is tried again after it.
        _s.scheduler.cancel(_writeCall);
        _writeCall = 0;
        startProcess(PROCESS_SAVE_MAIN);
        return;
    }
    // One flag is enough for any number of saves, because _lastState holds just the newest
    // profile. If saves B and C arrive while A is being written, A's backup stage follows first,
    // and then a single new main stage writes C and answers both callbacks.
    if (_process != NO_PROCESS) {
        _needAnotherSave = true;
        return;
    }
    startProcess(PROCESS_SAVE_MAIN);
}

bool DesktopServerController::writingMain() const {
    return _process == PROCESS_SAVE_MAIN || _process == PROCESS_SAVE_MAIN_AFTER_ERROR;
}

// Enters a stage and schedules its write, never writing directly. The gap matters because stages
// are changed from inside the stream's own events, and writeNow replaces _stream, which would
// destroy the stream while it is still calling.
void DesktopServerController::startProcess(const char* process) {
    _process = process;
    // Just a fresh main stage clears the flag. A retry leaves it set, so the request is still seen
    // once the backup stage ends.
    if (_process == PROCESS_SAVE_MAIN) _needAnotherSave = false;
    const bool retry = _process == PROCESS_SAVE_MAIN_AFTER_ERROR || _process == PROCESS_SAVE_BACKUP_AFTER_ERROR;
    const Streak& streak = _streaks[writingMain() ? 0 : 1];
    std::weak_ptr<bool> alive = _alive;
    auto write = [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        _writeCall = 0;
        writeNow();
    };
    if (retry) {
        // The pause doubles with each failure in a row for this file: the first gives 1 << 0 = 1
        // second, the third 1 << 2 = 4. The clamp stops the shift at 5, or 32 seconds, and
        // MAX_RETRY_SECONDS caps the result.
        const double seconds = std::min(static_cast<double>(1 << std::clamp(streak.failures - 1, 0, 5)), MAX_RETRY_SECONDS);
        _writeCall = _s.scheduler.delayCall(seconds, write);
    } else {
        _writeCall = _s.scheduler.delayCallByFrames(1, write);
    }
}

void DesktopServerController::writeNow() {
    const std::filesystem::path file = _s.storage / (writingMain() ? "state" : "state_backup");
    // This write carries the latest profile, so it answers every save asked for so far.
    if (writingMain()) {
        // Callbacks are appended, not assigned: after a failed write _savedWriting still holds
        // those that were not answered, and they wait for the next write of "state" that succeeds.
        for (auto& callback : _savedWaiting) _savedWriting.push_back(std::move(callback));
        _savedWaiting.clear();
    }
    try {
        Files::createDirectory(_s.storage);
        _stream = std::make_unique<FileStream>(_s.queue);
        FileStream* stream = _stream.get();
        stream->addEventListener(FileStream::OUTPUT_PROGRESS, [this, stream](const Event& event) {
            // The write counts as done when nothing is pending; a missing bytesPending reads as 1
            // and so does not count. Comparing pointers drops events from a stream that has since
            // been replaced or handed to finishSaves.
            if (_stream.get() != stream || event.data()["bytesPending"].asNumber(1) != 0) return;
            writeComplete();
        });
        stream->addEventListener(FileStream::IO_ERROR, [this, stream](const Event& event) {
            if (_stream.get() != stream) return;
            writeFailed(event.data()["kind"].asString() == "security", event.data()["errorID"].asInt(Files::IO_ERROR),
                        event.data()["text"].asString());
        });
        stream->openAsync(file, FileMode::Write);
        _encoded.clear();
        SortedJsonEncoder::encode(_lastState, _encoded);
        _writing = true;
        stream->writeUTFBytes(_encoded);
        stream->close();
    } catch (const RuntimeError& e) {
        // Errors thrown while opening or encoding take the same path as those the stream reports
        // later, so retries and messages do not depend on when a write fails.
        writeFailed(e.kind() == ErrorKind::Security, e.errorID(), e.what());
    } catch (const std::exception& e) {
        writeFailed(false, Files::IO_ERROR, e.what());
    }
}

// Reads the stage before startProcess changes it, since the stage is what tells which file was
// written. Success also clears this file's streak, so a later failure starts again from the
// shortest pause and can be reported anew.
void DesktopServerController::writeComplete() {
    _writing = false;
    const bool main = writingMain();
    _streaks[main ? 0 : 1] = Streak{};
    if (main) {
        startProcess(PROCESS_SAVE_BACKUP);
    } else if (_needAnotherSave) {
        startProcess(PROCESS_SAVE_MAIN);
    } else {
        _process = NO_PROCESS;
        log(LOG_NAME, "Save complete");
    }
    // Callbacks run last, when the backup stage is already set. One that saves again then finds a
    // stage in progress and only raises _needAnotherSave, instead of starting a second chain. They
    // do not wait for the backup.
    if (main) callSaved(_savedWriting);
}

void DesktopServerController::callSaved(std::vector<std::function<void()>>& callbacks) {
    // Taken out first: a callback may ask for another save.
    std::vector<std::function<void()>> due = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : due) callback();
}

// Records the failure and picks the next stage; it does not give up after some number of tries.
// The player message is shared by both files, while analytics gets one event per file until that
// file is written successfully.
void DesktopServerController::writeFailed(bool security, int errorID, const std::string& text) {
    _writing = false;
    const bool main = writingMain();
    Streak& streak = _streaks[main ? 0 : 1];
    ++streak.failures;
    log(LOG_NAME, "save error", _process, text);
    // Once per run of failures, whichever file it is: the player cannot tell them apart.
    if (!_streaks[0].told && !_streaks[1].told) {
        streak.told = true;
        if (_saveFailed) _saveFailed(reasonOf(errorID), text);
    }
    if (!streak.reported && _s.analytics != nullptr) {
        streak.reported = true;
        _s.analytics->sendError(security ? SECURITY_ERROR_EVENT : IO_ERROR_EVENT,
                                Value::object({{"process", _process}, {"text", text}}));
    }
    // A failed main write is retried before anything else. After a failed backup a newer profile
    // goes first, since its chain ends in a new backup anyway.
    if (main) {
        startProcess(PROCESS_SAVE_MAIN_AFTER_ERROR);
    } else if (_needAnotherSave) {
        startProcess(PROCESS_SAVE_MAIN);
    } else {
        startProcess(PROCESS_SAVE_BACKUP_AFTER_ERROR);
    }
}

// Turns an error code into the short reason used for both the failure callback and the result of
// finishSaves; codes other than the two named count as "io".
std::string DesktopServerController::reasonOf(int errorID) {
    if (errorID == Files::NO_SPACE) return "no_space";
    if (errorID == Files::ACCESS_DENIED) return "no_permission";
    return "io";
}

// Blocks the caller for at most FINISH_SECONDS. A result with needed false means there was nothing
// to write or saving was blocked, which is different from needed with saved false. An unfinished
// backup stage counts as needed too, and then both files are rewritten.
DesktopServerController::Finish DesktopServerController::finishSaves() {
    Finish result;
    if (_finished) return result;
    _finished = true;
    if (_blocked || _deleteUserInProgress || _process == NO_PROCESS) return result;
    result.needed = true;
    _s.scheduler.cancel(_writeCall);
    _writeCall = 0;
    std::string text;
    SortedJsonEncoder::encode(_lastState, text);
    // A write the disk is doing completes when its stream goes; then both files get the latest
    // profile. On a thread of its own, so a disk that hangs cannot hold the end of the run.
    std::shared_ptr<FileStream> stream(std::move(_stream));
    // The task owns the stream, the folder path and the encoded text, and does not capture this,
    // because a detached writer may go on after the controller is gone.
    std::packaged_task<Finish()> task([stream = std::move(stream), storage = _s.storage, text = std::move(text)]() mutable {
        stream.reset();
        Finish done;
        done.needed = true;
        try {
            Files::createDirectory(storage);
            // The order matters: if writing "state" throws, "state_backup" is not touched and
            // keeps its earlier content.
            Files::writeAtomically(storage / "state", text);
            Files::writeAtomically(storage / "state_backup", text);
            done.saved = true;
        } catch (const RuntimeError& e) {
            done.reason = reasonOf(e.errorID());
            done.text = e.what();
        } catch (const std::exception& e) {
            done.reason = "io";
            done.text = e.what();
        }
        return done;
    });
    std::future<Finish> future = task.get_future();
    std::thread writer(std::move(task));
    if (future.wait_for(std::chrono::duration<double>(FINISH_SECONDS)) == std::future_status::ready) {
        writer.join();
        result = future.get();
    } else {
        writer.detach();
        result.reason = "io";
        result.text = "write " + (_s.storage / "state").string() + ": the disk did not finish within 2 seconds";
    }
    _process = NO_PROCESS;
    _needAnotherSave = false;
    _writing = false;
    log(LOG_NAME, result.saved ? "Save complete at the end of the run" : "save at the end of the run failed",
        result.text);
    // On failure the callbacks stay in their lists, so nobody is told of a save that did not
    // happen. A later save after the end of the run can still answer them.
    if (result.saved) {
        callSaved(_savedWriting);
        callSaved(_savedWaiting);
    }
    return result;
}

// --- loading ---

void DesktopServerController::loadPlayerInfo(LoadCallback callback) {
    if (_blocked || _deleteUserInProgress) return;
    const std::filesystem::path file = _s.storage / "state";
    // This stays null when the file is missing, cannot be read or does not parse, and all three
    // cases lead to the delayed new attempt at the end.
    Value state;
    if (Files::exists(file)) {
        try {
            StateFileText::Parsed parsed = StateFileText::parse(FileReader::readText(file, StateFileText::MAX_BYTES));
            if (parsed.valid) {
                state = std::move(parsed.state);
            } else {
                log(LOG_NAME, "state does not parse at", parsed.errorPosition);
            }
        } catch (const std::exception& e) {
            log(LOG_NAME, "state read error", e.what());
        }
    }
    if (!state.isNull()) {
        // The backup goes along, so a record that "state" holds broken can come from it.
        Value::Array states{std::move(state)};
        const std::filesystem::path backup = _s.storage / "state_backup";
        try {
            if (Files::exists(backup)) {
                StateFileText::Parsed parsed = StateFileText::parse(FileReader::readText(backup, StateFileText::MAX_BYTES));
                if (parsed.valid) states.push_back(std::move(parsed.state));
            }
        } catch (const std::exception& e) {
            log(LOG_NAME, "state_backup read error", e.what());
        }
        callback(states);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _s.scheduler.delayCall(0.001, [this, alive, callback] {
        if (alive.expired() || !*alive.lock()) return;
        loadPlayerInfo(callback);
    });
}

void DesktopServerController::blockSaves() {
    _blocked = true;
    // A write already on the disk finishes; nothing waits behind it any more.
    _s.scheduler.cancel(_writeCall);
    _writeCall = 0;
    _needAnotherSave = false;
    // With a write in flight the stage has to stay, because writeComplete and writeFailed learn
    // from it which file they are dealing with.
    if (!_writing) _process = NO_PROCESS;
}

// --- personal-data removal ---

void DesktopServerController::closeStream() {
    // The write in flight is abandoned; a removal that fails must find the pipeline idle again.
    _s.scheduler.cancel(_writeCall);
    _writeCall = 0;
    try {
        _stream.reset();
    } catch (const std::exception& e) {
        log(LOG_NAME, std::string("Error filestream close :: ") + e.what());
    }
    _process = NO_PROCESS;
    _needAnotherSave = false;
    _writing = false;
}

// Saving is blocked before the stream is closed, so no new write can begin in between. Once the
// request is sent, _blocked alone keeps saves out; it is lifted again if the request cannot be
// made or the removal is refused.
void DesktopServerController::dropPlayerInfo(std::function<void()> success, std::function<void()> fail) {
    _removeSuccess = std::move(success);
    _removeFail = std::move(fail);
    _deleteUserInProgress = true;
    _blocked = true;
    closeStream();
    try {
        if (_s.http == nullptr || _s.gdprRemoveDataServerURL.empty()) throw std::runtime_error("no removal endpoint");
        _removeLoader = std::make_unique<UrlLoader>(*_s.http);
        _removeLoader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) {
            const int status = _removeLoader->status();
            // Completing the request is not enough: a status such as 404 counts as a refusal, and
            // the local data stays.
            removalAnswered(status >= 200 && status < 300);
        });
        _removeLoader->addEventListener(UrlLoader::IO_ERROR, [this](const Event&) { removalAnswered(false); });
        _removeLoader->addEventListener(UrlLoader::SECURITY_ERROR, [this](const Event&) { removalAnswered(false); });
        _removeLoader->load(UrlRequest::post(_s.gdprRemoveDataServerURL,
                                             {{"user_id", _s.userId}, {"platform", _s.platform}, {"data", ""}}));
        std::weak_ptr<bool> alive = _alive;
        _removeTimeout = _s.scheduler.delayCall(REMOVAL_TIMEOUT_DELAY, [this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            _removeTimeout = 0;
            removalAnswered(false);
        });
    } catch (const std::exception& e) {
        log(LOG_NAME, "removal request error", e.what());
        _deleteUserInProgress = false;
        _blocked = false;
        if (_removeFail) _removeFail();
        return;
    }
    _deleteUserInProgress = false;
}

void DesktopServerController::removalAnswered(bool ok) {
    // The first outcome wins. An answer, an error and the timeout all end here, and whichever
    // comes later finds no loader and does nothing.
    if (!_removeLoader) return;
    // The loader may be the caller: close it and destroy it only after this call.
    _removeLoader->close();
    _removeLoader->removeEventListeners();
    std::shared_ptr<UrlLoader> loader(_removeLoader.release());
    _s.scheduler.cancel(_removeTimeout);
    _removeTimeout = 0;
    // The empty call exists for its capture: it holds a reference to the loader until the
    // scheduler has run and dropped it.
    _s.scheduler.delayCallByFrames(0, [loader] {});
    if (ok) {
        inForeground([this] { wipe(); });
        return;
    }
    log(LOG_NAME, "removal refused or failed: local data kept");
    _blocked = false;
    inForeground([this] {
        if (_removeFail) _removeFail();
    });
}

// Runs only after the server has agreed. The settings store is emptied and its writes are waited
// for before the files are removed, so that a late write does not bring one back. Saves stay
// blocked whether or not everything could be deleted.
void DesktopServerController::wipe() {
    try {
        if (_s.config != nullptr) {
            _s.config->clear();
            _s.config->flush();
            _s.config->waitForWrites();
        }
        // The store's write at exit would make its file again.
        if (_s.config != nullptr) _s.config->seal();
        // An empty list means success. Names left over, or the text of an exception, lead to the
        // failure callback instead; two names are logged as "a, b".
        _removalLeft = ProfileFiles::remove(_s.storage);
    } catch (const std::exception& e) {
        _removalLeft = {e.what()};
    }
    if (!_removalLeft.empty()) {
        std::string names;
        for (const std::string& name : _removalLeft) names += (names.empty() ? "" : ", ") + name;
        log(LOG_NAME, "wipe error: not deleted:", names);
        if (_removeFail) _removeFail();
        return;
    }
    _wiped = true;
    if (_removeSuccess) _removeSuccess();
}

// The _alive check is made when the function runs, not when it is handed over, because the gate
// may hold it until the application is active again. Without a gate it runs at once, inside the
// caller.
void DesktopServerController::inForeground(std::function<void()> fn) {
    std::weak_ptr<bool> alive = _alive;
    auto guarded = [alive, fn = std::move(fn)] {
        if (alive.expired() || !*alive.lock()) return;
        fn();
    };
    if (_s.foreground != nullptr) {
        _s.foreground->runWhenActive(guarded);
    } else {
        guarded();
    }
}

} // namespace wsp
