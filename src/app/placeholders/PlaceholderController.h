#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/BaseController.h"

namespace wsp {

// PLACEHOLDER: stands under a controller key whose subsystem is not built yet, so every key of
// the registration tables makes an object and start-up runs end to end. It only remembers the
// key it stands for; the subsystem's own controller replaces it under the same key.
class PlaceholderController : public BaseController {
public:
    PlaceholderController(IBaseController* parent, std::string key) : BaseController(parent), _key(std::move(key)) {}

    const std::string& key() const { return _key; }
    std::string_view logName() const { return "PlaceholderController"; }

private:
    std::string _key;
};

} // namespace wsp
