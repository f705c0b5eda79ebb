/*
 * Turns a launcher script's text into two lists: timed entries, sorted by frame, and steps, kept
 * in written order. load() guards the file's kind and size, then hands the text to parse(), which
 * reads it line by line and splits each line into words. The first word decides the list: "at"
 * makes an entry, any other known word a step. The first bad line ends parsing with no script at
 * all, and the error, if the caller passed a place for it, names that line. Nothing is played
 * here.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/LevelBot.h"
#include "platform/files/FileReader.h"

namespace wsp {

namespace {

// The whole word must be a number: "12px" stops at the p and is refused, as is a value too large
// for int. A leading plus sign is refused too.
bool toInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An empty string needs its own test, because strtod would stop at its start, which is also its
// end. strtod also reads "inf" and "nan", which isfinite turns away. `out` is written even on
// refusal.
bool toSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out > 0 &&
           out <= InputScript::MAX_WAIT_SECONDS;
}

// "KEY" or "KEY/CHILD", each a plain name: no spaces, no further slash.
bool splitTarget(const std::string& target, std::string& key, std::string& child) {
    // Without a slash substr(0, npos) takes the whole word as the key. "component_game/cell_12"
    // splits in two, while "a/", "/b" and "a/b/c" are refused.
    const std::size_t slash = target.find('/');
    key = target.substr(0, slash);
    child = slash == std::string::npos ? std::string() : target.substr(slash + 1);
    if (key.empty()) return false;
    if (slash != std::string::npos && (child.empty() || child.find('/') != std::string::npos)) return false;
    return true;
}

std::string trimmed(std::string s) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last character kept, so only the tail
    // goes. A blank string is already empty by now.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    // Captures `number` by reference, so the message names the line being read when it is called.
    auto refuse = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the '\r' of a CRLF file. trimmed() strips only spaces and tabs, so
        // without this the '\r' would stay in the text of a "type" step.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MAX_LINE_BYTES) return refuse("longer than " + std::to_string(MAX_LINE_BYTES) + " characters");
        std::istringstream words(line);
        std::string first;
        // The test is on the first word, so an indented '#' also makes a comment line.
        if (!(words >> first) || first.front() == '#') continue;
        std::string a, b, rest;
        if (first != "at") {
            Step step;
            step.line = number;
            // This condition reads the word after "wait" into `a`, and the two "wait" branches
            // below reuse it. Their order matters: moved ahead of this one, they would find `a`
            // empty.
            if (first == "wait" && (words >> a) && a == "sent") {
                std::string seconds;
                step.kind = StepKind::WaitSent;
                if ((words >> seconds) && !toSeconds(seconds, step.seconds)) {
                    return refuse("a wait's seconds must be above 0 and at most " +
                                  std::to_string(static_cast<int>(MAX_WAIT_SECONDS)));
                }
            } else if (first == "wait" && !a.empty() && (std::isdigit(static_cast<unsigned char>(a.front())) != 0 || a.front() == '-')) {
                // A plain pause, for a window that takes its first tap a moment after it shows.
                step.kind = StepKind::Wait;
                // "-5" is sent to this branch so that it is refused for its range, not as an
                // unknown kind of wait.
                if (!toSeconds(a, step.seconds)) {
                    return refuse("a wait's seconds must be above 0 and at most " +
                                  std::to_string(static_cast<int>(MAX_WAIT_SECONDS)));
                }
            } else if (first == "wait") {
                std::string target, seconds;
                // A lone "wait" also ends here, since `a` is still empty and matches neither word.
                if ((a != "shown" && a != "hidden") || !(words >> target) ||
                    !splitTarget(target, step.key, step.child)) {
                    return refuse("wait needs \"shown\" or \"hidden\" and KEY or KEY/CHILD, or \"sent\"");
                }
                step.kind = a == "shown" ? StepKind::WaitShown : StepKind::WaitHidden;
                // The seconds are optional: if no word follows, the step keeps
                // DEFAULT_WAIT_SECONDS.
                if ((words >> seconds) && !toSeconds(seconds, step.seconds)) {
                    return refuse("a wait's seconds must be above 0 and at most " +
                                  std::to_string(static_cast<int>(MAX_WAIT_SECONDS)));
                }
            } else if (first == "tap") {
                step.kind = StepKind::Tap;
                if (!(words >> a) || !splitTarget(a, step.key, step.child)) return refuse("tap needs KEY or KEY/CHILD");
            } else if (first == "key") {
                step.kind = StepKind::Key;
                if (!(words >> step.text)) return refuse("key needs a key name");
            } else if (first == "type") {
                step.kind = StepKind::Type;
                // Takes the rest of the line as it stands: spaces between words are kept and only
                // the ends are trimmed.
                std::getline(words, step.text);
                step.text = trimmed(step.text);
                if (step.text.empty()) return refuse("type needs a text");
            } else if (first == "play") {
                step.kind = StepKind::Play;
                // The moves are parsed only to refuse a bad line early; the step keeps the text
                // itself.
                if (!(words >> step.text) || !LevelBot::parseMoves(step.text, {})) {
                    return refuse("play needs auto or cell pairs A:B,C:D");
                }
                // If no file is given the read fails and `step.file` stays empty, which means no
                // shot.
                words >> step.file;
            } else if (first == "expect") {
                step.kind = StepKind::Expect;
                std::string pathError;
                if (!(words >> step.text)) return refuse("expect needs PATH VALUE");
                step.path = ProfileValuePath::parse(step.text, &pathError);
                if (!step.path) return refuse(pathError);
                std::getline(words, rest);
                rest = trimmed(rest);
                if (rest.empty()) return refuse("expect needs a value after the path");
                try {
                    // JSON is tried first, so 12 is read as a number and "12" in quotes as text.
                    step.value = Value::parseJson(rest);
                } catch (const std::exception&) {
                    // A bare word: the text itself ("expect currentChapter chapter_1").
                    if (rest.find_first_of(" \t\"[]{}") != std::string::npos) {
                        // Broken JSON such as [1, 2 is refused here instead of being taken for a
                        // plain word.
                        return refuse("the value \"" + rest + "\" is neither JSON nor a single word");
                    }
                    step.value = Value(rest);
                }
                script._steps.push_back(std::move(step));
                continue;
            } else if (first == "screenshot") {
                step.kind = StepKind::Screenshot;
                if (!(words >> step.text)) return refuse("screenshot needs a file name");
            } else if (first == "quit") {
                step.kind = StepKind::Quit;
            } else if (first == "restart") {
                step.kind = StepKind::Restart;
            } else if (first == "turn") {
                step.kind = StepKind::Turn;
            } else {
                return refuse("unknown step \"" + first +
                              "\" (at, wait, tap, key, play, expect, screenshot, turn, quit or restart)");
            }
            // A leftover word refuses the line, so a mistyped extra argument is not silently
            // ignored.
            if (words >> rest) return refuse("unexpected \"" + rest + "\"");
            script._steps.push_back(std::move(step));
            continue;
        }
        Entry e;
        std::string frame, verb;
        if (!(words >> frame) || !toInt(frame, e.frame) || e.frame < 1 || e.frame > MAX_FRAME) {
            return refuse("expected \"at FRAME ...\" with a frame of 1 or more, up to " + std::to_string(MAX_FRAME));
        }
        if (!(words >> verb)) return refuse("nothing to do at frame " + frame);
        if (verb == "tap") {
            e.kind = Kind::Tap;
            if (!(words >> a >> b) || !toInt(a, e.x) || !toInt(b, e.y) || e.x < 0 || e.y < 0) {
                return refuse("tap needs X Y in window pixels");
            }
        } else if (verb == "key") {
            e.kind = Kind::Key;
            if (!(words >> e.text)) return refuse("key needs a key name");
        } else if (verb == "size") {
            e.kind = Kind::Size;
            // "1280x720" finds the x at 4 and reads 1280 and 720. A second x fails, as toInt must
            // use up the whole remainder.
            const std::size_t x = (words >> a) ? a.find('x') : std::string::npos;
            if (x == std::string::npos || !toInt(std::string_view(a).substr(0, x), e.x) ||
                !toInt(std::string_view(a).substr(x + 1), e.y) || e.x < 64 || e.y < 64 || e.x > 8192 || e.y > 8192) {
                return refuse("size needs WIDTHxHEIGHT, each 64 to 8192");
            }
        } else if (verb == "screenshot") {
            e.kind = Kind::Screenshot;
            if (!(words >> e.text)) return refuse("screenshot needs a file name");
        } else if (verb == "quit") {
            e.kind = Kind::Quit;
        } else {
            return refuse("unknown input \"" + verb + "\" (tap, key, size, screenshot or quit)");
        }
        if (words >> rest) return refuse("unexpected \"" + rest + "\"");
        script._entries.push_back(std::move(e));
    }
    // Lines may be written in any frame order. The stable sort keeps the written order within a
    // frame, and lastFrame() relies on the last entry having the highest frame.
    std::stable_sort(script._entries.begin(), script._entries.end(),
                     [](const Entry& l, const Entry& r) { return l.frame < r.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string* error) {
    std::error_code ec;
    // With `ec` a failing check does not throw: a missing path gives false and is left to the
    // reader below.
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = "the script " + file + " is a folder; give a script file";
        return std::nullopt;
    }
    std::string text;
    try {
        text = FileReader::readText(file, MAX_FILE_BYTES);
    } catch (const FileRefusedError& e) {
        // 1 << 20 bytes shifted back by 20 prints as "1 MB"; a limit that is not a whole number of
        // megabytes would be rounded down.
        if (error) {
            *error = "the script " + file +
                     (e.tooLarge() ? " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB"
                                   : std::string(" is no file: ") + e.what());
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        if (error) *error = "cannot read the script " + file + ": " + e.what();
        return std::nullopt;
    }
    return parse(text, error);
}

} // namespace wsp
