/*
 * Turns a JSON settings file into a settings record laid over a base record. readFile reads and
 * parses the text, then hands the object to apply, which looks each name up in a table of member
 * pointers and passes addresses through acceptableAddress before storing them. A file that cannot
 * be read or parsed ends the whole read, while a bad single entry only adds a note and the loop
 * goes on.
 */
#include "core/environment/EnvironmentSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files/FileReader.h"

namespace wsp {

namespace {
// A settings file is a few hundred bytes of addresses and names.
constexpr std::uint64_t kMaxSettingsFileBytes = 1024 * 1024;
} // namespace

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Expects a lower-case host without its port, and IPv6 still in its brackets. No name is resolved;
// the text alone decides.
bool loopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c with decimal parts only.
    if (host.substr(0, 4) != "127.") return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3 && host.back() != '.';
}

// Ties a setting's name in the file to the member that holds it; `address` marks values that must
// pass acceptableAddress.
struct Entry {
    const char* name;
    std::string EnvironmentSettings::* text;
    bool address;
};

// A new text setting needs a row here, or apply reports its name as unknown. The boolean setting
// is missing because the member pointers reach strings only.
constexpr Entry kTexts[] = {
    {"platform", &EnvironmentSettings::platform, false},
    {"platformAppID", &EnvironmentSettings::platformAppID, false},
    {"platformVersion", &EnvironmentSettings::platformVersion, false},
    {"statisticsServerURL", &EnvironmentSettings::statisticsServerURL, true},
    {"bugsServerURL", &EnvironmentSettings::bugsServerURL, true},
    {"gdprRemoveDataServerURL", &EnvironmentSettings::gdprRemoveDataServerURL, true},
    {"oneSignalRemoveDataServerURL", &EnvironmentSettings::oneSignalRemoveDataServerURL, true},
    {"serverForCheckTimeUrl", &EnvironmentSettings::serverForCheckTimeUrl, true},
    {"serverPurchaseValidatorUrl", &EnvironmentSettings::serverPurchaseValidatorUrl, true},
    {"versionUrl", &EnvironmentSettings::versionUrl, true},
    {"privacyPolicyLink", &EnvironmentSettings::privacyPolicyLink, true},
    {"termsOfUseLink", &EnvironmentSettings::termsOfUseLink, true},
    {"privacyPolicyAndTermsOfUseLink", &EnvironmentSettings::privacyPolicyAndTermsOfUseLink, true},
    {"facebookID", &EnvironmentSettings::facebookID, false},
    {"adMobAppKey", &EnvironmentSettings::adMobAppKey, false},
    {"adMobUnitKey", &EnvironmentSettings::adMobUnitKey, false},
    {"adjustAppToken", &EnvironmentSettings::adjustAppToken, false},
    {"adjustPurchaseToken", &EnvironmentSettings::adjustPurchaseToken, false},
    {"androidBillingKey", &EnvironmentSettings::androidBillingKey, false},
    {"storeServiceURL", &EnvironmentSettings::storeServiceURL, true},
    {"platformAssetsLink", &EnvironmentSettings::platformAssetsLink, true},
    {"houseAdsServerURL", &EnvironmentSettings::houseAdsServerURL, true},
};

} // namespace

bool EnvironmentSettings::acceptableAddress(std::string_view url) {
    const std::string u = lower(url);
    if (u.rfind("https://", 0) == 0) return u.size() > 8;
    if (u.rfind("http://", 0) != 0) return false;
    std::string_view rest = std::string_view(u).substr(7);
    // The authority ends at the first of these characters, or at the end of the text when there is
    // none: "localhost:8080/x" leaves "localhost:8080", and the port is cut off below.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return false; // no credentials in addresses
    std::string_view host = authority;
    // A bracketed IPv6 host has colons of its own, so it must be cut at the bracket before the
    // port search: "[::1]:8080" gives "[::1]".
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return loopbackHost(host);
}

// The caller must make sure `object` is a JSON object, as readFile does. Entries are handled
// independently, so those already set stay set when a later one is skipped.
void EnvironmentSettings::apply(const Value& object, std::vector<std::string>& notes) {
    for (const auto& entry : object.asObject()) {
        // Named, not bound: clang's C++20 cannot capture a structured binding in the lookup below.
        const std::string& name = entry.first;
        const Value& value = entry.second;
        if (name == "GoogleApiAvailability") {
            if (value.isBool()) {
                GoogleApiAvailability = value.asBool();
            } else {
                notes.push_back("setting " + name + " is no boolean: skipped");
            }
            continue;
        }
        const auto found = std::find_if(std::begin(kTexts), std::end(kTexts), [&](const Entry& e) { return name == e.name; });
        if (found == std::end(kTexts)) {
            notes.push_back("unknown setting " + name + ": skipped");
            continue;
        }
        if (!value.isString()) {
            notes.push_back("setting " + name + " is no text: skipped");
            continue;
        }
        const std::string& text = value.asString();
        // An empty text skips the check, so a file can switch off a service whose address the base
        // record supplies.
        if (found->address && !text.empty() && !acceptableAddress(text)) {
            notes.push_back("setting " + name + " is neither https nor http to this machine: refused, the service is off");
            // Unlike a value of the wrong type, which leaves the earlier value alone, a refused
            // address also clears the one from the base.
            this->*(found->text) = std::string();
            continue;
        }
        this->*(found->text) = text;
    }
}

std::optional<EnvironmentSettings> EnvironmentSettings::readFile(const std::string& path, const EnvironmentSettings& base,
                                                                 std::vector<std::string>& notes, std::string* error) {
    std::string text;
    try {
        text = FileReader::readText(path, kMaxSettingsFileBytes);
    } catch (const std::exception& e) {
        if (error) *error = "cannot read the settings file " + path + ": " + e.what();
        return std::nullopt;
    }
    Value parsed;
    try {
        parsed = Value::parseJson(text);
    } catch (const std::exception& e) {
        std::string why = e.what();
        // Parser messages may span lines, but `error` is promised as one line.
        std::replace(why.begin(), why.end(), '\n', ' ');
        if (error) *error = "the settings file " + path + " is no JSON: " + why;
        return std::nullopt;
    }
    if (!parsed.isObject()) {
        if (error) *error = "the settings file " + path + " is no JSON object";
        return std::nullopt;
    }
    // The entries go into a copy, so `base` is never changed.
    EnvironmentSettings settings = base;
    settings.apply(parsed, notes);
    return settings;
}

} // namespace wsp
