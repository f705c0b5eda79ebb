/*
 * Loads the base, saved, backup and split files into nodes, then lets decide() choose what "state"
 * must hold before the callback runs. read() returns false for unusable content, which
 * resolveState() answers with a fallback, and throws on an I/O error, which ends the whole
 * resolution without the callback. When a migration is needed, control leaves through doMerge and
 * comes back through saveMergedState(), so the callback waits for that call. The log gathered on
 * the way goes into the error messages.
 */
#include "data/state/DesktopStateResolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/ISystemController.h"
#include "core/Logger.h"
#include "data/server/SystemGameClock.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/state/StateFileText.h"
#include "data/state/StateWriteError.h"
#include "platform/files/FileReader.h"
#include "platform/files/Files.h"

namespace wsp {

namespace {
// Counts the first attempt too; the tries follow each other without a pause.
constexpr int WRITE_TRIES = 3;
}

DesktopStateResolver::DesktopStateResolver(Folders folders, std::function<double()> nowMs)
    : _folders(std::move(folders)), _nowMs(std::move(nowMs)) {}

// Null until resolveState() has stored the controller.
SystemData* DesktopStateResolver::systemData() {
    return _systemController != nullptr ? _systemController->systemData() : nullptr;
}

// Existence alone selects the copy in storage; whether it parses is found out later, when
// resolveState() reads it.
std::filesystem::path DesktopStateResolver::baseStatePath() const {
    const std::filesystem::path update = _folders.storage() / "soft_update" / "state";
    if (Files::exists(update)) return update;
    return _folders.application() / "data" / "state";
}

void DesktopStateResolver::addLog(std::string_view entry) {
    _log += entry;
    _log += '\n';
}

void DesktopStateResolver::resolveState(ISystemController* systemController, std::function<void()> callback,
                                        NeedDropState needDropState, DoMerge doMerge) {
    _systemController = systemController;
    _callback = std::move(callback);
    _needDropState = std::move(needDropState);
    _doMerge = std::move(doMerge);

    const std::filesystem::path statePath = _folders.storage() / "state";
    const std::filesystem::path backupPath = _folders.storage() / "state_backup";
    const std::filesystem::path splitPath = _folders.storage() / "state_split";
    _base.file = baseStatePath();
    addLog("base state: " + _base.file.string() + " (exists: " + (Files::exists(_base.file) ? "true" : "false") + ")");

    // An I/O error has already thrown inside read(), so failParse() handles a base that was
    // refused or does not parse.
    if (!read(_base)) failParse(_base);

    if (Files::exists(statePath)) {
        _user = Node{statePath, {}, {}};
        if (!read(*_user)) {
            Node backup{backupPath, {}, {}};
            if (Files::exists(backupPath) && read(backup)) {
                // Only the content comes from the backup. The node keeps the path of "state", so
                // the write that _fromBackup triggers in decide() replaces the broken file and
                // leaves the backup alone.
                _user->text = std::move(backup.text);
                _user->json = std::move(backup.json);
                _fromBackup = true;
            } else {
                log(LOG_NAME, "neither state nor state_backup is readable; both moved aside, starting from the base state");
                addLog("state and state_backup unreadable: moved aside");
                moveAside(statePath);
                // The backup may simply be absent here; moveAside() then returns without doing
                // anything.
                moveAside(backupPath);
                _user.reset();
                _startedOver = true;
            }
        }
    } else if (Files::exists(backupPath)) {
        // "state" lost (deleted, or never renamed into place) beside a good backup: the profile
        // is the backup's. Only with neither file is this a first run.
        Node backup{backupPath, {}, {}};
        if (read(backup)) {
            log(LOG_NAME, "state is missing; restored from state_backup");
            addLog("state missing: restored from state_backup");
            _user = Node{statePath, std::move(backup.text), std::move(backup.json)};
            _fromBackup = true;
        } else {
            addLog("state missing and state_backup unreadable: moved aside");
            moveAside(backupPath);
            _startedOver = true;
        }
    }
    if (Files::exists(splitPath)) {
        Node split{splitPath, {}, {}};
        if (read(split)) {
            _split = std::move(split);
        } else {
            log(LOG_NAME, "state_split is unreadable; moved aside, the migration starts again from state");
            addLog("state_split unreadable: moved aside");
            moveAside(splitPath);
        }
    }
    decide();
}

// Each pass either ends the resolution or changes _split or _fromBackup and goes round again, so
// the loop cannot repeat a branch forever. A restored backup that needs no migration takes two
// passes: the first writes "state" and clears the flag, the second finishes. needDropState can
// therefore be asked twice about the same profile and has to give the same answer.
void DesktopStateResolver::decide() {
    while (!_finished) {
        // A split means a migration has not been completed, so it takes precedence over whatever
        // "state" holds.
        if (_split) {
            if (_doMerge) {
                // Both arguments refer to this object's nodes. saveMergedState() destroys the
                // split, so doMerge must not touch the old state after calling it.
                _doMerge(_base.json, _split->json);
            } else {
                // Nobody can migrate: the parked state is taken as it is.
                saveMergedState(_split->json);
            }
            return;
        }
        if (_user) {
            // A profile byte for byte equal to the base needs no migration, and needDropState is
            // not asked.
            if (_user->text != _base.text && _needDropState && _needDropState(_user->json, _base.json)) {
                Node split{_folders.storage() / "state_split", _user->text, _user->json};
                // The old profile is on disk as the split before the merge starts, so an
                // interrupted run finds it again. With a restored backup this comes before "state"
                // is rewritten, and the merge then supplies the new "state".
                write(split.file, split.text);
                _split = std::move(split);
                continue;
            }
            if (_fromBackup) {
                _fromBackup = false;
                write(_user->file, _user->text);
                continue;
            }
            finish();
            return;
        }
        // Reached on a first run and after starting over. The text is copied unparsed, so until
        // the profile is saved or the base changes, the comparison above finds the two equal.
        write(_folders.storage() / "state", _base.text);
        finish();
        return;
    }
}

void DesktopStateResolver::saveMergedState(const Value& state) {
    const std::filesystem::path statePath = _folders.storage() / "state";
    // The merged state is written before the split is deleted; a run stopped between the two steps
    // finds the split and merges from it again.
    write(statePath, SortedJsonEncoder::encode(state));
    const std::filesystem::path splitPath = _folders.storage() / "state_split";
    if (Files::exists(splitPath)) Files::deleteRecursive(splitPath);
    // The argument may be the split's own json, as in decide(), so the split is released only
    // after the encoding.
    _split.reset();
    _user.reset();
    finish();
}

void DesktopStateResolver::finish() {
    // The flag is never cleared, so one resolver calls back at most once. A later
    // saveMergedState() would still write its file but notify nobody.
    if (_finished) return;
    _finished = true;
    if (_callback) _callback();
}

// False is returned only for refused or unparsable content. A file that failed with an I/O error
// throws instead, and so is not set aside as broken.
bool DesktopStateResolver::read(Node& node) {
    addLog("read " + node.file.string());
    try {
        try {
            node.text = FileReader::readText(node.file, StateFileText::MAX_BYTES);
        } catch (const FileRefusedError& e) {
            // Too large, or no file at all (a device, a FIFO): refused like a broken one.
            addLog("refused: " + std::string(e.what()));
            log(LOG_NAME, "read", node.file.string(), "refused:", e.what());
            return false;
        }
        if (node.text.empty()) addLog("size 0");
    } catch (const RuntimeError& e) {
        addLog("error " + std::to_string(e.errorID()) +
               (e.errorID() == Files::FILE_NOT_FOUND ? " (file does not exists)" : ""));
        std::string message = e.what();
        message += "StateResolver Read File ERROR: \n";
        message += _log.substr(0, LOG_LIMIT);
        throw RuntimeError(e.errorID(), message, e.kind());
    }
    const StateFileText::Parsed parsed = StateFileText::parse(node.text);
    // The text stays in the node after a failed parse, because failParse() needs it; json is
    // filled only on success.
    if (!parsed.valid) {
        addLog("invalid json");
        addLog("at " + std::to_string(parsed.errorPosition) + " of " + std::to_string(node.text.size()) +
               " bytes: " + parsed.reason);
        log(LOG_NAME, "read", node.file.string(), "invalid json at", parsed.errorPosition);
        return false;
    }
    node.json = parsed.state;
    addLog("success");
    log(LOG_NAME, "read", node.file.string(), "success");
    return true;
}

void DesktopStateResolver::write(const std::filesystem::path& file, const std::string& text) {
    addLog("write " + file.string());
    for (int attempt = 1;; ++attempt) {
        try {
            Files::writeAtomically(file, text);
            addLog(" success");
            log(LOG_NAME, "write", file.string(), "success");
            return;
        } catch (const RuntimeError& e) {
            addLog("IO Error File");
            log(LOG_NAME, "IO Error File", file.string(), e.what());
            // Failures one and two fall through to the next try; the third throws with the id and
            // kind of that last error.
            if (attempt >= WRITE_TRIES) {
                throw StateWriteError(e.errorID(), std::string(e.what()) + "\nStateResolver Write File ERROR: \n" +
                                                       _log.substr(0, LOG_LIMIT), e.kind());
            }
        }
    }
}

void DesktopStateResolver::moveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    // Named by the time it was set aside, so a second broken file keeps the first one.
    const std::string prefix = file.filename().string() + ".broken-";
    const std::string stamp = timeStamp(_nowMs ? _nowMs() : SystemGameClock().deviceTimeMs());
    fs::path target = file.parent_path() / (prefix + stamp);
    // A name already taken gets a number from 2 upwards: the stamp alone, then the stamp with
    // "-2", then "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = file.parent_path() / (prefix + stamp + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        // The bad file must not be read again; deleting it is the last resort.
        fs::remove_all(file, ec);
    }
    // Only the newest few are kept: broken files must not fill the storage over the years.
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
        // The prefix contains the whole file name, so "state" and "state_backup" are counted
        // separately and each keeps its own newest files.
        if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
    }
    // By time, then by the number of a second file of the same second.
    auto order = [&prefix](const fs::path& path) {
        const std::string name = path.filename().string().substr(prefix.size());
        const std::size_t dash = name.find('-');
        // A name without a number counts as 1. Comparing numbers rather than text puts "-2" before
        // "-10".
        const int n = dash == std::string::npos ? 1 : std::atoi(name.c_str() + dash + 1);
        return std::pair<std::string, int>(name.substr(0, dash), n);
    };
    std::sort(kept.begin(), kept.end(), [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
    // Adding to i instead of subtracting from the unsigned size avoids wrapping when there are
    // fewer files than the limit. With five files and a limit of 3, indexes 0 and 1, the oldest,
    // are deleted.
    for (std::size_t i = 0; i + KEPT_BROKEN < kept.size(); ++i) fs::remove_all(kept[i], ec);
    Files::syncDirectory(file.parent_path());
}

// Fixed-width UTC fields make the text sort in time order, which moveAside() relies on.
// Milliseconds are rounded down, so 1999 gives a stamp ending in "T000001Z".
std::string DesktopStateResolver::timeStamp(double ms) {
    const auto seconds = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void DesktopStateResolver::failParse(const Node& node) {
    // Parsed again because read() does not keep the error position. For a refused file the text
    // was never filled, so the message says 0 bytes and the cause is in the log.
    const StateFileText::Parsed parsed = StateFileText::parse(node.text);
    std::string message = "State Resolver Error: Error parsing JSON \n";
    message += _log.substr(0, LOG_LIMIT);
    message += '\n';
    message += node.file.string() + " (" + std::to_string(node.text.size()) + " bytes, error at " +
               std::to_string(parsed.errorPosition) + ")";
    throw RuntimeError(PARSE_ERROR, message);
}

} // namespace wsp
