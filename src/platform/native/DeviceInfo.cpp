/*
 * Gathers facts about the application and the machine through static functions that keep no state
 * between calls. The environment reader and the random generator come from the caller, so results
 * for given inputs can be repeated. The language list is built in two passes: raw locale names are
 * collected in order of preference, then turned into tags.
 */
#include "platform/native/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>

#ifndef WISPENDALE_VERSION
#define WISPENDALE_VERSION "0.0.0"
#endif

namespace wsp {

std::string DeviceInfo::applicationVersion() { return WISPENDALE_VERSION; }

std::vector<std::string> DeviceInfo::preferredLanguages(const GetEnv& getenv) {
    std::vector<std::string> raw;
    if (auto list = getenv("LANGUAGE"); list && !list->empty()) {
        // For "fr_FR:en" (8 characters) the pieces end at 5 and 8. The clamp turns "not found"
        // into the length, so start becomes 9 and the loop stops.
        std::size_t start = 0;
        while (start <= list->size()) {
            const std::size_t end = std::min(list->find(':', start), list->size());
            raw.push_back(list->substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto v = getenv(name); v && !v->empty()) raw.push_back(*v);
    }
    std::vector<std::string> out;
    for (std::string tag : raw) {
        // The encoding must go before the test below, so that "C.UTF-8" is skipped as "C";
        // "de_DE.UTF-8" ends up as "de-DE".
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag.empty() || tag == "C" || tag == "POSIX") continue;
        std::replace(tag.begin(), tag.end(), '_', '-');
        if (std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    }
    return out;
}

Value DeviceInfo::description() {
    utsname u{};
    if (::uname(&u) != 0) return Value::object();
    return Value::object(
        {{"osName", u.sysname}, {"osVersion", u.release}, {"machine", u.machine}, {"deviceName", u.nodename}});
}

void DeviceInfo::keepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

std::string DeviceInfo::createGuid(std::mt19937_64& random) {
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t v = random();
        // Shifting takes the low byte first whatever the machine's byte order, so one seed gives
        // the same GUID everywhere.
        for (int k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

} // namespace wsp
