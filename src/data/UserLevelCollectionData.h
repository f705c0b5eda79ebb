#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/UserLevelData.h"

namespace wsp {

// Level progress: every opened level of the main map in opening order, the idents of the opened
// levels not yet completed (the first is the next to play) and the levels of event maps.
// A level is completed exactly when it has a record and its ident is no longer open.
class UserLevelCollectionData : public SerializableData, public ICollectionData {
public:
    UserLevelCollectionData() = default;

    std::string_view fullClassName() const override { return "wsp::UserLevelCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_userLevels.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<UserLevelData>>& userLevels() const { return _userLevels; }
    const std::vector<std::string>& lastUserLevels() const { return _lastUserLevels; }
    const std::vector<std::shared_ptr<UserLevelData>>& additionalLevels() const { return _additionalLevels; }

    // A main-map level first, then an event-map level; none when neither has it.
    std::shared_ptr<UserLevelData> getByIdent(std::string_view ident) const;
    std::int32_t completedLevelCount() const;
    void push(std::shared_ptr<UserLevelData> record) { _userLevels.push_back(std::move(record)); }
    // An event-map level.
    void pushAdditional(std::shared_ptr<UserLevelData> record) { _additionalLevels.push_back(std::move(record)); }

    std::optional<std::string> nextUserLevelIdent() const;
    // Replaces the first open ident, or makes it the only one.
    void nextUserLevelIdent(const std::string& ident);
    std::int32_t indexOfUncompletedLevelByIdent(std::string_view ident) const;
    void pushUncompletedLevelIdent(std::string ident) { _lastUserLevels.push_back(std::move(ident)); }
    // Completes an open level: "completedLevelCountChange" with the new count; nothing otherwise.
    void removeUncompletedLevelByIdent(std::string_view ident);
    void dropUserLevels() { _userLevels.clear(); }
    void dropUncompletedUserLevels() { _lastUserLevels.clear(); }

private:
    std::vector<std::shared_ptr<UserLevelData>> _userLevels;
    std::vector<std::string> _lastUserLevels;
    std::vector<std::shared_ptr<UserLevelData>> _additionalLevels;
};

} // namespace wsp
