#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// The settings the application fixes at start, before any controller exists: the platform and
// version, the addresses of the outside services, the store, advert, social and attribution
// identifiers, the billing key, the legal links and the play-services switch. One record per run,
// held by the root model's environment; nothing of it is saved.
//
// Addresses may be only https, or plain http to a loopback host (our own services program): any
// other address is refused with a log line and left empty, and an empty address switches its
// service off. A settings file names settings by these same names; names it does not know are
// logged and skipped, and the settings it leaves out keep the values they had.
struct EnvironmentSettings {
    static constexpr const char* WEB = "web";
    static constexpr const char* IOS = "ios";
    static constexpr const char* ANDROID = "android";
    static constexpr const char* DESKTOP = "desktop";

    std::string platform = DESKTOP;
    std::string platformAppID;
    std::string platformVersion;
    std::string statisticsServerURL;
    std::string bugsServerURL;
    std::string gdprRemoveDataServerURL;
    std::string oneSignalRemoveDataServerURL;
    std::string serverForCheckTimeUrl;
    std::string serverPurchaseValidatorUrl;
    std::string versionUrl;
    std::string privacyPolicyLink;
    std::string termsOfUseLink;
    std::string privacyPolicyAndTermsOfUseLink;
    std::string facebookID;
    std::string adMobAppKey;
    std::string adMobUnitKey;
    std::string adjustAppToken;
    std::string adjustPurchaseToken;
    std::string androidBillingKey;
    // The desktop billing's sandbox store; empty: billing is unsupported.
    std::string storeServiceURL;
    bool GoogleApiAvailability = true;
    std::string platformAssetsLink;
    // The house adverts' endpoint of our services program; empty: no rewarded videos.
    std::string houseAdsServerURL;

    // Whether an address may be used: https, or http to 127.0.0.0/8, localhost or [::1].
    static bool acceptableAddress(std::string_view url);

    // Sets the named settings of a JSON object over these; problems (unknown names, values of the
    // wrong type, refused addresses) are appended to `notes`, one line each, and skipped.
    void apply(const Value& object, std::vector<std::string>& notes);

    // Reads a settings file over `base`. None, with `error` set to one line, when the file cannot
    // be read or is not a JSON object.
    static std::optional<EnvironmentSettings> readFile(const std::string& path, const EnvironmentSettings& base,
                                                       std::vector<std::string>& notes, std::string* error);
};

} // namespace wsp
