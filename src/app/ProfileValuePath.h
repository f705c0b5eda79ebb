#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// A way into the saved profile's JSON for a script's "expect": field names joined by dots, with
// "[N]" for the Nth element of a list and "[field=text]" for the first element of a list whose
// field reads that text ("levelsCollection.userLevels[ident=002].stars"). Selecting by a field
// rather than by position keeps a script right when the profile's lists grow. A path that names
// nothing resolves to none, never to a null that could pass for a saved null.
class ProfileValuePath {
public:
    static std::optional<ProfileValuePath> parse(std::string_view text, std::string* error);

    const Value* resolve(const Value& root) const;
    const std::string& text() const { return _text; }

private:
    struct Part {
        enum class Kind { Field, Index, Select } kind = Kind::Field;
        std::string name;  // the field, or the selecting field
        std::string match; // the selecting field's text
        std::size_t index = 0;
    };

    std::string _text;
    std::vector<Part> _parts;
};

} // namespace wsp
