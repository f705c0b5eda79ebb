/*
 * Works out the two root folders of a run and turns relative names into paths below them. The
 * storage root comes from an override, else from the environment, and is resolved once before the
 * object is built. Lookups in either folder share one check, which reads the name alone, so the
 * file need not exist.
 */
#include "platform/files/Folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/files/Files.h"

namespace wsp {

namespace fs = std::filesystem;

Folders::Folders(fs::path application, fs::path storage)
    : _application(std::move(application)), _storage(std::move(storage)) {}

Folders::GetEnv Folders::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* v = std::getenv(std::string(name).c_str());
        if (v == nullptr) return std::nullopt;
        return std::string(v);
    };
}

Folders Folders::fromEnvironment(const GetEnv& getenv, const fs::path& applicationOverride,
                                 const fs::path& storageOverride) {
    fs::path storage = storageOverride;
    if (storage.empty()) {
        // A relative XDG_DATA_HOME is invalid under the XDG base directory rules and is ignored.
        const auto xdg = getenv("XDG_DATA_HOME");
        if (xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
            storage = fs::path(*xdg) / "wispendale";
        } else {
            const auto home = getenv("HOME");
            // With HOME unset or empty the folder becomes ./.local/share/wispendale, below the
            // current one.
            storage = fs::path(home && !home->empty() ? *home : ".") / ".local" / "share" / "wispendale";
        }
    }
    // Resolved once, here: ".." and symbolic links would otherwise name a different folder for
    // each use, and a removal could reach past the one the profile is in.
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::absolute(storage, ec), ec);
    if (!ec) storage = std::move(resolved);
    fs::path application = applicationOverride.empty() ? fs::path(".") : applicationOverride;
    return Folders(std::move(application), std::move(storage));
}

fs::path Folders::resolveBelow(const fs::path& root, std::string_view relative) {
    const fs::path rel(relative);
    auto refuse = [&] {
        return RuntimeError(Files::ACCESS_DENIED, "path outside its folder: " + std::string(relative),
                            ErrorKind::Security);
    };
    // Joining with `/` drops the root when the right side is absolute, so such names must be
    // refused before the join.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) throw refuse();
    // Tested at each part, not just at the end: "a/../b" counts 1, 0, 1 and passes, while "../a"
    // would end at 0 but is refused at -1.
    int depth = 0;
    for (const fs::path& part : rel) {
        if (part == "..") {
            if (--depth < 0) throw refuse();
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return (root / rel).lexically_normal();
}

fs::path Folders::inApplication(std::string_view relative) const { return resolveBelow(_application, relative); }

fs::path Folders::inStorage(std::string_view relative) const { return resolveBelow(_storage, relative); }

} // namespace wsp
