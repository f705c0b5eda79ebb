#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace wsp {

namespace {

bool toInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto refuse = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string at, frame, verb;
        if (!(words >> at) || at.front() == '#') continue;
        Entry e;
        if (at != "at" || !(words >> frame) || !toInt(frame, e.frame) || e.frame < 1) {
            return refuse("expected \"at FRAME ...\" with a frame of 1 or more");
        }
        if (!(words >> verb)) return refuse("nothing to do at frame " + frame);
        std::string a, b, rest;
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
    std::stable_sort(script._entries.begin(), script._entries.end(),
                     [](const Entry& l, const Entry& r) { return l.frame < r.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the script " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

} // namespace wsp
