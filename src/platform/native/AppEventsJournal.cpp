/*
 * Appends records as JSON lines and, when the next line would push the journal past its limit,
 * first rewrites it with its newer half.
 */
#include "platform/native/AppEventsJournal.h"

#include <fstream>
#include <string>
#include <vector>

namespace wsp {

void AppEventsJournal::dropOlderHalf() {
    std::vector<std::string> lines;
    {
        std::ifstream in(_file);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
    }
    const std::filesystem::path temporary = _file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        // With 5 lines the loop starts at 5 / 2 = 2, so two go and the newer three stay.
        for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) out << lines[i] << '\n';
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, _file, ec);
}

bool AppEventsJournal::append(const Value& record) {
    const std::string line = record.toJson() + "\n";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::exists(_file, ec) ? std::filesystem::file_size(_file, ec) : 0;
    // The size test lets an empty journal take even a line longer than the limit.
    if (!ec && size > 0 && size + line.size() > _limit) dropOlderHalf();
    std::ofstream out(_file, std::ios::app);
    out << line;
    return static_cast<bool>(out);
}

} // namespace wsp
