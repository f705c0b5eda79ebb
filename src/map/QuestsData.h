#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "map/ChapterPrototype.h"
#include "map/MapQuestPrototype.h"

namespace wsp {

// The quests file: every quest in issue order and the chapters. Lookups give the first record of
// an ident in file order.
class QuestsData : public SerializableData, public ICollectionData {
public:
    std::string_view fullClassName() const override { return "wsp::QuestsData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_mapQuests.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;

    const std::vector<std::shared_ptr<MapQuestPrototype>>& m_mapQuests() const { return _mapQuests; }
    const std::vector<std::shared_ptr<ChapterPrototype>>& m_chapters() const { return _chapters; }
    std::shared_ptr<MapQuestPrototype> getByIdent(std::string_view ident) const;
    std::shared_ptr<ChapterPrototype> getChapterByIdent(std::string_view chapterIdent) const;
    // Every quest whose parents name the ident, in file order.
    std::vector<std::shared_ptr<MapQuestPrototype>> getChildrenById(std::string_view ident) const;

    void addQuest(ModelAccessLevel::Key, std::shared_ptr<MapQuestPrototype> quest);
    void removeQuest(ModelAccessLevel::Key, const std::shared_ptr<MapQuestPrototype>& quest);

private:
    std::vector<std::shared_ptr<MapQuestPrototype>> _mapQuests;
    std::vector<std::shared_ptr<ChapterPrototype>> _chapters;
};

} // namespace wsp
