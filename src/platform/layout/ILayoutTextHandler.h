#pragma once
#include <optional>
#include <string>

namespace wsp {

// The text lookup the layout builder fills "localizeKey" texts through; the game's localisation
// implements it. No text for a key: the builder keeps the layout's own text.
class ILayoutTextHandler {
public:
    virtual ~ILayoutTextHandler() = default;
    virtual std::optional<std::string> localize(const std::string& key) = 0;
};

} // namespace wsp
