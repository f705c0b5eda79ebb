#pragma once

#include <string>

namespace wsp {

// The system clipboard's text through SDL while SDL's video runs; without it (headless) a
// clipboard of this object's own, so callers behave the same.
class Clipboard {
public:
    void setText(const std::string& text);
    std::string getText() const;

private:
    std::string _own;
};

} // namespace wsp
