#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wsp {

// The two folders of the application: the application folder (read-only: the shipped data/ and
// the generated assets) and the per-user storage folder, $XDG_DATA_HOME/wispendale or
// ~/.local/share/wispendale. The desktop launcher may override either, for tests.
// Relative names are resolved below a folder and may not climb out of it: names that come from
// downloaded descriptions end up here, and ".." or an absolute name would reach any file.
class Folders {
public:
    using GetEnv = std::function<std::optional<std::string>(std::string_view)>;

    Folders(std::filesystem::path application, std::filesystem::path storage);

    // The storage folder from the environment (XDG_DATA_HOME, else HOME); `storageOverride` and
    // `applicationOverride` win when not empty. The storage folder comes back absolute, with ".."
    // and the symbolic links of its existing part resolved. The application folder defaults to
    // the current one.
    static Folders fromEnvironment(const GetEnv& getenv, const std::filesystem::path& applicationOverride = {},
                                   const std::filesystem::path& storageOverride = {});
    // Reads the process environment.
    static GetEnv processEnvironment();

    const std::filesystem::path& application() const { return _application; }
    const std::filesystem::path& storage() const { return _storage; }

    // The file `relative` below the folder. Throws RuntimeError ACCESS_DENIED (kind Security) for
    // an absolute name or one that climbs out of the folder.
    std::filesystem::path inApplication(std::string_view relative) const;
    std::filesystem::path inStorage(std::string_view relative) const;

    static std::filesystem::path resolveBelow(const std::filesystem::path& root, std::string_view relative);

private:
    std::filesystem::path _application;
    std::filesystem::path _storage;
};

} // namespace wsp
