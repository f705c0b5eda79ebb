#pragma once

#include <string>
#include <vector>

#include "services/segmentation/IResultData.h"

namespace wsp {

// The "levels" category's result: a postfix of level file names for the levels the segment
// lists ("levels", idents joined by ","; compared exactly, blanks included).
class LevelsResultData : public IResultData {
public:
    // Throws std::invalid_argument when the record has no "levels".
    void readExternal(const Value& source) override;
    void init(SegmentationContext&) override {}

    // "_" and the return text for a listed level, else "".
    std::string getPostfix(const std::string& ident) const;

    std::vector<std::string> levels;
};

} // namespace wsp
