#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/SubTypedQuantityData.h"

namespace wsp {

// One chapter of the story: the quests it counts and the reward it pays once they are all
// completed (only the first entry is paid). A coming-soon chapter never completes.
class ChapterPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::ChapterPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::optional<std::string>& m_description() const { return _description; }
    bool m_isComingSoon() const { return _isComingSoon; }
    const std::vector<std::string>& m_quests() const { return _quests; }
    const std::vector<std::shared_ptr<SubTypedQuantityData>>& m_rewards() const { return _rewards; }

    bool hasQuestByIdent(std::string_view questIdent) const;

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _description;
    bool _isComingSoon = false;
    std::vector<std::string> _quests;
    std::vector<std::shared_ptr<SubTypedQuantityData>> _rewards;
};

} // namespace wsp
