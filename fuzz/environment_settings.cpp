// Any bytes as a settings file: it is read or refused with a line of error, never a crash, and
// every address it leaves set passes the address rule (https, or http to this machine).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/environment/EnvironmentSettings.h"

namespace {

struct Scratch {
    std::filesystem::path file;
    Scratch() {
        std::random_device rd;
        file = std::filesystem::temp_directory_path() / ("wsp_fuzz_settings_" + std::to_string(rd()) + ".json");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    {
        std::ofstream out(scratch.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> notes;
    std::string error;
    const auto settings = wsp::EnvironmentSettings::readFile(scratch.file.string(), wsp::EnvironmentSettings{}, notes, &error);
    if (!settings) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const std::string* url :
         {&settings->statisticsServerURL, &settings->bugsServerURL, &settings->gdprRemoveDataServerURL,
          &settings->oneSignalRemoveDataServerURL, &settings->serverForCheckTimeUrl, &settings->serverPurchaseValidatorUrl,
          &settings->versionUrl, &settings->storeServiceURL, &settings->houseAdsServerURL, &settings->platformAssetsLink}) {
        if (!url->empty() && !wsp::EnvironmentSettings::acceptableAddress(*url)) __builtin_trap();
    }
    return 0;
}
