/*
 * Runs the developer panel. The viewer sends an event named after an entry of actions() with the
 * typed text, and perform() reads that text and changes the profile, the map or the level being
 * played through the callbacks in Services. Jumps to a chapter or quest rewrite the quest records,
 * count the stars these cost and pass the sum to setLevel(), which also saves. The _saving flag is
 * shared by all of this: dropState() and setUserData() turn it off for good, after which save()
 * does nothing. While the panel is shown, a repeating call renews its info text.
 */
#include "map/windows/dev/CheatComponentController.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/model/SerializableFields.h"
#include "core/ApplicationServices.h"
#include "data/BoosterPrototype.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/LevelPrototype.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserLevelData.h"
#include "data/server/ProfileFiles.h"
#include "level/IGameScene.h"
#include "map/ChapterPrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
#include "map/QuestsData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/events/EventData.h"
#include "map/windows/dev/CheatComponentViewer.h"
#include "map/windows/dev/ConfigChecker.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

namespace {

constexpr const char* LOG = "CheatComponentController";

// Strips only the ends: " 1 2 " becomes "1 2", and text of nothing but blanks becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A clock reading in milliseconds as a local date and time.
std::string localDate(double ms) {
    // Floor rather than a plain cast, so a time before the epoch also rounds down: -1500 ms gives
    // second -2, not -1.
    const auto seconds = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm parts{};
    // localtime_r fills the caller's struct instead of a shared static one, and returns null for a
    // time it cannot represent.
    if (localtime_r(&seconds, &parts) == nullptr) return "?";
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%a %b %d %Y %H:%M:%S", &parts);
    return std::string(buffer, length);
}

// Strings are shown without quotes and other values as JSON, except that null and an empty object
// both read "[object Object]".
std::string segmentText(const Value& segment) {
    if (segment.isString()) return segment.asString();
    if (segment.isNull() || (segment.isObject() && segment.size() == 0)) return "[object Object]";
    return segment.toJson();
}

} // namespace

// The constructor listens for every name here and perform() has a branch for each. A new action
// needs both, and the viewer must send the same name.
const std::vector<std::string>& CheatComponentController::actions() {
    static const std::vector<std::string> list{"set_coin",
                                               "set_cash",
                                               "set_level",
                                               "set_reason",
                                               "set_tutorial_activity",
                                               "set_chapter_count",
                                               "set_boosters_lock",
                                               "clear_wheel_of_fortune_history",
                                               "unlim",
                                               "state_version",
                                               "video_ad",
                                               "registerPush",
                                               "sendError",
                                               "dropState",
                                               "setTimeOffset",
                                               "setCurrentQuest",
                                               "setUserData",
                                               "hidePanel",
                                               "checkConfigs",
                                               "decreaseLives"};
    return list;
}

// Empty text counts as 0, while text that is not wholly a finite number gives nullopt: "12abc"
// leaves characters unread, and "inf" parses but is refused by the finite test.
std::optional<double> CheatComponentController::readReal(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return 0.0;
    double value = 0;
    const char* begin = t.data();
    // std::from_chars accepts a leading minus but no plus, so "+5" is read from the digit on.
    if (*begin == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Cuts towards zero, so "2.9" gives 2 and "-2.9" gives -2. Unreadable text and values outside 32
// bits give 0, which callers cannot tell from a typed 0.
std::int32_t CheatComponentController::readInt(const std::string& text) {
    const std::optional<double> value = readReal(text);
    if (!value) return 0;
    const double whole = std::trunc(*value);
    // Tested before the cast, since converting a double that does not fit the integer type is
    // undefined behaviour.
    if (whole > 2147483647.0 || whole < -2147483648.0) return 0;
    return static_cast<std::int32_t>(whole);
}

CheatComponentController::CheatComponentController(CheatComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    std::weak_ptr<bool> alive = _alive;
    for (const std::string& action : actions()) {
        _listeners.push_back(viewer.addEventListener(action, [this, alive, action](const Event& event) {
            // The viewer is a separate object and may still hold this handler once the controller
            // is gone, so the flag is tested before this is touched.
            if (alive.expired()) return;
            perform(action, event.data().asString());
        }));
    }
}

CheatComponentController::~CheatComponentController() { *_alive = false; }

CheatComponentViewer& CheatComponentController::viewer() const { return static_cast<CheatComponentViewer&>(_component); }

void CheatComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // Filled directly as well, so the text does not wait for the repeating call.
    refreshInfo();
    doRepeatCall([this] { refreshInfo(); }, 1.0, 0);
}

void CheatComponentController::refreshInfo() { viewer().setInfo(infoText()); }

// Each source is optional. A missing clock counts as 0 and prints the epoch's date, an empty split
// reads "null", and a missing sale source reads "not defined". Both clocks go through localDate(),
// so the server's time too is printed in the device's time zone.
std::string CheatComponentController::infoText() const {
    const std::string split = _s.splitIdent ? _s.splitIdent() : std::string();
    std::string text = "\n split: " + (split.empty() ? std::string("null") : split);
    text += "\nlocalDate: " + localDate(_s.serverTime ? _s.serverTime() : 0);
    text += "\nserverDate: " + localDate(_s.realServerTime ? _s.realServerTime() : 0);
    text += "\n bank segment = " + segmentText(_s.bankSegment ? _s.bankSegment() : Value());
    text += "\n event segment = " + segmentText(_s.eventSegment ? _s.eventSegment() : Value());
    text += "\n sale data :: " + (_s.sale ? _s.sale() : std::string("not defined"));
    return text;
}

// The one way the actions save the current profile, so clearing _saving is enough to silence them
// all.
void CheatComponentController::save() {
    if (_saving && _s.saveUser) _s.saveUser();
}

// Hiding and showing again makes an open window start over with the changed data; a closed one
// stays closed.
void CheatComponentController::refresh(const char* component) {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager == nullptr || !manager->isOpened(component)) return;
    manager->hide(component);
    manager->show(component);
}

// Unlike refresh(), this does not show the window again.
void CheatComponentController::rebuildOrganizer() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager != nullptr) manager->hide(ORGANIZER, true);
}

// Unknown actions fall through without effect. Branches that touch the profile check for a null
// user themselves, here or in the method they call.
void CheatComponentController::perform(const std::string& action, const std::string& text) {
    MapModuleUserData* user = _s.user;
    const ModelAccessLevel::Key key = modelKey();
    if (action == "set_coin") {
        if (user == nullptr) return;
        user->increaseCoin(key, readInt(text), true);
        if (_s.reloadMap) _s.reloadMap();
        save();
    } else if (action == "set_cash") {
        if (user == nullptr) return;
        user->increaseCash(key, readInt(text), true);
        save();
    } else if (action == "set_level") {
        setLevel(readInt(text));
    } else if (action == "set_reason") {
        setReason(trimmed(text));
    } else if (action == "set_tutorial_activity") {
        const std::string t = trimmed(text);
        // Only a lowercase "y" or "n" counts; anything else leaves the tutorials as they are.
        if ((t == "y" || t == "n") && _s.tutorialActivity) _s.tutorialActivity(t == "y");
    } else if (action == "set_chapter_count") {
        setChapter(readInt(text));
    } else if (action == "set_boosters_lock") {
        if (_s.boosters) {
            for (const auto& booster : _s.boosters()) {
                // "001" is the ident setLevel() builds for level 1. The booster records change
                // here and not the user, so nothing is saved; the window is reopened to pick up
                // the change.
                if (booster) booster->setRewardAfterLevelIdent(std::string("001"));
            }
        }
        refresh(GAME_BOOSTERS);
    } else if (action == "clear_wheel_of_fortune_history") {
        if (user == nullptr) return;
        user->setWheelOfFortuneRewardId(key, -1);
        user->setLastUseWheelOfFortuneLocalTime(key, 0);
        user->setCountOfPaidSpins(key, 0);
        save();
    } else if (action == "unlim") {
        // The double factor keeps the product out of 32-bit arithmetic, where 100000 times 60000
        // would overflow.
        if (_s.addUnlimLifeTimer) _s.addUnlimLifeTimer(readInt(text) * 60000.0);
    } else if (action == "state_version") {
        // Stops at zero: a version of 1 becomes 0, and a further call changes nothing.
        if (user == nullptr || user->getVersion() <= 0) return;
        user->setVersion(key, user->getVersion() - 1);
        save();
    } else if (action == "video_ad") {
        if (user == nullptr) return;
        user->getVideoAdCollection().fullReset(key);
        save();
    } else if (action == "registerPush") {
        const std::int32_t seconds = readInt(text);
        // Unreadable text arrives as 0 and so schedules nothing.
        if (seconds > 0 && _s.scheduleTestNotification) _s.scheduleTestNotification(seconds);
    } else if (action == "sendError") {
        // Raised on the next frame, outside this handler, so only the uncaught-error hook sees it.
        doDelayByFrames([this] {
            try {
                // Thrown and caught on the spot because std::current_exception() holds something
                // only while an exception is being handled.
                throw std::runtime_error(TEST_ERROR);
            } catch (...) {
                if (_s.reportError) _s.reportError(std::current_exception());
            }
        }, 1);
    } else if (action == "dropState") {
        dropState();
    } else if (action == "setTimeOffset") {
        setTimeOffset(text);
    } else if (action == "setCurrentQuest") {
        setCurrentQuest(readInt(text));
    } else if (action == "setUserData") {
        setUserData(text);
    } else if (action == "hidePanel") {
        ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
        if (manager != nullptr) manager->hide(COMPONENT_NAME, true);
    } else if (action == "checkConfigs") {
        checkConfigs(trimmed(text));
    } else if (action == "decreaseLives") {
        decreaseLives(readInt(text));
    }
}

// Makes the given level the current one by rebuilding the level records. It does nothing for 0,
// without a user or while a level is open. An ident the collection lacks leaves the records alone,
// yet the button is still reopened and the profile saved: setChapter() and setCurrentQuest() rely
// on that save for their quest records.
void CheatComponentController::setLevel(std::int32_t number) {
    MapModuleUserData* user = _s.user;
    if (number == 0 || user == nullptr) return;
    std::string ident = std::to_string(number);
    // Level idents have at least three digits: 7 becomes "007" and 42 "042", while 1234 stays as
    // it is. Negative numbers are not padded.
    if (number > 0 && ident.size() < 3) ident.insert(0, 3 - ident.size(), '0');
    if (user->m_hasOpenLevel()) return;
    const ILevelPrototypeCollection* levels = _s.levels ? _s.levels() : nullptr;
    if (levels != nullptr && levels->byIdent(ident) != nullptr) {
        UserLevelCollectionData& records = user->getLevelsCollection();
        records.dropUserLevels();
        // Walks the collection in its own order and stops at the chosen level. For level 3 of 001
        // to 004, the records are 001 and 002 with one attempt, then 003 with none; 004 gets no
        // record.
        for (std::uint32_t i = 0; i < levels->length(); ++i) {
            auto level = std::dynamic_pointer_cast<LevelPrototype>(levels->at(i));
            if (level == nullptr) continue;
            const std::string levelIdent = level->getIdent().value_or(std::string());
            auto record = std::make_shared<UserLevelData>();
            const bool chosen = levelIdent == ident;
            record->readExternal(Value::object({{"ident", levelIdent}, {"attempts", chosen ? 0 : 1}}));
            records.push(record);
            if (chosen) break;
        }
        // Asked after the rebuild, so the answer depends on the records just pushed and not on the
        // player's old ones.
        if (records.lastUserLevels().empty()) {
            records.pushUncompletedLevelIdent(ident);
        } else {
            records.nextUserLevelIdent(ident);
        }
    }
    refresh(PLAY_BUTTON);
    save();
}

// Replaces all quest records with completed ones for the chapters before the zero-based index, and
// returns the level number that goes with them. The user must not be null; both callers check that
// first.
std::int32_t CheatComponentController::completeChaptersBefore(const QuestsData& quests, std::size_t chapter) {
    MapModuleUserData& user = *_s.user;
    const ModelAccessLevel::Key key = modelKey();
    user.getQuestsCollection().clear(key);
    // Starts at 1 because the sum serves as a level number, and with no earlier quests that is
    // level 1. Quests of 2 and 3 stars lead to level 6.
    std::int32_t stars = 1;
    for (std::size_t c = 0; c < chapter && c < quests.m_chapters().size(); ++c) {
        const auto& proto = quests.m_chapters()[c];
        if (proto == nullptr) continue;
        for (const std::string& ident : proto->m_quests()) {
            auto record = std::make_shared<UserQuestData>();
            record->m_ident(key, ident);
            record->m_state(key, std::string("completed"));
            auto quest = quests.getByIdent(ident);
            record->m_proto(key, quest);
            // A quest without a prototype still gets its completed record but adds no stars.
            if (quest != nullptr) stars += static_cast<std::int32_t>(quest->m_stars());
            user.getQuestsCollection().push(key, record);
        }
    }
    return stars;
}

void CheatComponentController::setChapter(std::int32_t number) {
    const QuestsData* quests = _s.quests ? _s.quests() : nullptr;
    if (_s.user == nullptr || quests == nullptr) return;
    // Chapter 1 and the last chapter record cannot be chosen.
    if (number < 2 || static_cast<std::size_t>(number) >= quests->m_chapters().size()) return;
    const ModelAccessLevel::Key key = modelKey();
    _s.user->m_currentChapter(key, "chapter_" + std::to_string(number));
    const std::size_t index = static_cast<std::size_t>(number) - 1;
    // This clears the quest collection, so the chapter's own records can be pushed only
    // afterwards.
    const std::int32_t stars = completeChaptersBefore(*quests, index);
    if (const auto& chapter = quests->m_chapters()[index]) {
        for (const std::string& ident : chapter->m_quests()) {
            // Of the chosen chapter's quests, only those whose ident contains "finish_chapter" get
            // a record, as uncompleted.
            if (ident.find("finish_chapter") == std::string::npos) continue;
            auto record = std::make_shared<UserQuestData>();
            record->m_ident(key, ident);
            record->m_state(key, std::string("uncompleted"));
            record->m_proto(key, quests->getByIdent(ident));
            _s.user->getQuestsCollection().push(key, record);
        }
    }
    // Levels and save come before the map reload, so that the map is rebuilt from the finished
    // profile.
    setLevel(stars);
    rebuildOrganizer();
    if (_s.reloadMap) _s.reloadMap();
}

// Takes a zero-based quest position within the chapter the user is in: 0 opens its first quest.
void CheatComponentController::setCurrentQuest(std::int32_t number) {
    const QuestsData* quests = _s.quests ? _s.quests() : nullptr;
    if (number < 0 || _s.user == nullptr || quests == nullptr) return;
    const std::int32_t current = _s.user->getNumberCurrentChapter();
    // The chapter number counts from 1, so zero or less has no index, and a number equal to the
    // size is still valid.
    if (current <= 0 || static_cast<std::size_t>(current) > quests->m_chapters().size()) return;
    const std::size_t index = static_cast<std::size_t>(current) - 1;
    const auto chapter = quests->m_chapters()[index];
    if (chapter == nullptr || static_cast<std::size_t>(number) >= chapter->m_quests().size()) return;
    const ModelAccessLevel::Key key = modelKey();
    _s.user->m_currentChapter(key, "chapter_" + std::to_string(current));
    std::int32_t stars = completeChaptersBefore(*quests, index);
    // Runs up to and including the chosen quest. For number 2, quests 0 and 1 are completed and
    // quest 2 is left open. Its stars are not counted, so if the first two cost 1 and 2 in the
    // first chapter, the level is 1 + 1 + 2 = 4.
    for (std::size_t q = 0; q <= static_cast<std::size_t>(number); ++q) {
        const std::string& ident = chapter->m_quests()[q];
        const bool open = q == static_cast<std::size_t>(number);
        auto record = std::make_shared<UserQuestData>();
        record->m_ident(key, ident);
        record->m_state(key, std::string(open ? "uncompleted" : "completed"));
        auto quest = quests->getByIdent(ident);
        record->m_proto(key, quest);
        if (!open && quest != nullptr) stars += static_cast<std::int32_t>(quest->m_stars());
        _s.user->getQuestsCollection().push(key, record);
    }
    setLevel(stars);
    rebuildOrganizer();
    if (_s.currentMapIdent) {
        // The map ident is replaced only when the callback returns one; otherwise the user keeps
        // the present ident.
        if (std::optional<std::string> map = _s.currentMapIdent()) _s.user->m_currentMapIdent(key, std::move(map));
    }
    if (_s.reloadMap) _s.reloadMap();
}

void CheatComponentController::setReason(const std::string& text) {
    // "0" is listed among the words because readInt() also returns 0 for unreadable text, which
    // has to be ignored here.
    const bool word = text == "w" || text == "l" || text == "0";
    const std::int32_t moves = readInt(text);
    if (!word && moves == 0) return;
    MapModuleUserData* user = _s.user;
    // A level can be open on the main map or inside the map event the user has entered; either one
    // counts.
    const bool inLevel = user != nullptr && (user->m_hasOpenLevel() ||
                                             (user->enteredMapEvent != nullptr && user->enteredMapEvent->m_hasOpenedLevel()));
    if (!inLevel) return;
    std::shared_ptr<IGameScene> scene = _s.scene ? _s.scene() : nullptr;
    if (scene == nullptr) return;
    if (text == "w") {
        scene->forceEndGame(true);
    } else if (text == "l") {
        scene->forceEndGame(false);
    } else if (text == "0") {
        // Passes the negated count of the current game, so 12 moves are changed by -12 and none
        // remain.
        scene->changeMoves(-user->m_currentGame().movies());
    } else {
        scene->changeMoves(moves);
    }
}

// Zero empties the lives, and a positive number takes away at most what is left: 5 from 3 leaves
// 0. A negative number adds, so -2 turns 3 into 5.
void CheatComponentController::decreaseLives(std::int32_t number) {
    if (_s.user == nullptr) return;
    LiveData& lives = _s.user->getLives();
    const std::int32_t left = lives.getValue();
    if (number == 0) {
        lives.m_value(modelKey(), 0);
    } else if (number > 0) {
        lives.m_value(modelKey(), left - std::min(number, left));
    } else {
        lives.m_value(modelKey(), left - number);
    }
}

// Takes hours, fractions included. Unreadable text changes nothing, while empty text reads as 0
// and so removes the offset.
void CheatComponentController::setTimeOffset(const std::string& text) {
    const std::optional<double> hours = readReal(text);
    if (!hours) return;
    const double ms = *hours * HOUR_MS;
    if (_s.setServerTimeOffset) _s.setServerTimeOffset(ms);
    if (_s.config != nullptr) {
        // The running clock is set above; the stored copy is flushed at once so that both hold the
        // same offset.
        _s.config->set("server_time_offset", Value(ms));
        _s.config->flush();
    }
}

// Empties the local store and deletes the game's files. Whatever could still write is stopped
// first: saves, then the config checker, then the log.
void CheatComponentController::dropState() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager != nullptr) manager->show(BUSY);
    // Saves still on their way would write the old profile back into the emptied folder.
    _saving = false;
    if (_s.blockSaves) _s.blockSaves();
    if (_checker) _checker->seal();
    if (_s.closeLog) _s.closeLog();
    if (_s.config != nullptr) {
        _s.config->clear();
        _s.config->flush();
        // Waits for the flush to finish, so a failed write is known here. A failure is logged and
        // the file removal still goes ahead.
        const std::string error = _s.config->waitForWrites();
        if (!error.empty()) log(LOG, "dropState: the local store was not emptied:", error);
    }
    if (!_s.storage.empty()) {
        // Only the game's own files: the folder may hold the player's.
        for (const std::string& left : ProfileFiles::remove(_s.storage)) log(LOG, "dropState: not deleted:", left);
    }
}

void CheatComponentController::setUserData(const std::string& text) {
    // Once the state is being dropped or another pasted profile is on its way, a further one is
    // refused.
    if (!_saving) return;
    Value data;
    try {
        data = Value::parseJson(text);
    } catch (...) {
        // Reported like every error nothing catches; the profile stays as it is.
        if (_s.reportError) _s.reportError(std::current_exception());
        return;
    }
    // An object none of whose keys is a profile's would save an empty profile over the player's.
    bool profile = false;
    for (const auto& [name, value] : data.asObject()) {
        // One known key is enough: {"foo": 1} is refused, while an object with a single profile
        // field passes and leaves the other fields at a fresh profile's values.
        if (MapModuleUserData::fields().find(name) != nullptr) profile = true;
    }
    if (!data.isObject() || !profile) {
        log(LOG, "setUserData: the pasted text is no profile; nothing changed");
        return;
    }
    // A fresh profile, so the pasted lists are not added to the lists held now.
    auto fresh = std::make_shared<MapModuleUserData>();
    try {
        fresh->readExternal(data);
    } catch (const std::exception& error) {
        log(LOG, "setUserData: the pasted profile cannot be read:", error.what());
        return;
    }
    // Tested before _saving is cleared, so without this service the ordinary saves go on.
    if (!_s.saveProfile) return;
    // Nothing may write the old profile over the pasted one before the application ends.
    _saving = false;
    std::weak_ptr<bool> alive = _alive;
    // Copied out so that the callback needs nothing of this controller, which may be gone when the
    // write completes.
    std::function<void()> quit = _s.quit;
    _s.saveProfile(fresh, [alive, quit](bool written) {
        if (!written) {
            log(LOG, "setUserData: the pasted profile was not saved");
            return;
        }
        // The application ends only once the write is reported as done, so quitting cannot cut it
        // short.
        if (quit) quit();
    });
}

// "1" saves the configs and "2" compares them. The checker is made on first use and kept, so both
// work on the same object, the one dropState() seals.
void CheatComponentController::checkConfigs(const std::string& text) {
    if (text != "1" && text != "2") return;
    if (!_checker && _s.makeChecker) _checker = _s.makeChecker();
    if (!_checker) return;
    if (text == "1") {
        _checker->saveConfigs();
    } else {
        _checker->compareConfigs();
    }
}

} // namespace wsp
