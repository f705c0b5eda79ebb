/*
 * Lists the folder afresh under the lock, keeps the usable videos, sorts them and reads one whole
 * file into memory. A counter that outlives the call picks the file, and it also moves on past
 * files that fail to read.
 */
#include "AdvertFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace wsp::services {

namespace {

// The comparison is case-sensitive, so "a.MP4" is left out.
bool advertName(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    return !p.filename().string().starts_with(".") && (ext == ".mp4" || ext == ".m4v" || ext == ".mov");
}

} // namespace

std::optional<std::string> AdvertFolder::next() {
    std::lock_guard lock(_mutex);
    if (_folder.empty()) return std::nullopt;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError) || !advertName(it->path())) continue;
        const auto size = it->file_size(sizeError);
        if (sizeError || size == 0 || size > MAX_BYTES) continue;
        files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the counter a steady meaning. With three
    // files, turn 4 picks index 1.
    std::sort(files.begin(), files.end());
    // A file that cannot be read is passed over for the next one.
    for (std::size_t tried = 0; tried < files.size(); ++tried) {
        const std::filesystem::path& file = files[_turn++ % files.size()];
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || bytes.empty()) continue;
        return bytes;
    }
    return std::nullopt;
}

} // namespace wsp::services
