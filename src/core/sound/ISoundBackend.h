#pragma once

#include <filesystem>
#include <memory>

#include "core/sound/ISoundSource.h"

namespace wsp {

// Makes sound objects from files: the platform mixer in the game, a fake in tests.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    // Returns at once; the source announces "complete" or "ioError" later.
    virtual std::shared_ptr<ISoundSource> load(const std::filesystem::path& file) = 0;
};

} // namespace wsp
