#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// The rating prompts' settings, the main configuration's "rating": whether they are in work,
// the star balance that divides the after-level prompt (at least it) from the after-quest one
// (below it), and the levels and quests after which a prompt may come. A section without a key
// keeps that key's default: not in work, 0 and no idents, so a broken section never prompts.
class RatingData : public SerializableData {
public:
    RatingData() = default;

    std::string_view fullClassName() const override { return "wsp::RatingData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    bool getInWork() const { return _inWork; }
    std::int32_t getDivideCoinsValue() const { return _divideCoinsValue; }
    const std::vector<std::string>& getImportantLevels() const { return _importantLevels; }
    const std::vector<std::string>& getImportantQuests() const { return _importantQuests; }

    bool checkLevelInImportant(std::string_view levelIdent) const;
    bool checkQuestInImportant(std::string_view questIdent) const;
    // The after-level prompt is due: in work, not answered before, the last level (its ident and
    // how it ended) an important one that was won, and a star balance of at least the divide.
    bool afterLevelDue(bool answered, const std::optional<std::string>& levelIdent,
                       const std::optional<std::string>& endGameReason, std::int64_t stars) const;

private:
    bool _inWork = false;
    std::int32_t _divideCoinsValue = 0;
    std::vector<std::string> _importantQuests;
    std::vector<std::string> _importantLevels;
};

} // namespace wsp
