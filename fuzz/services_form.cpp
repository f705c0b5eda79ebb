// Any bytes as a form posted to the services program: the body is parsed as the program parses
// it, and what it would store (only UTF-8 forms are) goes into its collector; every listing must
// then still be JSON that reads back, whatever was stored before. The first byte picks the
// route: a record, a bug report or a removal.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "CollectorStore.h"
#include "FormBody.h"

namespace {

struct Collector {
    std::filesystem::path folder;
    wsp::services::CollectorStore store;
    Collector() {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("wsp_fuzz_form_" + std::to_string(rd()));
        std::string error;
        if (!store.open(folder, &error)) __builtin_trap();
    }
    ~Collector() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void mustRead(const std::string& listing) {
    if (nlohmann::json::parse(listing, nullptr, false).is_discarded()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Collector collector;
    static unsigned long long n = 0;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const nlohmann::ordered_json fields = wsp::services::FormBody::parse(body);
    for (const auto& [name, value] : fields.items()) {
        if (!value.is_string()) __builtin_trap();
    }
    if (wsp::services::FormBody::isUtf8(fields)) {
        const std::string dumped = fields.dump(); // throws on a text that is no UTF-8
        switch (data[0] % 3) {
        case 0: {
            const std::string key = fields.contains("record_key") ? fields["record_key"].get<std::string>() : std::to_string(++n);
            collector.store.put(key, "extra", dumped);
            break;
        }
        case 1: collector.store.putReport(dumped); break;
        default:
            if (fields.contains("user_id")) collector.store.removeUser(fields["user_id"].get<std::string>());
            break;
        }
    }
    if (++n % 64 == 0) {
        mustRead(collector.store.listJson(0, 50));
        mustRead(collector.store.reportsJson(0, 50));
        mustRead(collector.store.removalsJson(0, 50));
    }
    return 0;
}
