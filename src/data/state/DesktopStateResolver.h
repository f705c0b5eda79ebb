#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/state/IStateResolver.h"
#include "platform/files/Folders.h"

namespace wsp {

// Settles "state" at start-up: copies the base state on a first run, falls back to
// "state_backup" when "state" does not parse, parks a state made from an older base state in
// "state_split" for the migration and finishes a migration an interrupted run left behind.
//
// The files are a few kilobytes and the resolver runs once before anything is on screen, so it
// reads and writes synchronously; every write is atomic. Unlike a plain fallback chain it never
// leaves start-up hanging on a broken profile: when neither "state" nor its backup parses, both
// are moved aside (".broken-" and the time, the newest few kept) and the player starts from the
// base state. A missing "state" beside a good backup is restored from the backup; only with
// neither file is it a first run. A file over the state file's size cap counts as broken.
// A broken "state_split"
// is moved aside too, since "state" still holds the profile it was parked from. Only a missing
// or broken base state (a broken installation) or a storage folder that refuses writes raises a
// RuntimeError; its message carries the read/write log and, for a parse failure, the path, size
// and error position of the file, never its content.
class DesktopStateResolver : public IStateResolver {
public:
    static constexpr std::string_view LOG_NAME = "DesktopStateResolver";
    static constexpr int PARSE_ERROR = 1132;
    static constexpr std::size_t LOG_LIMIT = 20000;

    static constexpr std::size_t KEPT_BROKEN = 3;

    // nowMs: the device time in milliseconds that names files moved aside; none: the system clock.
    explicit DesktopStateResolver(Folders folders, std::function<double()> nowMs = {});

    void resolveState(ISystemController* systemController, std::function<void()> callback,
                      NeedDropState needDropState, DoMerge doMerge) override;
    void saveMergedState(const Value& state) override;
    SystemData* systemData() override;

    // The base state in use: "soft_update/state" in storage when present, else "data/state".
    std::filesystem::path baseStatePath() const;
    const std::string& readWriteLog() const { return _log; }
    // Neither "state" nor its backup could be read: they were moved aside and the player starts
    // from the base state.
    bool startedOver() const { return _startedOver; }

private:
    struct Node {
        std::filesystem::path file;
        std::string text;
        Value json;
    };

    // Reads and parses a node; false when the file is empty or does not parse.
    bool read(Node& node);
    void write(const std::filesystem::path& file, const std::string& text);
    void moveAside(const std::filesystem::path& file);
    static std::string timeStamp(double ms);
    void decide();
    void finish();
    [[noreturn]] void failParse(const Node& node);
    void addLog(std::string_view entry);

    Folders _folders;
    std::function<double()> _nowMs;
    ISystemController* _systemController = nullptr;
    std::function<void()> _callback;
    NeedDropState _needDropState;
    DoMerge _doMerge;
    Node _base;
    std::optional<Node> _user;
    std::optional<Node> _split;
    bool _fromBackup = false;
    bool _startedOver = false;
    bool _finished = false;
    std::string _log;
};

} // namespace wsp
